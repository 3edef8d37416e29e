/*
 * Keeps the list of scenes and records which one to load next. All state sits in the engine's
 * single SceneManager, which the static functions reach through Current. Loading only stores an
 * index for the engine to act on, so the running scene is untouched when LoadScene returns.
 */
#include "platform/core/SceneManager.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"

SceneManager& SceneManager::Current() { return Engine::Get().sceneManager(); }

int SceneManager::Register(std::string_view name, Builder build)
{
    auto& sm = Current();
    for (auto& e : sm.scenes)
        if (e.info.name == name) {
            e.build = std::move(build);
            return e.info.buildIndex;
        }
    // The index is also the entry's position in the list, which GetSceneByBuildIndex relies on;
    // entries must not be removed or reordered.
    int index = static_cast<int>(sm.scenes.size());
    sm.scenes.push_back({SceneInfo{std::string(name), index}, std::move(build)});
    return index;
}

int SceneManager::sceneCountInBuildSettings() { return static_cast<int>(Current().scenes.size()); }

const SceneInfo* SceneManager::GetSceneByBuildIndex(int index)
{
    auto& sm = Current();
    if (index < 0 || index >= static_cast<int>(sm.scenes.size())) return nullptr;
    // Points into the list, so registering a new scene may invalidate it.
    return &sm.scenes[index].info;
}

const SceneInfo* SceneManager::GetSceneByName(std::string_view name)
{
    for (auto& e : Current().scenes)
        if (e.info.name == name) return &e.info;
    return nullptr;
}

void SceneManager::LoadScene(std::string_view name)
{
    const SceneInfo* info = GetSceneByName(name);
    if (!info) {
        Log::Error("Scene '" + std::string(name) + "' couldn't be loaded: it is not in the build");
        return;
    }
    // One slot holds the request: a later valid call before the load replaces it, while a failed
    // call leaves it alone.
    Current().pendingLoad = info->buildIndex;
}

void SceneManager::LoadScene(int buildIndex)
{
    if (!GetSceneByBuildIndex(buildIndex)) {
        Log::Error("Scene #" + std::to_string(buildIndex) + " couldn't be loaded: it is not in the build");
        return;
    }
    Current().pendingLoad = buildIndex;
}

const SceneInfo& SceneManager::GetActiveScene() { return Current().active; }

void SceneManager::AddSceneLoadedHook(const Object& owner, LoadedHook hook)
{
    // The weak pointer doesn't keep the owner alive. The owner must already be held by a shared
    // pointer, or the stored link is empty from the start.
    Current().hooks.push_back({owner.weak_from_this(), std::move(hook)});
}
