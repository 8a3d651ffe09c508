// The data folder's lock file and the clean-up of interrupted saves.
#include "engine/platform/data_folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace engine::platform {

namespace {

int ReadPid(int fd) {
    char buffer[32] = {};
    const ssize_t n = ::pread(fd, buffer, sizeof buffer - 1, 0);
    int pid = 0;
    if (n > 0) std::from_chars(buffer, buffer + n, pid);
    return pid > 0 ? pid : 0;
}

}  // namespace

DataFolderLock DataFolderLock::Acquire(const std::string& folder) {
    DataFolderLock lock(folder);
    const std::string path = folder + "/" + FileName;
    lock._fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    // A folder the game may only read still has a lock to honour, when a writer made the file earlier.
    if (lock._fd < 0 && (errno == EACCES || errno == EROFS))
        lock._fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (lock._fd < 0) {
        lock._error = "cannot open the lock file " + path + ": " + std::strerror(errno);
        return lock;
    }
    if (::flock(lock._fd, LOCK_EX | LOCK_NB) != 0) {
        const int why = errno;
        if (why == EWOULDBLOCK) {
            lock._state = State::InUse;
            // The holder writes its id right after taking the lock; give it a moment to have done so.
            for (int tries = 0; tries < 20 && (lock._holderPid = ReadPid(lock._fd)) == 0; ++tries)
                ::usleep(5000);
            lock._error =
                "the data folder " + folder + " is in use by another slidemaze (" +
                (lock._holderPid ? "process " + std::to_string(lock._holderPid) : "process unknown") + ")";
        } else {
            lock._error = "cannot lock " + path + ": " + std::strerror(why);
        }
        ::close(lock._fd);
        lock._fd = -1;
        return lock;
    }
    lock._state = State::Held;
    const std::string pid = std::to_string(::getpid()) + "\n";
    // A lock file opened read-only cannot say who holds it; the lock holds all the same.
    if (::ftruncate(lock._fd, 0) == 0) {
        [[maybe_unused]] ssize_t written = ::pwrite(lock._fd, pid.data(), pid.size(), 0);
    }
    return lock;
}

DataFolderLock::DataFolderLock(DataFolderLock&& other) noexcept
    : _folder(std::move(other._folder)),
      _fd(other._fd),
      _state(other._state),
      _holderPid(other._holderPid),
      _error(std::move(other._error)) {
    other._fd = -1;
    other._state = State::Unavailable;
}

DataFolderLock& DataFolderLock::operator=(DataFolderLock&& other) noexcept {
    if (this != &other) {
        if (_fd >= 0) ::close(_fd);
        _folder = std::move(other._folder);
        _fd = other._fd;
        _state = other._state;
        _holderPid = other._holderPid;
        _error = std::move(other._error);
        other._fd = -1;
        other._state = State::Unavailable;
    }
    return *this;
}

DataFolderLock::~DataFolderLock() {
    // Closing releases the lock; the file stays, so a later lock never races with its removal.
    if (_fd >= 0) ::close(_fd);
}

std::vector<std::string> DataFolderLock::RemoveStaleTemporaryFiles() const {
    namespace fs = std::filesystem;
    std::vector<std::string> removed;
    if (!IsHeld()) return removed;
    std::error_code ec;
    for (fs::directory_iterator it(_folder, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path& p = it->path();
        if (p.extension() != ".tmp" || !it->is_regular_file(ec)) continue;
        if (fs::remove(p, ec)) removed.push_back(p.filename().string());
    }
    return removed;
}

}  // namespace engine::platform
