// The scenes of the build, by name and build index, and the loading of one of them.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class Object;

struct SceneInfo {
    std::string name;
    int buildIndex = -1;
};

class SceneManager {
public:
    using Builder = std::function<void()>;
    using LoadedHook = std::function<void(const SceneInfo&)>;

    // Build index = registration order, starting at 0. A second registration of a name replaces
    // its builder and keeps its index.
    static int Register(std::string_view name, Builder build);
    static int sceneCountInBuildSettings();
    static const SceneInfo* GetSceneByBuildIndex(int index);
    static const SceneInfo* GetSceneByName(std::string_view name);

    // Takes effect at the end of the frame. Unknown name: error line, nothing happens.
    static void LoadScene(std::string_view name);
    static void LoadScene(int buildIndex);
    static const SceneInfo& GetActiveScene();

    // Runs after each scene has loaded (the first one too), before its first frame. The hook
    // ends with its owner.
    static void AddSceneLoadedHook(const Object& owner, LoadedHook hook);

private:
    friend class Engine;
    struct Entry {
        SceneInfo info;
        Builder build;
    };
    struct Hook {
        std::weak_ptr<const Object> owner;
        LoadedHook hook;
    };
    std::vector<Entry> scenes;
    std::vector<Hook> hooks;
    SceneInfo active;
    int pendingLoad = -1;
    static SceneManager& Current();
};
