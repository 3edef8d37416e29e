#include "platform/system/File.h"

#include "platform/system/AtomicFileWriter.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {
bool Fail(std::string* error, std::string why)
{
    if (error) *error = std::move(why);
    return false;
}

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
} // namespace

bool File::Exists(const std::string& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::optional<std::vector<uint8_t>> File::ReadAllBytes(const std::string& path, std::string* error,
                                                       size_t maxBytes)
{
    std::unique_ptr<std::FILE, FileCloser> f(std::fopen(path.c_str(), "rbe"));
    if (!f) {
        Fail(error, "can't open " + path + ": " + std::strerror(errno));
        return std::nullopt;
    }
    struct stat st {};
    if (::fstat(::fileno(f.get()), &st) != 0 || !S_ISREG(st.st_mode)) {
        Fail(error, path + " is not a file");
        return std::nullopt;
    }
    if (static_cast<uint64_t>(st.st_size) > maxBytes) {
        Fail(error, path + " is larger than " + std::to_string(maxBytes) + " bytes");
        return std::nullopt;
    }
    // Read to the end rather than trusting the size: the file may change under us.
    std::vector<uint8_t> bytes;
    bytes.reserve(static_cast<size_t>(st.st_size));
    uint8_t chunk[64 * 1024];
    while (size_t n = std::fread(chunk, 1, sizeof chunk, f.get())) {
        if (bytes.size() + n > maxBytes) {
            Fail(error, path + " is larger than " + std::to_string(maxBytes) + " bytes");
            return std::nullopt;
        }
        bytes.insert(bytes.end(), chunk, chunk + n);
    }
    if (std::ferror(f.get())) {
        Fail(error, "can't read " + path + ": " + std::strerror(errno));
        return std::nullopt;
    }
    return bytes;
}

bool File::Delete(const std::string& path, std::string* error)
{
    if (::unlink(path.c_str()) == 0 || errno == ENOENT) return true;
    return Fail(error, "can't delete " + path + ": " + std::strerror(errno));
}

bool File::WriteAllBytes(const std::string& path, std::span<const uint8_t> bytes,
                         std::string* error, int* errorCode)
{
    AtomicFileWriter writer(path);
    bool ok = writer.Write(bytes, error) && writer.Commit(error);
    if (errorCode) *errorCode = ok ? 0 : writer.errorCode();
    return ok;
}

bool File::WriteNewFile(const std::string& path, std::span<const uint8_t> bytes, std::string* error)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0)
        return Fail(error, errno == EEXIST ? path + " is there already"
                                           : "can't create " + path + ": " + std::strerror(errno));
    size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        written += static_cast<size_t>(n);
    }
    const bool ok = written == bytes.size() && ::fsync(fd) == 0;
    const std::string why = std::strerror(errno);
    ::close(fd);
    if (ok) return true;
    ::unlink(path.c_str());
    return Fail(error, "can't write " + path + ": " + why);
}

bool File::IsLink(const std::string& path)
{
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}
