/*
 * Works out the folders for a player's files and moves files from an old folder to a new one. The
 * folder functions only build strings; MoveOnce alone touches the disk, and it creates the target
 * folder only when there is a file to move. It treats each file by itself, so one failure is noted
 * and the rest still go on.
 */
#include "platform/system/UserFolders.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {
// $name when it is an absolute path (the XDG rule: a relative one is ignored), else
// $HOME/fallback; empty without either.
std::string BaseFolder(const char* name, const char* fallback)
{
    const char* value = std::getenv(name);
    if (value && value[0] == '/') return value;
    const char* home = std::getenv("HOME");
    if (!home || !*home) return {};
    return std::string(home) + "/" + fallback;
}

std::string Inside(const std::string& base, const std::string& organisation, const std::string& app)
{
    // An empty base must stay empty, or the result would be a folder at the root of the file
    // system. With HOME=/home/p and no XDG_DATA_HOME, "Org" and "App" give
    // /home/p/.local/share/Org/App.
    return base.empty() ? std::string() : base + "/" + organisation + "/" + app;
}
} // namespace

UserFolders UserFolders::FromEnvironment(const std::string& organisation, const std::string& app)
{
    return {Inside(BaseFolder("XDG_DATA_HOME", ".local/share"), organisation, app),
            Inside(BaseFolder("XDG_CONFIG_HOME", ".config"), organisation, app),
            Inside(BaseFolder("XDG_STATE_HOME", ".local/state"), organisation, app)};
}

UserFolders UserFolders::OneFolder(const std::string& folder)
{
    return {folder, folder, folder};
}

std::vector<std::string> UserFolders::MoveOnce(const std::string& from, const std::string& to,
                                               const std::vector<std::string>& files)
{
    std::vector<std::string> said;
    std::error_code ec;
    // With ec given, a folder that does not exist yet answers false instead of throwing.
    if (from.empty() || to.empty() || fs::equivalent(from, to, ec)) return said;
    for (const std::string& name : files) {
        const fs::path old = fs::path(from) / name, moved = fs::path(to) / name;
        // symlink_status does not follow links, so a link is passed over, as is a missing file,
        // without a line in the result.
        if (!fs::is_regular_file(fs::symlink_status(old, ec))) continue;
        if (fs::exists(fs::symlink_status(moved, ec))) continue; // moved before; keep both
        fs::create_directories(to, ec);
        fs::rename(old, moved, ec);
        if (ec == std::errc::cross_device_link) {
            // Copy beside the target, then put it in place whole, then let go of the old one.
            const fs::path part = moved.string() + ".moving";
            ec.clear();
            // Overwriting replaces a partial copy left by an interrupted move. Each later step
            // runs only if the one before it worked, so the old file outlives a failed copy.
            fs::copy_file(old, part, fs::copy_options::overwrite_existing, ec);
            if (!ec) fs::rename(part, moved, ec);
            if (!ec) fs::remove(old, ec);
            if (ec) fs::remove(part);
        }
        if (ec)
            said.push_back(old.string() + " can't be moved to " + to + ": " + ec.message() +
                           "; it stays where it is");
        else
            said.push_back(old.string() + " moved to " + to);
    }
    return said;
}
