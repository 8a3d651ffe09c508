// Debug log sinks and the static facade.
#include "engine/core/log.h"

#include <cstdio>

namespace engine {

namespace {
// Sends each log line to every sink in one shared list, which starts out with a single sink
// writing to standard error. Debug::Write and the calls that edit the list hold the same mutex, so
// the list cannot change in the middle of a line. That mutex is not recursive: a sink must not log
// or edit the list from inside its own Write. The capture sink has a second mutex because its
// readers do not go through Debug.
std::mutex& SinkMutex() {
    static std::mutex m;
    return m;
}
std::vector<std::shared_ptr<ILogSink>>& Sinks() {
    static std::vector<std::shared_ptr<ILogSink>> sinks{std::make_shared<StderrLogSink>()};
    return sinks;
}
}  // namespace

const char* LogTypeName(LogType type) {
    switch (type) {
        case LogType::Info:
            return "info";
        case LogType::Warning:
            return "warning";
        case LogType::Error:
            return "error";
        case LogType::Exception:
            return "exception";
    }
    return "?";
}

void StderrLogSink::Write(LogType type, std::string_view message) {
    if (type == LogType::Info) {
        // The explicit length is needed because a string_view need not end in a null character.
        std::fprintf(stderr, "%.*s\n", static_cast<int>(message.size()), message.data());
    } else {
        std::fprintf(stderr, "[%s] %.*s\n", LogTypeName(type), static_cast<int>(message.size()),
                     message.data());
    }
}

// Append mode keeps what the file already holds. If opening fails the handle stays null, and Write
// then drops its lines.
FileLogSink::FileLogSink(const std::string& path) : _file(std::fopen(path.c_str(), "a")) {}
FileLogSink::~FileLogSink() {
    if (_file) std::fclose(_file);
}
void FileLogSink::Write(LogType type, std::string_view message) {
    if (!_file) return;
    std::fprintf(_file, "[%s] %.*s\n", LogTypeName(type), static_cast<int>(message.size()), message.data());
    std::fflush(_file);
}

void CaptureLogSink::Write(LogType type, std::string_view message) {
    std::lock_guard lock(_mutex);
    _entries.push_back({type, std::string(message)});
}
std::vector<CaptureLogSink::Entry> CaptureLogSink::Entries() const {
    std::lock_guard lock(_mutex);
    // The copy is made under the lock, so the caller can walk it while other threads go on
    // logging.
    return _entries;
}
bool CaptureLogSink::Contains(std::string_view text) const {
    std::lock_guard lock(_mutex);
    for (auto& e : _entries)
        if (e.message.find(text) != std::string::npos) return true;
    return false;
}
bool CaptureLogSink::Contains(LogType type, std::string_view text) const {
    std::lock_guard lock(_mutex);
    for (auto& e : _entries)
        if (e.type == type && e.message.find(text) != std::string::npos) return true;
    return false;
}
int CaptureLogSink::Count(LogType type) const {
    std::lock_guard lock(_mutex);
    int n = 0;
    for (auto& e : _entries) n += e.type == type;
    return n;
}
void CaptureLogSink::Clear() {
    std::lock_guard lock(_mutex);
    _entries.clear();
}

void Debug::Write(LogType type, std::string_view message) {
    std::lock_guard lock(SinkMutex());
    for (auto& s : Sinks()) s->Write(type, message);
}

// Rethrows the exception in flight to learn its type, so it must run while one is being handled: a
// bare throw without one ends the program. Context "Awake" and a what() of "boom" log "Awake:
// boom".
void Debug::LogCurrentException(std::string_view context) {
    std::string prefix = context.empty() ? std::string() : std::string(context) + ": ";
    try {
        throw;
    } catch (const std::exception& e) {
        Write(LogType::Exception, prefix + e.what());
    } catch (...) {
        Write(LogType::Exception, prefix + "unknown exception");
    }
}

void Debug::AddSink(std::shared_ptr<ILogSink> sink) {
    std::lock_guard lock(SinkMutex());
    Sinks().push_back(std::move(sink));
}
void Debug::RemoveSink(const std::shared_ptr<ILogSink>& sink) {
    std::lock_guard lock(SinkMutex());
    // Removes every entry holding this pointer, so a sink added twice goes entirely; an unknown
    // one changes nothing.
    std::erase(Sinks(), sink);
}
void Debug::SetSinks(std::vector<std::shared_ptr<ILogSink>> sinks) {
    std::lock_guard lock(SinkMutex());
    Sinks() = std::move(sinks);
}

}  // namespace engine
