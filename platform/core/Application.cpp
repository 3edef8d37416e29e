/*
 * Stores the app's folders without trailing slashes, so paths can be joined with "/", and passes a
 * quit request to the engine, if there is one.
 */
#include "platform/core/Application.h"

#include "platform/core/Engine.h"

static std::string WithoutTrailingSlash(std::string p)
{
    // The size check spares a bare root: "/data//" becomes "/data", but "/" stays.
    while (p.size() > 1 && (p.back() == '/' || p.back() == '\\'))
        p.pop_back();
    return p;
}

void Application::SetPersistentDataPath(std::string path)
{
    dataPath = WithoutTrailingSlash(std::move(path));
    // Both follow the new data folder again, so separate paths must be set after this call.
    configDir.clear();
    stateDir.clear();
}
void Application::SetConfigPath(std::string path)
{
    configDir = WithoutTrailingSlash(std::move(path));
}
void Application::SetStatePath(std::string path)
{
    stateDir = WithoutTrailingSlash(std::move(path));
}
void Application::SetAssetsPath(std::string path)
{
    assetDir = WithoutTrailingSlash(std::move(path));
}

void Application::Quit()
{
    if (Engine* e = Engine::current()) e->RequestQuit();
}
