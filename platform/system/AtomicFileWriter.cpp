#include "platform/system/AtomicFileWriter.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {
bool Fail(std::string* error, const std::string& what, int code)
{
    if (error) *error = what + ": " + std::strerror(code);
    return false;
}

std::string FolderOf(const std::string& path)
{
    auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

bool WriteFully(int fd, std::span<const uint8_t> bytes)
{
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}
} // namespace

AtomicFileWriter::AtomicFileWriter(std::string path)
    : target(std::move(path)), temporary(target + ".tmp")
{
}

AtomicFileWriter::~AtomicFileWriter()
{
    if (written && !committed) ::unlink(temporary.c_str());
}

bool AtomicFileWriter::Write(std::span<const uint8_t> bytes, std::string* error)
{
    written = false;
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return Fail(error, "can't create " + temporary, errno);
    bool ok = WriteFully(fd, bytes);
    int code = errno;
    if (ok && ::fsync(fd) != 0) {
        ok = false;
        code = errno;
    }
    if (::close(fd) != 0 && ok) {
        ok = false;
        code = errno;
    }
    if (!ok) {
        ::unlink(temporary.c_str());
        return Fail(error, "can't write " + temporary, code);
    }
    written = true;
    return true;
}

bool AtomicFileWriter::Commit(std::string* error)
{
    if (!written) {
        if (error) *error = "nothing was written for " + target;
        return false;
    }
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
        int code = errno;
        ::unlink(temporary.c_str());
        written = false;
        return Fail(error, "can't replace " + target, code);
    }
    committed = true;
    // The rename itself must reach the disk too, or a power loss could bring the old name back.
    int dir = ::open(FolderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}
