// Context arguments of text requests.
#include "game/meta/info_arg_parsing.h"

#include <algorithm>
#include <optional>
#include <string>

namespace game::meta {

namespace {

// Compares text held in a std::any with given words, folding only the ASCII letters. TextOf
// unwraps the accepted types without copying, so its view must not outlive the argument; any other
// type gives nullopt, which matches nothing, not even an empty word.
std::optional<std::string_view> TextOf(const std::any& arg) {
    if (auto* s = std::any_cast<std::string>(&arg)) return std::string_view(*s);
    if (auto* v = std::any_cast<std::string_view>(&arg)) return *v;
    // A null pointer counts as no text, since a string_view cannot be built from it.
    if (auto* c = std::any_cast<const char*>(&arg); c && *c) return std::string_view(*c);
    return std::nullopt;
}

char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

bool InfoArgParsing::IsString(const std::any& arg, std::string_view value) {
    auto text = TextOf(arg);
    // Both ends are passed, so lengths must agree too: "Gol" does not match "Gold".
    return text && std::equal(text->begin(), text->end(), value.begin(), value.end(),
                              [](char a, char b) { return Lower(a) == Lower(b); });
}

bool InfoArgParsing::IsString(const std::any& arg, std::initializer_list<std::string_view> values) {
    return std::any_of(values.begin(), values.end(), [&](std::string_view v) { return IsString(arg, v); });
}

}  // namespace game::meta
