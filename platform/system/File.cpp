/*
 * Reads, lists, writes and deletes whole files, reporting failures through an optional error text.
 * Both readers go through OpenForReading, which gives one SDL stream for files on disk and
 * packaged assets alike. The writes and Delete first ask RefuseReadOnly, which checks the path
 * against the one folder set by SetReadOnlyFolder. Delete and WriteNewFile tell StorageSync after
 * a change on disk.
 */
#include "platform/system/File.h"

#include "platform/system/AtomicFileWriter.h"
#include "platform/system/StorageSync.h"

#include <SDL.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// Returns false so that a caller can report and leave in one statement; error may be null.
bool Fail(std::string* error, std::string why)
{
    if (error) *error = std::move(why);
    return false;
}

// Kept without trailing slashes, except for the root itself; IsReadOnly's prefix test depends on
// that. Empty means no folder is read-only.
std::string readOnlyFolder;

// True means refused, with error and errorCode already filled in, so the caller only has to
// return.
bool RefuseReadOnly(const std::string& path, std::string* error, int* errorCode = nullptr)
{
    if (!File::IsReadOnly(path)) return false;
    if (errorCode) *errorCode = EROFS;
    Fail(error, path + ": " + File::READ_ONLY_REASON);
    return true;
}

// Closing the stream also closes the FILE under it, which OpenForReading hands over.
struct RwCloser {
    void operator()(SDL_RWops* rw) const { SDL_RWclose(rw); }
};
} // namespace

bool File::Exists(const std::string& path)
{
    struct stat st {};
    // stat follows symbolic links, so a link to a regular file counts and a dangling one does not.
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

namespace {
// Opens the file for reading through SDL_RWops. A file on disk must be a regular one and within
// the limit; a name that is not on disk may still be a phone's packaged asset, which only SDL
// can open (from inside the APK).
SDL_RWops* OpenForReading(const std::string& path, size_t maxBytes, std::string* error)
{
    std::FILE* f = std::fopen(path.c_str(), "rbe");
    if (!f) {
        int why = errno;
        // errno was saved above because the SDL call may change it. Other errors, such as a denied
        // permission, mean the name is on disk and are reported at once.
        if (why == ENOENT)
            if (SDL_RWops* packaged = SDL_RWFromFile(path.c_str(), "rb")) return packaged;
        Fail(error, "can't open " + path + ": " + std::strerror(why));
        return nullptr;
    }
    struct stat st {};
    // Asks the open descriptor, not the path, so the file checked is the file that is read even if
    // the path is replaced meanwhile.
    if (::fstat(::fileno(f), &st) != 0 || !S_ISREG(st.st_mode)) {
        std::fclose(f);
        Fail(error, path + " is not a file");
        return nullptr;
    }
    if (static_cast<uint64_t>(st.st_size) > maxBytes) {
        std::fclose(f);
        Fail(error, path + " is larger than " + std::to_string(maxBytes) + " bytes");
        return nullptr;
    }
    // SDL_TRUE makes the stream own f. If no stream is made, f still belongs to this function and
    // is closed below.
    SDL_RWops* rw = SDL_RWFromFP(f, SDL_TRUE);
    if (!rw) {
        std::fclose(f);
        Fail(error, "can't read " + path + ": " + SDL_GetError());
    }
    return rw;
}
} // namespace

std::optional<std::vector<uint8_t>> File::ReadAllBytes(const std::string& path, std::string* error,
                                                       size_t maxBytes)
{
    std::unique_ptr<SDL_RWops, RwCloser> rw(OpenForReading(path, maxBytes, error));
    if (!rw) return std::nullopt;
    Sint64 size = SDL_RWsize(rw.get());
    // A packaged asset skips the fstat check in OpenForReading, so the limit is applied here too.
    // A size of zero or less tells nothing and is left to the loop.
    if (size > 0 && static_cast<uint64_t>(size) > maxBytes) {
        Fail(error, path + " is larger than " + std::to_string(maxBytes) + " bytes");
        return std::nullopt;
    }
    // Read to the end rather than trusting the size: the file may change under us.
    std::vector<uint8_t> bytes;
    if (size > 0) bytes.reserve(static_cast<size_t>(size));
    uint8_t chunk[64 * 1024];
    // An old SDL error would make a file that merely shrank look like a failed read in the check
    // after the loop.
    SDL_ClearError();
    while (size_t n = SDL_RWread(rw.get(), chunk, 1, sizeof chunk)) {
        // Tested before the insert, so bytes never grows past maxBytes even if the file grows
        // while it is read.
        if (bytes.size() + n > maxBytes) {
            Fail(error, path + " is larger than " + std::to_string(maxBytes) + " bytes");
            return std::nullopt;
        }
        bytes.insert(bytes.end(), chunk, chunk + n);
    }
    // Fewer bytes than announced are an error only if SDL reported one; otherwise the file got
    // shorter and what was read is its content.
    if (size > 0 && bytes.size() < static_cast<size_t>(size) && *SDL_GetError()) {
        Fail(error, "can't read " + path + ": " + SDL_GetError());
        return std::nullopt;
    }
    return bytes;
}

std::optional<std::vector<uint8_t>> File::ReadFirstBytes(const std::string& path, size_t count)
{
    std::unique_ptr<SDL_RWops, RwCloser> rw(OpenForReading(path, SIZE_MAX, nullptr));
    if (!rw) return std::nullopt;
    std::vector<uint8_t> bytes(count);
    size_t got = 0;
    while (got < count) {
        // A read may give less than asked for, so it is repeated until count is reached or nothing
        // more comes.
        size_t n = SDL_RWread(rw.get(), bytes.data() + got, 1, count - got);
        if (n == 0) break;
        got += n;
    }
    bytes.resize(got);
    return bytes;
}

std::vector<std::string> File::ListFiles(const std::string& folder, const std::string& extension,
                                         std::vector<Skipped>& skipped)
{
    namespace fs = std::filesystem;
    std::vector<std::string> files;
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    if (ec) {
        skipped.push_back({"", "can't be read: " + ec.message()});
        return files;
    }
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        if (ec) {
            skipped.push_back({"", "can't be read on: " + ec.message()});
            break;
        }
        const fs::path& path = it->path();
        // The extension includes its dot and is compared exactly, upper and lower case apart.
        if (path.extension() != extension) continue;
        // An error code of its own, so that one bad entry is skipped without ending the walk
        // through the folder.
        std::error_code kind;
        bool regular = it->is_regular_file(kind);
        if (kind)
            skipped.push_back({path.filename().string(), "can't be opened: " + kind.message()});
        else if (!regular)
            skipped.push_back({path.filename().string(), "is not a file"});
        else
            files.push_back(path.string());
    }
    // A directory is walked in no particular order; sorting makes the result repeatable.
    std::sort(files.begin(), files.end(), [](const std::string& a, const std::string& b) {
        return fs::path(a).filename() < fs::path(b).filename();
    });
    return files;
}

