/*
 * Replaces a file through a hidden sibling made by mkstemp(), which keeps the rename within one
 * directory. Each step runs only if the one before it succeeded, and failures after creation
 * unlink the temporary.
 */
#include "AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace engine {

bool writeFileAtomically(const std::string& path, const std::uint8_t* data, std::size_t size, std::string* error)
{
    std::size_t slash = path.find_last_of('/');
    // For "/a.txt" the slash is at 0, so one character is kept and the directory is "/", not
    // empty.
    std::string dir = slash == std::string::npos ? "." : path.substr(0, slash == 0 ? 1 : slash);
    std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
    if (base.empty()) {
        *error = "no file name";
        return false;
    }
    std::string temp = dir + "/." + base + ".tmp-XXXXXX";
    std::vector<char> name(temp.begin(), temp.end());
    name.push_back('\0');
    int fd = mkstemp(name.data());
    if (fd < 0) {
        *error = "cannot create a file in " + dir + ": " + std::strerror(errno);
        return false;
    }
    // umask() can only be read by setting it, hence the second call. mkstemp() creates the file as
    // 0600; with a mask of 022 it becomes 0644.
    mode_t mask = umask(0);
    umask(mask);
    fchmod(fd, 0666 & ~mask);

    // The message is built first because close() and unlink() may change errno.
    auto fail = [&](const char* what) {
        *error = std::string(what) + " " + name.data() + ": " + std::strerror(errno);
        close(fd);
        unlink(name.data());
        return false;
    };
    std::size_t written = 0;
    // write() may take only part of the data, so the loop continues from what was accepted.
    while (written < size) {
        ssize_t n = write(fd, data + written, size - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return fail("cannot write");
        written += static_cast<std::size_t>(n);
    }
    // Flushing before the rename keeps `path` from naming data that has not reached the disk.
    if (fsync(fd) != 0) return fail("cannot flush");
    // fail() is not used here, as it would close the descriptor a second time.
    if (close(fd) != 0) {
        *error = std::string("cannot close ") + name.data() + ": " + std::strerror(errno);
        unlink(name.data());
        return false;
    }
    if (std::rename(name.data(), path.c_str()) != 0) {
        *error = "cannot rename to " + path + ": " + std::strerror(errno);
        unlink(name.data());
        return false;
    }
    return true;
}

} // namespace engine
