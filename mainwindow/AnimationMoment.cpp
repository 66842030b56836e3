/*
 * One process-wide moment, empty until set; passing an empty optional clears it.
 */
#include "mainwindow/AnimationMoment.h"

namespace {

std::optional<Timestamp> Moment;

} // namespace

void SetAnimationMoment(const std::optional<Timestamp>& moment)
{
    Moment = moment;
}

std::optional<Timestamp> AnimationMoment()
{
    return Moment;
}
