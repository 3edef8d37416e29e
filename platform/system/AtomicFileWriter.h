// Replaces a file so that a crash at any moment leaves either the old content or the new one:
// the bytes go to a new temporary file of a unique name in the same folder, reach the disk, and
// are renamed over it. The temporary file is created exclusively and never through a symlink,
// so nothing planted beside the target can redirect the write.
#pragma once

#include <cstdint>
#include <span>
#include <string>

class AtomicFileWriter {
  public:
    // Temporary files are named target + TEMPORARY_INFIX + six letters or digits.
    static constexpr const char* TEMPORARY_INFIX = ".tmp-";

    explicit AtomicFileWriter(std::string path);
    // A write that was never committed leaves the old file as it was and removes its temporary
    // file.
    ~AtomicFileWriter();
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

    // Writes the whole new content to a new temporary file and flushes it to the disk.
    bool Write(std::span<const uint8_t> bytes, std::string* error = nullptr);
    // Renames the temporary file over the target; only after a successful Write.
    bool Commit(std::string* error = nullptr);

    const std::string& path() const { return target; }
    // Where the new content waits until Commit; empty before Write.
    const std::string& temporaryPath() const { return temporary; }
    // The errno of the last failure (ENOSPC, EACCES, EISDIR...); 0 when nothing failed.
    int errorCode() const { return lastError; }

    // Removes the temporary files that writes of target killed half-way left behind: regular
    // files of ours with target's temporary names (and the older fixed name target + ".tmp").
    // Symlinks and anything else are left alone. Returns how many were removed.
    static int RemoveStaleTemporaries(const std::string& target);

  private:
    bool Fail(std::string* error, const std::string& what, int code);

    std::string target;
    std::string temporary;
    bool written = false;
    bool committed = false;
    int lastError = 0;
};
