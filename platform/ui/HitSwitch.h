// A switch that decides whether pointer hits reach a UI object (Graphic::raycastTarget,
// CanvasGroup::blocksRaycasts). It reads and writes as a bool; flipping it tells the event
// system that the UI under a resting pointer may have changed.
#pragma once

#include <cstdint>

class HitSwitch {
  public:
    HitSwitch(bool on) : value(on) {}

    HitSwitch& operator=(bool on)
    {
        if (on != value) {
            value = on;
            ++flips;
        }
        return *this;
    }
    operator bool() const { return value; }

    // Grows with every flip of any switch.
    static uint64_t flipCount() { return flips; }

  private:
    bool value;
    static inline uint64_t flips = 0;
};
