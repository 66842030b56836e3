#pragma once
// Lines of the language section "TimeSettings", which the time settings
// window, the rule editor and the place pickers' country rename share.

constexpr int TimeSettingsTextCount = 113;
