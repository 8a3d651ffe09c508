// Level assets to and from JSON text and files.
#include "game/level/level_data_asset.h"

#include <fstream>
#include <sstream>

#include "game/level/grid_behaviour.h"
#include "game/level/level_types.h"

namespace game::level {

void LevelDataAsset::FillData(const GridBehaviour& grid) {
    _data.clear();
    for (CellBehaviour* cell : grid) {
        if (!cell || cell->Content().empty()) continue;
        _data.emplace_back(cell->Rect().Min(), cell->CopyContent());
    }
}

Json LevelDataAsset::ToJson() const {
    LevelTypes::Require();
    return engine::serial::ToJsonValue(*this);
}

LevelDataAsset LevelDataAsset::FromJson(const Json& json, const std::string& sourceName) {
    LevelTypes::Require();
    LevelDataAsset asset;
    try {
        if (!json.is_object() || !json.contains("_data"))
            throw LevelFormatError(sourceName + ": expected an object with \"_data\"");
        engine::serial::FromJsonValue(json, asset, sourceName);
    } catch (const engine::serial::SerialError& e) {
        throw LevelFormatError(e.what());
    }
    return asset;
}

LevelDataAsset LevelDataAsset::Parse(const std::string& text, const std::string& sourceName) {
    Json json = Json::parse(text, nullptr, false);
    if (json.is_discarded()) throw LevelFormatError(sourceName + ": not valid JSON");
    return FromJson(json, sourceName);
}

LevelDataAsset LevelDataAsset::LoadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw LevelFormatError(path + ": cannot be read");
    std::stringstream ss;
    ss << in.rdbuf();
    return Parse(ss.str(), path);
}

void LevelDataAsset::SaveFile(const std::string& path) const {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) throw LevelFormatError(path + ": cannot be written");
    out << ToJson().dump(1, '\t') << "\n";
    if (!out) throw LevelFormatError(path + ": write failed");
}

}  // namespace game::level
