// The closed set of factory and content-record types a level asset may name, and their names.
#pragma once

#include <memory>
#include <string>

#include "game/level/base_content_factory.h"
#include "game/level/i_content_data.h"

namespace game::level {

class LevelTypes {
public:
    // Registers every factory and record type (GameSetup::Install does, once per process; again is harmless).
    static void RegisterAll();
    // Throws std::logic_error unless RegisterAll has run: reading or writing a level before the game is
    // installed is a programmer's error, not bad data.
    static void Require();
    // The registered name of a factory's or record's concrete type (empty when unregistered).
    static std::string NameOf(const BaseContentFactory<>& factory);
    static std::string NameOf(const IContentData& data);
    // A new factory of the named type with a default record, or null.
    static std::shared_ptr<BaseContentFactory<>> MakeFactory(const std::string& name);
};

}  // namespace game::level
