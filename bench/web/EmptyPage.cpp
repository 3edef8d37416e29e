// The floor of the browser benchmarks: an SDL page built as the game is (the same emscripten, the
// same SDL from Debian's sources, the same flags) that opens its window, draws one cleared frame
// and then presents nothing. It marks its first frame as the game's page does. With --sound
// (the address ?sound) it also plays a quiet tone on SDL's sound device, opened as the game opens
// it: the floor of a board that waits while the music plays.
#include <SDL.h>
#include <emscripten.h>

#include <cmath>
#include <cstdint>
#include <cstring>

extern "C" void empty_page_start_sound_on_gesture(); // empty-page-library.js

namespace {
constexpr int RATE = 44100;
constexpr double TONE_HZ = 220;
constexpr double TONE_LEVEL = 0.05;

void Tone(void* phase, Uint8* stream, int bytes)
{
    auto* at = static_cast<double*>(phase);
    auto* out = reinterpret_cast<int16_t*>(stream);
    for (int i = 0; i + 1 < bytes / 2; i += 2) {
        const auto v = static_cast<int16_t>(std::sin(*at) * TONE_LEVEL * 32767);
        out[i] = out[i + 1] = v;
        *at += 2 * M_PI * TONE_HZ / RATE;
    }
}

bool OpenSound()
{
    static double phase = 0;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    SDL_AudioSpec want{};
    want.freq = RATE;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = 2048;
    want.callback = Tone;
    want.userdata = &phase;
    if (SDL_OpenAudio(&want, nullptr) != 0) return false;
    SDL_PauseAudio(0);
    empty_page_start_sound_on_gesture();
    return true;
}
} // namespace

int main(int argc, char** argv)
{
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* window =
        SDL_CreateWindow("empty", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720,
                         SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* renderer =
        window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    if (!renderer) return 1;
    if (argc > 1 && std::strcmp(argv[1], "--sound") == 0 && !OpenSound()) return 1;
    SDL_SetRenderDrawColor(renderer, 29, 27, 46, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    EM_ASM(window.ombreluneFirstFrameAt = performance.now(););
    emscripten_exit_with_live_runtime();
    return 0;
}
