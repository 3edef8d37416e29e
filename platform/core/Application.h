// App-wide facts: where the private data and the assets live, and the request to quit.
#pragma once

#include <string>

class Application {
  public:
    // The app's private data folder, with a trailing '/' removed. Set by the program at start-up.
    static const std::string& persistentDataPath() { return dataPath; }
    // Also puts the options and the window's state there, until the two below say otherwise.
    static void SetPersistentDataPath(std::string path);
    // Where the options live (a desktop's configuration folder) and the window's state.
    static const std::string& configPath() { return configDir.empty() ? dataPath : configDir; }
    static const std::string& statePath() { return stateDir.empty() ? dataPath : stateDir; }
    static void SetConfigPath(std::string path);
    static void SetStatePath(std::string path);
    // Read-only game data (dictionary, boards, music).
    static const std::string& assetsPath() { return assetDir; }
    static void SetAssetsPath(std::string path);
    // A file of the game's data by its path inside the data folder. With no folder (a phone's
    // packaged assets) the path stays relative, which is how SDL finds it in the package.
    static std::string AssetPath(const std::string& inside)
    {
        return assetDir.empty() ? inside : assetDir + "/" + inside;
    }
    // Ends the app after the current frame.
    static void Quit();
    static bool isHeadless() { return headless; }
    // Another copy of the game holds the private data folder: this one reads it and writes
    // nothing there (no save, no options, no clean-up).
    static bool isDataReadOnly() { return dataReadOnly; }
    static void SetDataReadOnly(bool on) { dataReadOnly = on; }
    static void SetHeadless(bool on) { headless = on; }

  private:
    static inline std::string dataPath = ".";
    static inline std::string configDir, stateDir; // empty: the data folder
    static inline std::string assetDir = "assets";
    static inline bool headless = false;
    static inline bool dataReadOnly = false;
};
