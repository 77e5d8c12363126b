/*
 * Holds an exclusive flock on one file in the folder, with the open descriptor as the only record
 * of ownership. Acquire stores the descriptor only once every check has passed, so each failure
 * leaves the object unlocked. Moves leave -1 behind, so a single object closes it.
 */
#include "engine/platform/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "engine/platform/LinkSafeFile.h"

namespace engine {

DataFolderLock::~DataFolderLock() { Release(); }

DataFolderLock::DataFolderLock(DataFolderLock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

DataFolderLock& DataFolderLock::operator=(DataFolderLock&& other) noexcept {
    // Without this test, self-assignment would drop the lock in Release.
    if (this != &other) {
        Release();
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

DataFolderLock::Outcome DataFolderLock::Acquire(const std::string& folder, std::string& error) {
    // A second open of the same file conflicts with the first, so re-acquiring a held folder would
    // otherwise return InUse.
    Release();
    const std::string path = folder + "/" + FileName;
    // Never through a link, never blocking on a FIFO; created empty when missing.
    const int fd = LinkSafeFile::Open(path, O_RDWR | O_CREAT);
    if (fd < 0) {
        error = "cannot open the lock file " + path + ": " + std::strerror(errno);
        return Outcome::Failed;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        error = "the lock file " + path + " is not a regular file";
        return Outcome::Failed;
    }
    int locked;
    do {
        locked = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (locked != 0 && errno == EINTR);
    if (locked != 0) {
        // Saved first because close may overwrite errno, which picks the outcome below.
        const int reason = errno;
        ::close(fd);
        if (reason == EWOULDBLOCK) {
            error = "another parkidle is using " + folder;
            return Outcome::InUse;
        }
        error = "cannot lock " + path + ": " + std::strerror(reason);
        return Outcome::Failed;
    }
    fd_ = fd;
    return Outcome::Locked;
}

void DataFolderLock::Release() {
    if (fd_ < 0) return;
    ::close(fd_);  // closing the last descriptor of the open file drops the lock
    // Makes a repeated Release, such as the destructor's, do nothing.
    fd_ = -1;
}

}  // namespace engine
