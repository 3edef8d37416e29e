#include "LoopBuffer.h"

#include <algorithm>
#include <cmath>

LoopBuffer::LoopBuffer(size_t frameCount, int sampleRate)
    : left(frameCount, 0.0f), right(frameCount, 0.0f), rate(sampleRate)
{
}

void LoopBuffer::PingPongEcho(double seconds, float feedback, float mix)
{
    const size_t n = left.size();
    const size_t delay = std::max<size_t>(1, static_cast<size_t>(seconds * rate) % n);
    // Echoes alternate sides: the first repeat on the left, the next on the right, and so on.
    std::vector<float> tapL(n, 0.0f), tapR(n, 0.0f);
    // Each pass carries the echo once more around the loop; feedback^passes is then inaudible.
    for (int pass = 0; pass < 8; ++pass)
        for (size_t i = 0; i < n; ++i) {
            size_t from = (i + n - delay) % n;
            float dry = 0.5f * (left[from] + right[from]);
            tapL[i] = dry + feedback * tapR[from];
            tapR[i] = feedback * tapL[from];
        }
    for (size_t i = 0; i < n; ++i) {
        left[i] += mix * tapL[i];
        right[i] += mix * tapR[i];
    }
}

void LoopBuffer::Master(float peak)
{
    float loudest = 0;
    for (size_t i = 0; i < left.size(); ++i)
        loudest = std::max({loudest, std::fabs(left[i]), std::fabs(right[i])});
    if (loudest <= 0) return;
    // Drive into a gentle tanh so rare peaks round off instead of clipping.
    const float drive = 1.0f / loudest;
    const float norm = peak / std::tanh(1.0f);
    for (size_t i = 0; i < left.size(); ++i) {
        left[i] = norm * std::tanh(drive * left[i]);
        right[i] = norm * std::tanh(drive * right[i]);
    }
}
