// One writer per data folder: an exclusive lock on a file in it, held for as long as the object lives.
#pragma once

#include <string>
#include <vector>

namespace engine::platform {

class DataFolderLock {
public:
    static constexpr const char* FileName = "slidemaze.lock";

    enum class State {
        Held,         // this process holds the lock
        InUse,        // another process holds it (HolderPid, when it could be read)
        Unavailable,  // the lock file can be neither made nor opened (a read-only folder): nobody can lock
    };

    // Takes the lock on "<folder>/slidemaze.lock" without waiting and writes this process's id into it.
    // The lock goes with the process, however it ends, so a killed game never leaves the folder locked.
    static DataFolderLock Acquire(const std::string& folder);

    DataFolderLock(DataFolderLock&& other) noexcept;
    DataFolderLock& operator=(DataFolderLock&& other) noexcept;
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;
    ~DataFolderLock();

    State GetState() const { return _state; }
    bool IsHeld() const { return _state == State::Held; }
    // The process that holds the lock when it is in use; 0 when it did not say.
    int HolderPid() const { return _holderPid; }
    // Why the lock is not held, naming the folder.
    const std::string& Error() const { return _error; }

    // Removes the temporary files ("*.tmp") that a save killed half-way left in the folder, and gives their
    // names. Call it only while holding the lock: then no other game is writing one of them.
    std::vector<std::string> RemoveStaleTemporaryFiles() const;

private:
    explicit DataFolderLock(std::string folder) : _folder(std::move(folder)) {}

    std::string _folder;
    int _fd = -1;
    State _state = State::Unavailable;
    int _holderPid = 0;
    std::string _error;
};

}  // namespace engine::platform
