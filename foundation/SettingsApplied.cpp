/*
 * Passes subscriptions and notifications on to one shared WindowSubscribers object, which is
 * created at first use and hidden from callers.
 */
#include "foundation/SettingsApplied.h"

#include "foundation/WindowSubscribers.h"

namespace {

WindowSubscribers& Subscribers()
{
    static WindowSubscribers subscribers;
    return subscribers;
}

} // namespace

void SubscribeSettingsApplied(QObject* window, std::function<void()> refresh)
{
    Subscribers().Subscribe(window, std::move(refresh));
}

void NotifySettingsApplied() { Subscribers().Notify(); }
