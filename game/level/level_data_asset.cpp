// Level assets to and from JSON text and files.
#include "game/level/level_data_asset.h"

#include <fmt/format.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include "game/level/finish_content_factory.h"
#include "game/level/grid_behaviour.h"
#include "game/level/level_types.h"
#include "game/level/player_content_factory.h"

namespace game::level {

namespace {

// Whether records [from, to) hold a factory of the kind.
template <class Kind>
bool Holds(const std::vector<LevelDataAsset::DataPair>& data, std::size_t from, std::size_t to) {
    // The cast looks at the dynamic type, so a subclass of Kind counts too, and an empty factory
    // pointer casts to null and is passed over. An empty range gives false.
    for (std::size_t i = from; i < to; ++i)
        for (const auto& f : data[i].Content())
            if (dynamic_cast<const Kind*>(f.get())) return true;
    return false;
}

}  // namespace

// Replaces the old records but leaves _warnings as it was. The grid's iteration order becomes the
// record order, which is the order Placed expects.
void LevelDataAsset::FillData(const GridBehaviour& grid) {
    _data.clear();
    for (CellBehaviour* cell : grid) {
        if (!cell || cell->Content().empty()) continue;
        _data.emplace_back(cell->Rect().Min(), cell->CopyContent());
    }
}

Json LevelDataAsset::ToJson() const {
    // Comes before any serial work here, in Read and in ParsePlain; a new entry point should keep
    // that order.
    LevelTypes::Require();
    return engine::serial::ToJsonValue(*this);
}

// Goes on while the cell indexes strictly rise, so placed is both the number of records kept and
// the index of the first one refused. On a grid 64 wide, cells (3, 0), (1, 1), (5, 0) give 3, 65,
// 5: placed is 2 and stop is "out of grid order".
LevelDataAsset::Placement LevelDataAsset::Placed() const {
    Placement out;
    long last = -1;  // enumeration index of the cell of the last placed record
    for (; out.placed < _data.size(); ++out.placed) {
        const engine::Vector2 p = _data[out.placed].Position();
        const float x = std::round(p.x), y = std::round(p.y);
        // A position of 2.5 rounds to 3 and so fails the equality. NaN fails the comparisons. The
        // range test also keeps the casts to long below well defined.
        const bool onGrid = x >= 0 && y >= 0 && x < static_cast<float>(GridBehaviour::SIZE.x) &&
                            y < static_cast<float>(GridBehaviour::SIZE.y) && engine::Vector2(x, y) == p;
        if (!onGrid) {
            out.stop = "off the grid";
            break;
        }
        const long index = static_cast<long>(y) * GridBehaviour::SIZE.x + static_cast<long>(x);
        if (index <= last) {
            out.stop = index == last ? "a second record of its cell" : "out of grid order";
            break;
        }
        last = index;
    }
    return out;
}

// Searches the placed and the dropped records separately, so the text can tell a lost hero from an
// absent one. With a placed hero and a dropped finish it reads "the level has no finish among the
// placed records".
std::string LevelDataAsset::PlayProblem() const {
    const std::size_t placed = Placed().placed;
    std::vector<std::string> missing;
    auto need = [&](bool inPlaced, bool inDropped, const char* what) {
        if (!inPlaced)
            missing.push_back(fmt::format("no {}{}", what, inDropped ? " among the placed records" : ""));
    };
    need(Holds<PlayerContentFactory>(_data, 0, placed),
         Holds<PlayerContentFactory>(_data, placed, _data.size()), "hero");
    need(Holds<FinishContentFactory>(_data, 0, placed),
         Holds<FinishContentFactory>(_data, placed, _data.size()), "finish");
    return missing.empty() ? std::string() : fmt::format("the level has {}", fmt::join(missing, " and "));
}

LevelDataAsset LevelDataAsset::FromJson(const Json& json, const std::string& sourceName) {
    engine::serial::SerialContext ctx(sourceName);
    return Read(json, ctx);
}

// Turns a SerialError into LevelFormatError, so callers of the JSON path have one error type to
// catch.
LevelDataAsset LevelDataAsset::Read(const Json& json, engine::serial::SerialContext& ctx) {
    LevelTypes::Require();
    LevelDataAsset asset;
    try {
        if (!json.is_object() || !json.contains("_data"))
            throw LevelFormatError(ctx.Source() + ": expected an object with \"_data\"");
        engine::serial::ReadInPlace(json, asset, ctx);
    } catch (const engine::serial::SerialError& e) {
        throw LevelFormatError(e.what());
    }
    // This assignment overwrites the list, so it must come before WarnUnplaced appends to it.
    asset._warnings = ctx.Warnings();
    asset.WarnUnplaced(ctx.Source());
    return asset;
}

void LevelDataAsset::WarnUnplaced(const std::string& sourceName) {
    // With 10 records and placed at 3, the text names record 3, the 6 after it, and 7 of 10
    // dropped.
    if (const Placement p = Placed(); p.placed < _data.size()) {
        const engine::Vector2 at = _data[p.placed].Position();
        _warnings.push_back(fmt::format(
            "{}: record {} at ({:.12g}, {:.12g}) is {}, so it and the {} record(s) after it are not placed "
            "({} "
            "of {} "
            "dropped)",
            sourceName, p.placed, static_cast<double>(at.x), static_cast<double>(at.y), p.stop,
            _data.size() - p.placed - 1, _data.size() - p.placed, _data.size()));
    }
}

std::optional<LevelDataAsset> LevelDataAsset::ParsePlain(std::string_view text,
                                                         const std::string& sourceName) {
    LevelTypes::Require();
    LevelDataAsset asset;
    // No records may be a missing "_data", which the document path refuses.
    if (!engine::serial::TryReadPlain(text, asset, sourceName) || asset._data.empty()) return std::nullopt;
    asset.WarnUnplaced(sourceName);
    return asset;
}

// When the plain read gives nothing, its partial asset is gone and the text is parsed again from
// the start. One context serves both ParseJson and Read, so warnings from both steps reach the
// asset.
LevelDataAsset LevelDataAsset::Parse(const std::string& text, const std::string& sourceName) {
    if (std::optional<LevelDataAsset> plain = ParsePlain(text, sourceName)) return std::move(*plain);
    engine::serial::SerialContext ctx(sourceName);
    Json json;
    try {
        json = engine::serial::ParseJson(text, ctx);
    } catch (const engine::serial::SerialError& e) {
        throw LevelFormatError(e.what());
    }
    return Read(json, ctx);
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
    // File streams do not throw by default, so failure has to be read from their state.
    if (!out) throw LevelFormatError(path + ": cannot be written");
    out << ToJson().dump(1, '\t') << "\n";
    if (!out) throw LevelFormatError(path + ": write failed");
}

}  // namespace game::level
