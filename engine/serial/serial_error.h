// Load and save failures of records, naming the file, the field path and the reason.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine::serial {

// The start of a piece of input echoed in an error or warning: at most maxBytes bytes (never half a UTF-8
// sequence), followed by "..." when cut, so a hostile file cannot fill the log with itself.
std::string Excerpt(std::string_view text, std::size_t maxBytes = 40);

class SerialError : public std::runtime_error {
public:
    // what() reads "source: path: reason"; an empty source or path is left out.
    SerialError(std::string source, std::string path, std::string reason);

    const std::string& Source() const { return _source; }
    const std::string& FieldPath() const { return _path; }
    const std::string& Reason() const { return _reason; }

private:
    std::string _source;
    std::string _path;
    std::string _reason;
};

// Where a reader or writer is: the file name and the field path, e.g. "_data[12]._content[0]".
class SerialContext {
public:
    explicit SerialContext(std::string source = {}) : _source(std::move(source)) {}

    const std::string& Source() const { return _source; }
    void PushKey(std::string_view key);
    void PushIndex(size_t index);
    void Pop() { _segments.pop_back(); }
    std::string Path() const;

    [[noreturn]] void Fail(std::string reason) const;
    // Something a reader repaired: kept as "source: path: reason" for whoever owns the context to report.
    void Warn(std::string reason);
    // A key of the object at the current path that no field reads. All of them together make one warning.
    void NoteUnknownKey(std::string_view key);
    std::size_t UnknownKeyCount() const { return _unknownKeys; }
    // The warnings in the order they arose, then one line on the unknown keys (their count and the first
    // few by path), when there were any.
    std::vector<std::string> Warnings() const;

private:
    std::string _source;
    std::vector<std::string> _segments;  // keys are stored with a leading '.', indexes as "[i]"
    std::vector<std::string> _warnings;
    std::size_t _unknownKeys = 0;
    std::vector<std::string> _firstUnknownKeys;
};

}  // namespace engine::serial
