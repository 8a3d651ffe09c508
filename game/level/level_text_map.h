// The readable text form of a level used for authoring: a character map of the used rows plus lines for
// what a character cannot say, converted to and from level assets.
//
//   # a comment
//   origin 2 1            column and row of the map's lower-left character (default 0 0)
//   map
//   #######               the top line is the highest row; one character per cell, '.' or ' ' empty
//   #P..*F#
//   #######
//   end
//   at 3 2 rotation=90 _data.StartScores=3     fields of the cell's first content, by field path
//   also 4 2 $ _data._pack._count=5            one more content in a cell, with its fields
//   pair 1 2                                   portals '1' and '2' lead to each other
#pragma once

#include <map>
#include <memory>
#include <string>

#include "game/level/base_content_factory.h"
#include "game/level/level_data_asset.h"

namespace game::level {

class LevelTextMap {
public:
    // The character of each content kind (by factory type name and variant) and back.
    struct Kind {
        char symbol;
        const char* factory;
        const char* doc;
    };
    static const std::vector<Kind>& Kinds();
    // The factory a character stands for, with that character's default record; null for an unknown one.
    static std::shared_ptr<BaseContentFactory<>> MakeFactory(char symbol);
    // The character that shows a factory, or '?'.
    static char SymbolOf(const BaseContentFactory<>& factory);

    // Throws LevelFormatError naming the source and line.
    static LevelDataAsset Parse(const std::string& text, const std::string& sourceName);
    static std::string Render(const LevelDataAsset& asset, const std::string& title = "");
};

}  // namespace game::level
