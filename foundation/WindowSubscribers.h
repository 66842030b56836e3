#pragma once
// The windows that want to hear of one kind of change, each with what it
// does then. A window is forgotten when it is destroyed, so a closed and
// deleted window is never called.

#include <QObject>
#include <QPointer>
#include <functional>
#include <vector>

class WindowSubscribers {
public:
    void Subscribe(QObject* window, std::function<void()> callback);
    // Calls every living subscriber once, in the order they subscribed.
    void Notify();

private:
    struct Subscriber {
        QPointer<QObject> window;
        std::function<void()> callback;
    };
    std::vector<Subscriber> Subscribers_;
};