void File::SetReadOnlyFolder(std::string folder)
{
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    readOnlyFolder = std::move(folder);
}

bool File::IsReadOnly(const std::string& path)
{
    if (readOnlyFolder.empty()) return false;
    // A plain text comparison. The slash test keeps neighbours out: with "/data" set, "/data/a" is
    // inside but "/database" is not, as its character at index 5 is 'b'.
    return path == readOnlyFolder ||
           (path.size() > readOnlyFolder.size() && path.starts_with(readOnlyFolder) &&
            path[readOnlyFolder.size()] == '/');
}

bool File::Delete(const std::string& path, std::string* error)
{
    if (RefuseReadOnly(path, error)) return false;
    if (::unlink(path.c_str()) == 0) {
        StorageSync::FileChanged();
        return true;
    }
    if (errno == ENOENT) return true;
    return Fail(error, "can't delete " + path + ": " + std::strerror(errno));
}

bool File::WriteAllBytes(const std::string& path, std::span<const uint8_t> bytes,
                         std::string* error, int* errorCode)
{
    if (RefuseReadOnly(path, error, errorCode)) return false;
    AtomicFileWriter writer(path);
    // Commit runs only after a complete Write; whichever fails first fills in error.
    bool ok = writer.Write(bytes, error) && writer.Commit(error);
    if (errorCode) *errorCode = ok ? 0 : writer.errorCode();
    return ok;
}

bool File::WriteNewFile(const std::string& path, std::span<const uint8_t> bytes, std::string* error)
{
    if (RefuseReadOnly(path, error)) return false;
    // O_EXCL makes the check and the creation one step and also refuses a symbolic link. The
    // unlink after a failed write therefore concerns a file created here, not one that was there
    // before.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0)
        return Fail(error, errno == EEXIST ? path + " is there already"
                                           : "can't create " + path + ": " + std::strerror(errno));
    size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        // Interrupted before anything was written: try the same bytes again. A partial write just
        // moves written forward.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        written += static_cast<size_t>(n);
    }
    const bool ok = written == bytes.size() && ::fsync(fd) == 0;
    // Taken before close and unlink, which may change errno.
    const std::string why = std::strerror(errno);
    ::close(fd);
    if (ok) {
        StorageSync::FileChanged();
        return true;
    }
    ::unlink(path.c_str());
    return Fail(error, "can't write " + path + ": " + why);
}

bool File::IsLink(const std::string& path)
{
    struct stat st {};
    // lstat looks at the link itself, so a dangling link counts too.
    return ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}
