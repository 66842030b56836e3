#include "foundation/WindowSubscribers.h"

void WindowSubscribers::Subscribe(QObject* window, std::function<void()> callback)
{
    std::erase_if(Subscribers_, [](const Subscriber& entry) { return entry.window.isNull(); });
    Subscribers_.push_back({window, std::move(callback)});
}

void WindowSubscribers::Notify()
{
    // A callback may open (subscribe) or destroy windows; walk a copy.
    const std::vector<Subscriber> subscribers = Subscribers_;
    for (const Subscriber& entry : subscribers) {
        if (!entry.window.isNull())
            entry.callback();
    }
}
