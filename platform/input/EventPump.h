// Where raw input events come from: the window system, or nothing when headless.
#pragma once

class EventPump {
public:
    virtual ~EventPump() = default;
    // Feeds every waiting event into Input. Returns false when the user asked to quit.
    virtual bool Pump() = 0;
};
