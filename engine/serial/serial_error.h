// Load and save failures of records, naming the file, the field path and the reason.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine::serial {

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
    const std::vector<std::string>& Warnings() const { return _warnings; }

private:
    std::string _source;
    std::vector<std::string> _segments;  // keys are stored with a leading '.', indexes as "[i]"
    std::vector<std::string> _warnings;
};

}  // namespace engine::serial
