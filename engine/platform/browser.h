// Opening web pages (the privacy policy) in the system's browser through the platform backend.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/engine.h"

namespace engine::platform {

class Browser final : public EngineService {
public:
    static Browser& Current();

    // Hands an absolute http or https address to the platform (SDL_OpenURL on the desktop: no shell
    // takes part). Anything else, or an address with spaces, quotes, control characters or longer than
    // 2,000 characters, is refused with an error line. False when refused or when the platform could
    // not open it (logged with its reason).
    static bool OpenURL(const std::string& url);
    static bool IsWebAddress(std::string_view url);

    // The addresses handed to the platform, in order.
    const std::vector<std::string>& Opened() const { return _opened; }

private:
    std::vector<std::string> _opened;
};

}  // namespace engine::platform
