/*
 * Settles which folder the game data is read from. A folder named by the player is checked and
 * either taken or refused, with no fallback; otherwise the candidates are tried in order and the
 * first that holds the marker file is chosen. Failures come back as a line of text in Found.
 */
#include "platform/system/AssetsFolder.h"

#include <SDL.h>

#include <filesystem>
#include <fstream>

namespace {
namespace fs = std::filesystem;

bool Readable(const fs::path& file)
{
    std::error_code ec;
    // Once the name exists on disk the answer is settled here: a folder of that name fails, as
    // only a regular file that opens will do.
    if (fs::exists(file, ec))
        return fs::is_regular_file(file, ec) && std::ifstream(file, std::ios::binary).good();
    // Not on disk: a phone's packaged asset, which only SDL can open.
    SDL_RWops* packaged = SDL_RWFromFile(file.string().c_str(), "rb");
    if (packaged) SDL_RWclose(packaged);
    return packaged != nullptr;
}

std::string Shown(const fs::path& folder)
{
    // /opt/game/bin/ joined with ../share/ombrelune comes out as /opt/game/share/ombrelune.
    // Trailing slashes go, but a lone / stays as the root.
    std::string s = folder.lexically_normal().string();
    while (s.size() > 1 && s.back() == '/')
        s.pop_back();
    return s;
}

// The first required file the folder lacks, or null.
const char* FirstMissing(const fs::path& folder)
{
    for (const char* file : AssetsFolder::REQUIRED_FILES)
        if (!Readable(folder / file)) return file;
    return nullptr;
}

AssetsFolder::Found Checked(const fs::path& folder, const std::string& named)
{
    if (const char* missing = FirstMissing(folder))
        return {.error = named + Shown(folder) + ": " + missing + " can't be read there"};
    return {.path = Shown(folder)};
}
} // namespace

std::vector<std::string> AssetsFolder::Candidates(const std::string& executableFolder)
{
#ifdef __ANDROID__
    // The APK's assets: named by relative paths, which SDL looks up in the package.
    if (executableFolder.empty()) return {""};
#endif
    if (executableFolder.empty()) return {};
    fs::path base(executableFolder);
    return {Shown(base / BUILD_TREE_FOLDER), Shown(base / INSTALLED_FOLDER)};
}

AssetsFolder::Found AssetsFolder::Locate(const std::string& chosen,
                                         const std::string& executableFolder)
{
    if (!chosen.empty()) {
        std::error_code ec;
        if (!fs::is_directory(chosen, ec))
            return {.error = "--assets-dir " + chosen + ": there is no folder there"};
        return Checked(chosen, "--assets-dir ");
    }
    std::vector<std::string> looked = Candidates(executableFolder);
    // The marker file alone decides the folder: if a font is missing there, Checked reports it and
    // the next candidate is not tried.
    for (const std::string& folder : looked)
        if (Readable(fs::path(folder) / REQUIRED_FILES[0]))
            return Checked(folder, "the data folder ");
    std::string where;
    for (const std::string& folder : looked)
        where += (where.empty() ? "" : " or ") + folder;
    if (where.empty()) where = "nowhere (the program can't tell its own folder)";
    return {.error = std::string("no data folder: ") + REQUIRED_FILES[0] + " is not in " + where +
                     "; name the folder with --assets-dir DIR"};
}

AssetsFolder::Found AssetsFolder::Locate(const std::string& chosen)
{
    // SDL is asked for the program's folder only when it will be used.
    return Locate(chosen, chosen.empty() ? ExecutableFolder() : std::string());
}

std::string AssetsFolder::ExecutableFolder()
{
    // The string belongs to the caller and is released with SDL_free once copied.
    char* base = SDL_GetBasePath();
    if (!base) return {};
    std::string folder = base;
    SDL_free(base);
    return folder;
}
