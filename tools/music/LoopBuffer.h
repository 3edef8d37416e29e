// A stereo sample buffer whose end joins its start: whatever rings past the end (a note's
// tail, an echo) is heard at the start, so the track loops without a seam.
#pragma once

#include <cstddef>
#include <vector>

class LoopBuffer {
  public:
    LoopBuffer(size_t frames, int sampleRate);

    size_t frames() const { return left.size(); }
    int sampleRate() const { return rate; }

    // Adds one stereo sample at a frame index (wrapped).
    void Add(size_t frame, float l, float r)
    {
        size_t i = frame % left.size();
        left[i] += l;
        right[i] += r;
    }
    // A feedback echo, the left and right taps crossing over (ping-pong), run around the loop
    // until its tail has settled.
    void PingPongEcho(double seconds, float feedback, float mix);
    // Soft-clips and scales so the loudest sample sits at peak (linear, below 1).
    void Master(float peak);

    const std::vector<float>& leftChannel() const { return left; }
    const std::vector<float>& rightChannel() const { return right; }

  private:
    std::vector<float> left, right;
    int rate;
};
