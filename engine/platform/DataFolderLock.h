#pragma once

#include <stdexcept>
#include <string>

namespace engine {

// One game per data folder: an exclusive lock (flock) on "<folder>/parkidle.lock", held while
// the object lives. Two games writing one save would each overwrite the other's progress.
//
// The lock belongs to the open file, so it also keeps a second game of the same process out,
// and the system drops it when the process ends, however it ends (a kill leaves no stale lock).
// Taking it only creates the lock file when it is missing; it writes no other file.
class DataFolderLock {
public:
    static constexpr const char* FileName = "parkidle.lock";

    enum class Outcome {
        Locked,  // held now
        InUse,   // another game holds it
        Failed,  // no lock could be made (a read-only folder, say): nothing to keep out
    };

    // Thrown by a game that finds its folder in use, before it has touched anything there.
    class InUseError : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    DataFolderLock() = default;
    ~DataFolderLock();
    DataFolderLock(DataFolderLock&& other) noexcept;
    DataFolderLock& operator=(DataFolderLock&& other) noexcept;
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    // Takes the lock on `folder` (which must exist). Unless Locked, `error` says why:
    // "another parkidle is using FOLDER" when another game holds it.
    Outcome Acquire(const std::string& folder, std::string& error);
    void Release();
    bool held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

}  // namespace engine
