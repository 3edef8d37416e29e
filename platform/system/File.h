// Whole-file operations on the game's own files (saved match, options): exists, read, delete, and
// a write that a crash or power loss can never leave half done.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

class File {
  public:
    // A regular file is there (a folder of that name is not a file).
    static bool Exists(const std::string& path);
    // The whole content; none when the file can't be read or holds more than maxBytes.
    static std::optional<std::vector<uint8_t>>
    ReadAllBytes(const std::string& path, std::string* error = nullptr, size_t maxBytes = SIZE_MAX);
    // At most the first count bytes (fewer for a shorter file); none when it can't be read.
    static std::optional<std::vector<uint8_t>> ReadFirstBytes(const std::string& path,
                                                              size_t count);
    // A folder's regular files whose names end in extension, in file-name order. An entry that
    // can't be looked at (a symlink loop, no permission) or is no file is left out and named in
    // skipped with the reason; a folder that can't be read at all is one entry there, named "".
    struct Skipped {
        std::string name;
        std::string why;
    };
    static std::vector<std::string> ListFiles(const std::string& folder,
                                              const std::string& extension,
                                              std::vector<Skipped>& skipped);
    // True when no file is left at path (also when there was none).
    static bool Delete(const std::string& path, std::string* error = nullptr);
    // Replaces the file's content atomically (see AtomicFileWriter); the folder must exist.
    // On failure errorCode, when given, holds the errno that stopped it.
    static bool WriteAllBytes(const std::string& path, std::span<const uint8_t> bytes,
                              std::string* error = nullptr, int* errorCode = nullptr);

    // For paths the players type: writes a file that is not there yet, never over an existing
    // file and never through a symbolic link; a failed write leaves no file behind.
    static bool WriteNewFile(const std::string& path, std::span<const uint8_t> bytes,
                             std::string* error = nullptr);
    // The path itself is a symbolic link (whatever it points to).
    static bool IsLink(const std::string& path);

    // While another copy of the game holds the data folder, nothing in it is written, replaced
    // or deleted: the writes and deletes above fail with EROFS for paths inside folder. Empty:
    // every folder is writable again.
    static void SetReadOnlyFolder(std::string folder);
    static bool IsReadOnly(const std::string& path);
    static constexpr const char* READ_ONLY_REASON =
        "the game is already open with this data folder";
};
