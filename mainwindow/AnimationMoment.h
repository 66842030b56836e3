#pragma once
// The moment the animation of a progressed or regressed chart stands at. The
// chart shown is cast for the progressed moment, so its page tells this
// moment beside it; no moment is kept while no such animation is open.

#include "foundation/utils/Timestamps.h"

#include <optional>

void SetAnimationMoment(const std::optional<Timestamp>& moment);
std::optional<Timestamp> AnimationMoment();
