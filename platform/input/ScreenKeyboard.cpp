#include "platform/input/ScreenKeyboard.h"

#ifdef __EMSCRIPTEN__

#include <SDL.h>
#include <emscripten.h>

#include <algorithm>
#include <cstring>

// The page's script keeps a hidden text box for the phone's keyboard (ombrelune-pre.js).
extern "C" void ombrelune_screen_keyboard(int shown);

void ScreenKeyboard::SetShown(bool shown)
{
    ombrelune_screen_keyboard(shown ? 1 : 0);
}

// What the page's text box took in, as the text SDL would have reported for the keys.
extern "C" EMSCRIPTEN_KEEPALIVE void ombrelune_text_typed(const char* utf8)
{
    SDL_Event event{};
    event.text.type = SDL_TEXTINPUT;
    const size_t room = sizeof(event.text.text) - 1;
    for (size_t at = 0, size = std::strlen(utf8); at < size;) {
        // Whole letters only: a cut never falls inside one.
        size_t take = std::min(room, size - at);
        while (take > 0 && at + take < size && (utf8[at + take] & 0xC0) == 0x80)
            --take;
        if (take == 0) break;
        std::memset(event.text.text, 0, sizeof(event.text.text));
        std::memcpy(event.text.text, utf8 + at, take);
        SDL_PushEvent(&event);
        at += take;
    }
}

// A key the text box handled itself (Backspace on a phone's keyboard), pressed and let go.
extern "C" EMSCRIPTEN_KEEPALIVE void ombrelune_key_tapped(int sdlKeycode)
{
    SDL_Event event{};
    event.key.type = SDL_KEYDOWN;
    event.key.state = SDL_PRESSED;
    event.key.keysym.sym = sdlKeycode;
    event.key.keysym.scancode = SDL_GetScancodeFromKey(sdlKeycode);
    SDL_PushEvent(&event);
    event.key.type = SDL_KEYUP;
    event.key.state = SDL_RELEASED;
    SDL_PushEvent(&event);
}

#else

void ScreenKeyboard::SetShown(bool) {}

#endif
