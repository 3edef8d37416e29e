// Replaces a file so that a crash at any moment leaves either the old content or the new one:
// the bytes go to a temporary file in the same folder, reach the disk, and are renamed over it.
#pragma once

#include <cstdint>
#include <span>
#include <string>

class AtomicFileWriter {
  public:
    explicit AtomicFileWriter(std::string path);
    // A write that was never committed leaves the old file as it was and removes its temporary
    // file.
    ~AtomicFileWriter();
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

    // Writes the whole new content to the temporary file and flushes it to the disk.
    bool Write(std::span<const uint8_t> bytes, std::string* error = nullptr);
    // Renames the temporary file over the target; only after a successful Write.
    bool Commit(std::string* error = nullptr);

    const std::string& path() const { return target; }
    // Where the new content waits until Commit; a crash may leave it behind, the next write reuses
    // it.
    const std::string& temporaryPath() const { return temporary; }

  private:
    std::string target;
    std::string temporary;
    bool written = false;
    bool committed = false;
};
