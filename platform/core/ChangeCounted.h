// A plain value (a draw order, a canvas's mode) that counts every change made to any value of
// its kind, so that a cache of what depends on many of them (the hit tests of every canvas)
// can tell at a glance that none changed. It reads and writes as the value.
#pragma once

#include <cstdint>

template <class T, class Kind> class ChangeCounted {
  public:
    ChangeCounted(T v = T{}) : value(v) {}
    ChangeCounted(const ChangeCounted& other) : value(other.value) {}
    ChangeCounted& operator=(T v)
    {
        if (!(v == value)) {
            value = v;
            ++count;
        }
        return *this;
    }
    ChangeCounted& operator=(const ChangeCounted& other) { return *this = other.value; }
    operator T() const { return value; }

    // Grows with every change of any value of this kind.
    static uint64_t changes() { return count; }

  private:
    T value;
    static inline uint64_t count = 0;
};
