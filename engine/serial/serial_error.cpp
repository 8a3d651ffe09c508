// Error texts of record loading and saving.
#include "engine/serial/serial_error.h"

namespace engine::serial {

namespace {
std::string Compose(const std::string& source, const std::string& path, const std::string& reason) {
    std::string out;
    if (!source.empty()) out += source + ": ";
    if (!path.empty()) out += path + ": ";
    return out + reason;
}
}  // namespace

SerialError::SerialError(std::string source, std::string path, std::string reason)
    : std::runtime_error(Compose(source, path, reason)),
      _source(std::move(source)),
      _path(std::move(path)),
      _reason(std::move(reason)) {}

void SerialContext::PushKey(std::string_view key) {
    _segments.push_back("." + std::string(key));
}

void SerialContext::PushIndex(size_t index) {
    _segments.push_back("[" + std::to_string(index) + "]");
}

std::string SerialContext::Path() const {
    std::string out;
    for (auto& s : _segments) out += s;
    if (!out.empty() && out.front() == '.') out.erase(0, 1);
    return out;
}

void SerialContext::Fail(std::string reason) const {
    throw SerialError(_source, Path(), std::move(reason));
}

void SerialContext::Warn(std::string reason) {
    _warnings.push_back(Compose(_source, Path(), reason));
}

}  // namespace engine::serial
