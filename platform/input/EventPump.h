// Where raw input events come from: the window system, or nothing when headless.
#pragma once

#include <functional>

class EventPump {
  public:
    virtual ~EventPump() = default;
    // Feeds every waiting event into Input. Returns false when the user asked to quit.
    virtual bool Pump() = 0;
    // Sleeps until an event waits or the seconds have passed; false when it can't wait.
    virtual bool Wait(double /*seconds*/) { return false; }
    // Something that ends a Wait from any thread (the phones' network), or empty when there is
    // nothing to wake.
    virtual std::function<void()> Waker() { return {}; }
};
