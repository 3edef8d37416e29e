/*
 * Replaces a file in two steps: Write puts the content into a fresh temporary file and flushes it,
 * then Commit renames that file over the target. The flags written and committed carry the state
 * between them and tell the destructor whether a temporary file is left to remove.
 * RemoveStaleTemporaries works apart from any instance, recognising leftovers by the same naming
 * pattern that Write uses.
 */
#include "platform/system/AtomicFileWriter.h"

#include "platform/system/StorageSync.h"

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace {
constexpr const char* LEGACY_SUFFIX = ".tmp";
constexpr int UNIQUE_LETTERS = 6;
constexpr int CREATE_TRIES = 100;
constexpr char LETTERS[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

// "a/b" gives "a", "/b" gives "/" and a bare "b" gives ".", so the result can always be opened as
// a folder.
std::string FolderOf(const std::string& path)
{
    auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string BaseNameOf(const std::string& path)
{
    auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool WriteFully(int fd, std::span<const uint8_t> bytes)
{
    size_t done = 0;
    // write may take only part of the bytes, so the loop resumes after those accepted; a call
    // interrupted by a signal is repeated.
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

std::string UniqueLetters()
{
    static thread_local std::mt19937 source{std::random_device{}()};
    // The bounds are inclusive and sizeof counts the closing zero: 63 - 2 = 61 is the index of the
    // last of 62 characters.
    std::uniform_int_distribution<size_t> pick(0, sizeof LETTERS - 2);
    std::string out(UNIQUE_LETTERS, 'x');
    for (char& c : out)
        c = LETTERS[pick(source)];
    return out;
}

// For base "save.xml" both "save.xml.tmp" and "save.xml.tmp-aB3xY9" match; "save.xml.tmp-aB3" is
// too short. The length and the letters must follow UniqueLetters.
bool IsOurTemporaryName(const std::string& entry, const std::string& base)
{
    if (entry == base + LEGACY_SUFFIX) return true;
    const std::string prefix = base + AtomicFileWriter::TEMPORARY_INFIX;
    if (entry.size() != prefix.size() + UNIQUE_LETTERS || entry.compare(0, prefix.size(), prefix))
        return false;
    return entry.find_first_not_of(LETTERS, prefix.size()) == std::string::npos;
}
} // namespace

AtomicFileWriter::AtomicFileWriter(std::string path) : target(std::move(path)) {}

AtomicFileWriter::~AtomicFileWriter()
{
    if (written && !committed) ::unlink(temporary.c_str());
}

// Always returns false, so callers can return its result directly. The code is kept even when no
// error text is wanted.
bool AtomicFileWriter::Fail(std::string* error, const std::string& what, int code)
{
    lastError = code;
    if (error) *error = what + ": " + std::strerror(code);
    return false;
}

bool AtomicFileWriter::Write(std::span<const uint8_t> bytes, std::string* error)
{
    if (written && !committed) ::unlink(temporary.c_str());
    written = false;
    // A new file of a name nobody else holds: O_EXCL refuses an existing name and, with
    // O_NOFOLLOW, a symlink planted under it.
    int fd = -1;
    for (int tries = 0; fd < 0 && tries < CREATE_TRIES; ++tries) {
        temporary = target + TEMPORARY_INFIX + UniqueLetters();
        // The rename keeps this mode, so the target ends up accessible to its owner only.
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        // Only a name already taken is worth another try; other errors would just repeat.
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) return Fail(error, "can't create " + temporary, errno);
    bool ok = WriteFully(fd, bytes);
    // Saved at once, because close and unlink below may overwrite errno.
    int code = errno;
    // The content must be on the disk before Commit renames it, or a power loss could leave the
    // new name with incomplete data.
    if (ok && ::fsync(fd) != 0) {
        ok = false;
        code = errno;
    }
    // The descriptor is closed in every case, but an earlier error is the one reported.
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
    // Both names are in one folder, hence on one file system, where rename swaps the file in a
    // single step.
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
        int code = errno;
        ::unlink(temporary.c_str());
        // Stops the destructor from unlinking again and makes another Commit fail until a new
        // Write.
        written = false;
        return Fail(error, "can't replace " + target, code);
    }
    committed = true;
    StorageSync::FileChanged();
    // The rename itself must reach the disk too, or a power loss could bring the old name back.
    int dir = ::open(FolderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // The target is already replaced by now, so failing to open or flush the folder doesn't change
    // the result.
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

// A name can't show whether its write is still running, so call this while no write of target is
// in progress.
int AtomicFileWriter::RemoveStaleTemporaries(const std::string& target)
{
    const std::string folder = FolderOf(target), base = BaseNameOf(target);
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return 0;
    int removed = 0;
    const uid_t me = ::geteuid();
    while (dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (!IsOurTemporaryName(name, base)) continue;
        struct stat st {};
        // lstat: a symlink under our name is not ours to remove, nor to follow.
        if (::fstatat(::dirfd(dir), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
        // Only regular files owned by the effective user are removed.
        if (!S_ISREG(st.st_mode) || st.st_uid != me) continue;
        if (::unlinkat(::dirfd(dir), name.c_str(), 0) == 0) ++removed;
    }
    ::closedir(dir);
    return removed;
}
