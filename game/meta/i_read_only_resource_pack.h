// A resource kind with its count, seen without the right to change it.
#pragma once

#include "game/meta/resource_template.h"

namespace game::meta {

class IReadOnlyResourcePack {
public:
    virtual ~IReadOnlyResourcePack() = default;
    virtual const ResourceTemplate& Resource() const = 0;
    virtual int Count() const = 0;
};

}  // namespace game::meta
