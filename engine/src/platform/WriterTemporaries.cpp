/*
 * Builds and recognises the names of half-written files, and deletes the ones whose writer has
 * died or that have gone untouched too long. templateFor() and parse() are two sides of one name
 * format and share kMarker and kRandomLength, so a change to either must be matched in the other.
 * removeStale() passes each directory entry through parse(), then a file type check, then an age
 * or process check, and only then unlinks it.
 */
#include "platform/WriterTemporaries.h"

#include <dirent.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <string_view>

#include "engine/base/Log.h"

namespace engine::writer_temporaries {

namespace {

constexpr const char* kMarker = ".tmp-";
constexpr std::size_t kRandomLength = 6; // mkstemp's XXXXXX
// A write is a few megabytes at most, written and synced in seconds; a temporary untouched this long is abandoned.
constexpr std::time_t kAbandonedAfterSeconds = 10 * 60;

bool isRandomPart(std::string_view text)
{
    if (text.size() != kRandomLength) return false;
    for (char c : text)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
    return true;
}

// What a file name says about the temporary it may be.
struct TemporaryName {
    bool ours = false;
    pid_t writer = 0; // 0: the older form, which names no process
};

TemporaryName parse(std::string_view name)
{
    // The last marker counts, so a target that itself contains ".tmp-" still parses; a marker at
    // position 0 would leave no target name.
    const std::size_t marker = name.rfind(kMarker);
    if (marker == std::string_view::npos || marker == 0) return {};
    const std::string_view suffix = name.substr(marker + std::strlen(kMarker));
    if (isRandomPart(suffix)) return {true, 0};
    const std::size_t dash = suffix.find('-');
    // At most nine digits are accepted, so the largest value, 999999999, fits a 32-bit pid_t
    // without overflow.
    if (dash == std::string_view::npos || dash == 0 || dash > 9 || !isRandomPart(suffix.substr(dash + 1))) return {};
    pid_t pid = 0;
    for (char c : suffix.substr(0, dash)) {
        if (c < '0' || c > '9') return {};
        pid = pid * 10 + (c - '0');
    }
    // Pid 0 is refused: kill() would take it as the caller's process group, and here it marks the
    // older form.
    return {pid > 0, pid};
}

// Signal 0 only probes. EPERM means the process exists under another user, so ESRCH alone counts
// as gone.
bool processIsGone(pid_t pid) { return pid != ::getpid() && ::kill(pid, 0) != 0 && errno == ESRCH; }

} // namespace

std::string templateFor(const std::string& target)
{
    return target + kMarker + std::to_string(::getpid()) + "-" + std::string(kRandomLength, 'X');
}

int removeStale(const std::string& directory)
{
    const std::string dir = directory.empty() ? "." : directory;
    DIR* listing = ::opendir(dir.c_str());
    if (!listing) return 0; // nothing to sweep; the write itself reports an unusable directory
    const std::string prefix = dir.back() == '/' ? dir : dir + "/";
    const std::time_t now = std::time(nullptr);
    int removed = 0;
    while (const dirent* entry = ::readdir(listing)) {
        const TemporaryName name = parse(entry->d_name);
        if (!name.ours) continue;
        const std::string path = prefix + entry->d_name;
        struct stat info;
        // lstat() does not follow links, so a symbolic link with a matching name is left alone.
        if (::lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
        // Age also catches a dead writer whose pid now belongs to another process.
        const bool abandoned = now - info.st_mtime > kAbandonedAfterSeconds;
        if (!abandoned && !(name.writer != 0 && processIsGone(name.writer))) continue;
        if (::unlink(path.c_str()) == 0) ++removed;
        else if (errno != ENOENT)
            logLevel(LogLevel::Warning, "FileUtils: cannot remove the stale temporary file '%s': %s", path.c_str(),
                     std::strerror(errno));
    }
    ::closedir(listing);
    if (removed > 0)
        logLevel(LogLevel::Info, "FileUtils: removed %d stale temporary file%s in '%s'", removed,
                 removed == 1 ? "" : "s", dir.c_str());
    return removed;
}

} // namespace engine::writer_temporaries
