/*
 * Records each link before looking at it, so empty and failed ones appear in requested() too; a
 * headless run then reports success without reaching SDL.
 */
#include "platform/system/LinkOpener.h"

#include "platform/core/Application.h"
#include "platform/core/Log.h"

#include <SDL.h>

bool LinkOpener::Open(const std::string& url)
{
    requestedLinks.push_back(url);
    if (url.empty()) {
        Log::Warning("No link to open");
        return false;
    }
    if (Application::isHeadless()) {
        Log::Info("Link not opened in a headless run: " + url);
        return true;
    }
    if (SDL_OpenURL(url.c_str()) != 0) {
        Log::Warning("Can't open the link " + url + ": " + SDL_GetError());
        return false;
    }
    return true;
}
