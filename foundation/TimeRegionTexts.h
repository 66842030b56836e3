#pragma once
// Lines of the section "Main" told by the time-region editors, their edit
// mode and the start-up's check of the data folder; filled by the language
// loader with the rest of the section.

#include <QString>

extern QString MsgEditModeLeft;
extern QString MsgTimeRegionReverted;
extern QString MsgBaseLineKept;
extern QString AskDeleteRuleLine;
extern QString MsgTreeJobFailed;
extern QString MsgNoSuchDate;
extern QString AskDeleteNamedTimeRegion;
extern QString MsgRuleFilesMissing;
extern QString MsgFolderInsideData;
extern QString MsgRuleFilesNotWritten;
extern QString MsgNotASavedTree;
extern QString MsgFilesPutBack;
