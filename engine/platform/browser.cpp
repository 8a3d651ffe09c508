// Checking a web address and handing it to the platform.
#include "engine/platform/browser.h"

#include <cctype>

#include "engine/core/log.h"
#include "engine/platform/input_system.h"

namespace engine::platform {

namespace {
constexpr size_t kMaxLength = 2000;

// Only s is lowered, so the prefix must be passed in lower case. The cast to unsigned char matters
// because tolower is undefined for negative values other than EOF.
bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}
}  // namespace

Browser& Browser::Current() {
    return Engine::Current().Service<Browser>();
}

bool Browser::IsWebAddress(std::string_view url) {
    if (url.size() > kMaxLength) return false;
    size_t rest;
    if (StartsWithNoCase(url, "https://"))
        rest = 8;
    else if (StartsWithNoCase(url, "http://"))
        rest = 7;
    else
        return false;
    // The size test comes first so that url[rest] is read only when a character follows the
    // scheme.
    if (url.size() == rest || url[rest] == '/') return false;  // no host
    for (char ch : url) {
        const auto c = static_cast<unsigned char>(ch);
        // Everything up to 0x20 covers the control characters and the space. Bytes above 0x7F
        // pass, so UTF-8 text is accepted.
        if (c <= 0x20 || c == 0x7F || c == '"' || c == '\'' || c == '\\' || c == '`' || c == '<' || c == '>')
            return false;
    }
    return true;
}

bool Browser::OpenURL(const std::string& url) {
    if (!IsWebAddress(url)) {
        Debug::LogErrorFormat("[URL]: Refused to open '{}': not an http or https address", url);
        return false;
    }
    // Recorded before the backend is asked, so an address it fails to open is still listed, while
    // a refused one is not.
    Current()._opened.push_back(url);
    std::string error;
    if (Engine::Current().Service<InputSystem>().Backend().OpenURL(url, error)) {
        Debug::LogFormat("[URL]: Opened {}", url);
        return true;
    }
    Debug::LogWarningFormat("[URL]: Cannot open {}: {}", url, error);
    return false;
}

}  // namespace engine::platform
