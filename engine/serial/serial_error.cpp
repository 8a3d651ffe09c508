// Error texts of record loading and saving.
#include "engine/serial/serial_error.h"

#include <fmt/format.h>

namespace engine::serial {

namespace {
// Further unknown keys are still counted, but only shown as a closing ", ...".
constexpr std::size_t kUnknownKeysNamed = 3;
}  // namespace

// The "..." comes on top of maxBytes, so text just over the limit can come back longer than it
// went in; DescribeParseError compares sizes for that reason.
std::string Excerpt(std::string_view text, std::size_t maxBytes) {
    if (text.size() <= maxBytes) return std::string(text);
    // text[end] is the first byte left out, in range because text is longer than maxBytes. Cutting
    // "aé" (61 C3 A9) at 2 finds A9 there, steps back to 1 and gives "a...".
    std::size_t end = maxBytes;
    // Back off continuation bytes so that a multi-byte character is kept whole or left out.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return std::string(text.substr(0, end)) + "...";
}

namespace {
// An empty source or path drops out together with its ": ".
std::string Compose(const std::string& source, const std::string& path, const std::string& reason) {
    std::string out;
    if (!source.empty()) out += source + ": ";
    if (!path.empty()) out += path + ": ";
    return out + reason;
}
}  // namespace

// The base is initialised before the members, so Compose reads the strings before they are moved
// from.
SerialError::SerialError(std::string source, std::string path, std::string reason)
    : std::runtime_error(Compose(source, path, reason)),
      _source(std::move(source)),
      _path(std::move(path)),
      _reason(std::move(reason)) {}

// Segments are built by appending: `"." + std::string(...)` trips a false -Wrestrict in optimised builds.
void SerialContext::PushKey(std::string_view key) {
    std::string segment;
    segment.reserve(key.size() + 1);
    segment += '.';
    segment += key;
    _segments.push_back(std::move(segment));
}

void SerialContext::PushIndex(size_t index) {
    std::string segment(1, '[');
    segment += std::to_string(index);
    segment += ']';
    _segments.push_back(std::move(segment));
}

// Segments carry their own punctuation: ".a", "[3]", ".b" join to "a[3].b", with only the leading
// dot removed.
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

void SerialContext::NoteUnknownKey(std::string_view key) {
    // Counts before returning, so the fourth key raises the total without being stored.
    if (_unknownKeys++ >= kUnknownKeysNamed) return;
    std::string path = Path();
    _firstUnknownKeys.push_back((path.empty() ? "" : path + ".") + Excerpt(key));
}

std::vector<std::string> SerialContext::Warnings() const {
    // Works on a copy, so repeated calls don't pile up summaries.
    std::vector<std::string> out = _warnings;
    if (_unknownKeys == 0) return out;
    std::string named = fmt::format("{}", fmt::join(_firstUnknownKeys, ", "));
    if (_unknownKeys > _firstUnknownKeys.size()) named += ", ...";
    out.push_back(Compose(_source, {},
                          _unknownKeys == 1
                              ? "ignored an unknown key: " + named
                              : fmt::format("ignored {} unknown keys: {}", _unknownKeys, named)));
    return out;
}

}  // namespace engine::serial
