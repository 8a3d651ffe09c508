// Atomic whole-file writes through a flushed temporary file and a rename.
#include "engine/platform/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <deque>
#include <map>
#include <mutex>
#include <thread>

#include "engine/core/log.h"

namespace engine::platform {

namespace {

std::string Reason(const std::string& what, const std::string& path) {
    return what + " '" + path + "': " + std::strerror(errno);
}

// Writes the text to temp in full; false (temp removed) on failure.
bool WriteTemporary(const std::string& temp, std::string_view text, std::string& error) {
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = Reason("cannot create", temp);
        return false;
    }
    const char* data = text.data();
    size_t left = text.size();
    while (left > 0) {
        ssize_t n = ::write(fd, data, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            error = Reason("cannot write", temp);
            ::close(fd);
            ::unlink(temp.c_str());
            return false;
        }
        data += n;
        left -= static_cast<size_t>(n);
    }
    if (::close(fd) != 0) {
        error = Reason("cannot close", temp);
        ::unlink(temp.c_str());
        return false;
    }
    return true;
}

// Flushes a written temporary file to disk and renames it over path; false (temp removed) on failure.
bool Land(const std::string& temp, const std::string& path, std::string& error) {
    int fd = ::open(temp.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0 || ::fsync(fd) != 0) {
        error = Reason("cannot flush", temp);
        if (fd >= 0) ::close(fd);
        ::unlink(temp.c_str());
        return false;
    }
    ::close(fd);
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        error = Reason("cannot replace", path);
        ::unlink(temp.c_str());
        return false;
    }
    return true;
}

// Whether the temporary file can be made, without making it: its folder takes new files and its place is
// free or holds a plain file (what a killed save leaves). Two lookups instead of a creation, so the caller
// still hears of the common failures; a failure only the creation sees (a full disk) is the writer's.
bool CanCreate(const std::string& temp, std::string& error) {
    const size_t slash = temp.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : temp.substr(0, slash);
    struct stat st {};
    if (::access(folder.c_str(), W_OK | X_OK) != 0) {
        error = Reason("cannot create", temp);
        return false;
    }
    if (::lstat(temp.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        errno = S_ISDIR(st.st_mode) ? EISDIR : EEXIST;
        error = Reason("cannot create", temp);
        return false;
    }
    return true;
}

// The writer thread of background flushing: writes, flushes and renames the files in the order they came.
class FileSyncer {
public:
    static FileSyncer& Instance() {
        static FileSyncer syncer;
        return syncer;
    }
    ~FileSyncer() { SetOn(false); }

    bool IsOn() {
        std::lock_guard lock(_mutex);
        return _thread.joinable();
    }
    void SetOn(bool on) {
        std::unique_lock lock(_mutex);
        if (on == _thread.joinable()) return;
        if (on) {
            _stop = false;
            _thread = std::thread([this] { Run(); });
            return;
        }
        _stop = true;  // the thread lands what is queued before it stops
        _changed.notify_all();
        std::thread thread = std::move(_thread);
        lock.unlock();
        thread.join();
    }
    // Checks that the temporary file can be made, then leaves the whole write to the writer thread; writes
    // of one file land in the order of the calls, so the last one lands last.
    bool Write(const std::string& path, std::string_view text, std::string& error) {
        std::string temp = path + ".tmp";
        if (!CanCreate(temp, error)) return false;
        std::lock_guard lock(_mutex);
        _queue.push_back({std::move(temp), path, std::string(text)});
        ++_pending[path];
        _changed.notify_all();
        return true;
    }
    void WaitFor(const std::string& path) {
        std::unique_lock lock(_mutex);
        _changed.wait(lock, [&] { return !_pending.contains(path); });
    }
    void Finish() {
        std::unique_lock lock(_mutex);
        _changed.wait(lock, [&] { return _pending.empty(); });
    }

private:
    struct Job {
        std::string temp, path, text;
    };
    void Run() {
        std::unique_lock lock(_mutex);
        for (;;) {
            _changed.wait(lock, [&] { return _stop || !_queue.empty(); });
            if (_queue.empty()) return;  // stopping, nothing left
            Job job = std::move(_queue.front());
            _queue.pop_front();
            lock.unlock();
            std::string error;
            if (!WriteTemporary(job.temp, job.text, error) || !Land(job.temp, job.path, error))
                Debug::LogError("Cannot save: " + error);
            lock.lock();
            if (--_pending[job.path] == 0) _pending.erase(job.path);
            _changed.notify_all();
        }
    }

    std::mutex _mutex;
    std::condition_variable _changed;
    std::deque<Job> _queue;
    std::map<std::string, int> _pending;  // writes queued or landing, by path
    std::thread _thread;
    bool _stop = false;
};

}  // namespace

void SetBackgroundFileSync(bool on) {
    FileSyncer::Instance().SetOn(on);
}

void FinishPendingFileWrites() {
    FileSyncer::Instance().Finish();
}

void WaitForPendingWrite(const std::string& path) {
    FileSyncer::Instance().WaitFor(path);
}

bool WriteFileAtomically(const std::string& path, std::string_view text, std::string& error) {
    FileSyncer& syncer = FileSyncer::Instance();
    if (syncer.IsOn()) return syncer.Write(path, text, error);
    const std::string temp = path + ".tmp";
    return WriteTemporary(temp, text, error) && Land(temp, path, error);
}

bool ReadWholeFile(const std::string& path, std::string& text, std::string& error, bool* missing) {
    if (missing) *missing = false;
    WaitForPendingWrite(path);
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        if (missing) *missing = (errno == ENOENT);
        error = Reason("cannot open", path);
        return false;
    }
    std::string out;
    char chunk[8192];
    size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0) out.append(chunk, n);
    bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed) {
        error = "cannot read '" + path + "'";
        return false;
    }
    text = std::move(out);
    return true;
}

}  // namespace engine::platform
