// Debug log: info, warning, error and exception lines sent to pluggable sinks.
#pragma once

#include <fmt/format.h>

#include <exception>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogType { Info, Warning, Error, Exception };

const char* LogTypeName(LogType type);

class ILogSink {
public:
    virtual ~ILogSink() = default;
    virtual void Write(LogType type, std::string_view message) = 0;
};

// Writes every line to standard error.
class StderrLogSink final : public ILogSink {
public:
    void Write(LogType type, std::string_view message) override;
};

// Appends every line to a file, flushed per line so a crash keeps the tail.
class FileLogSink final : public ILogSink {
public:
    explicit FileLogSink(const std::string& path);
    ~FileLogSink() override;
    bool IsOpen() const { return _file != nullptr; }
    void Write(LogType type, std::string_view message) override;

private:
    std::FILE* _file = nullptr;
};

// Keeps the lines in memory; tests read them back.
class CaptureLogSink final : public ILogSink {
public:
    struct Entry {
        LogType type;
        std::string message;
    };
    void Write(LogType type, std::string_view message) override;
    std::vector<Entry> Entries() const;
    // True when some line of the given type (any type when omitted) contains the text.
    bool Contains(std::string_view text) const;
    bool Contains(LogType type, std::string_view text) const;
    int Count(LogType type) const;
    void Clear();

private:
    mutable std::mutex _mutex;
    std::vector<Entry> _entries;
};

// Static facade. Safe to call from any thread; sinks are called under one lock.
class Debug {
public:
    static void Log(std::string_view message) { Write(LogType::Info, message); }
    static void LogWarning(std::string_view message) { Write(LogType::Warning, message); }
    static void LogError(std::string_view message) { Write(LogType::Error, message); }
    static void LogException(const std::exception& e) { Write(LogType::Exception, e.what()); }
    static void LogException(std::string_view message) { Write(LogType::Exception, message); }
    // Logs the exception currently being handled (call from a catch block).
    static void LogCurrentException(std::string_view context = {});

    template <class... A>
    static void LogFormat(fmt::format_string<A...> f, A&&... args) {
        Write(LogType::Info, fmt::format(f, std::forward<A>(args)...));
    }
    template <class... A>
    static void LogWarningFormat(fmt::format_string<A...> f, A&&... args) {
        Write(LogType::Warning, fmt::format(f, std::forward<A>(args)...));
    }
    template <class... A>
    static void LogErrorFormat(fmt::format_string<A...> f, A&&... args) {
        Write(LogType::Error, fmt::format(f, std::forward<A>(args)...));
    }

    static void Write(LogType type, std::string_view message);
    static void AddSink(std::shared_ptr<ILogSink> sink);
    static void RemoveSink(const std::shared_ptr<ILogSink>& sink);
    // Replaces every sink (an empty list silences the log).
    static void SetSinks(std::vector<std::shared_ptr<ILogSink>> sinks);
};

}  // namespace engine
