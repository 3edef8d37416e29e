// ombrelune-music: renders the game's background theme into a seamlessly looping WAV file.
//   ombrelune-music OUTPUT.wav
#include "LoopBuffer.h"
#include "Score.h"
#include "Synth.h"
#include "WavWriter.h"

#include <cmath>
#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT.wav\n", argv[0]);
        return 2;
    }
    constexpr int RATE = 44100;
    // 32 bars of 1.875 s make 60 s, or 2646000 frames. Rounding keeps a tiny floating-point
    // shortfall from costing a frame.
    LoopBuffer loop(static_cast<size_t>(std::llround(Score::LOOP_SECONDS * RATE)), RATE);
    for (const NoteEvent& note : Score::Compose())
        Synth::Render(note, loop);
    // The echo reads the finished mix, so it follows the last note. Master comes after it because
    // the echo changes the peak level.
    loop.PingPongEcho(3 * Score::EIGHTH, 0.35f, 0.22f);
    loop.Master(0.89f);

    std::string error;
    if (!WavWriter::Write(argv[1], loop, error)) {
        std::fprintf(stderr, "ombrelune-music: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
