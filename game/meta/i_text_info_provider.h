// Something that can describe itself in a line of text for a given context.
#pragma once

#include <any>
#include <string>

namespace game::meta {

class ITextInfoProvider {
public:
    virtual ~ITextInfoProvider() = default;
    virtual std::string GetInfo(const std::any& context) const = 0;
};

}  // namespace game::meta
