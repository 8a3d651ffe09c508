// A level's content: for each cell that holds anything, its corner and its ordered content factories.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "game/level/base_content_factory.h"
#include "game/level/level_format_error.h"

namespace game::level {

class GridBehaviour;

class LevelDataAsset {
public:
    class DataPair {
    public:
        DataPair() = default;
        DataPair(engine::Vector2 position, std::vector<std::shared_ptr<BaseContentFactory<>>> content)
            : _position(position), _content(std::move(content)) {}
        engine::Vector2 Position() const { return _position; }
        const std::vector<std::shared_ptr<BaseContentFactory<>>>& Content() const { return _content; }

        template <class V>
        void Fields(V& v) {
            v("_position", _position);
            v("_content", _content);
        }

    private:
        engine::Vector2 _position;
        std::vector<std::shared_ptr<BaseContentFactory<>>> _content;
    };

    LevelDataAsset() = default;
    explicit LevelDataAsset(std::vector<DataPair> data) : _data(std::move(data)) {}

    const std::vector<DataPair>& Data() const { return _data; }

    // The records a level build places. Records are matched to cells in the grid's enumeration order, so
    // the first record that matches no later cell ends the placement: it and every record after it are
    // dropped. `stop` says why that record matches none ("off the grid", "out of grid order", "a second
    // record of its cell"); it is empty when every record is placed.
    struct Placement {
        std::size_t placed = 0;
        std::string stop;
    };
    Placement Placed() const;
    // Why the level cannot be played: no hero or no finish among the placed records. Empty when it can.
    std::string PlayProblem() const;
    // What reading the asset repaired or ignored, and the records it does not place; each line names the
    // source. Empty for an asset made in code.
    const std::vector<std::string>& Warnings() const { return _warnings; }
    // Authoring: one entry per non-empty cell, in enumeration order, with copies of its factories.
    void FillData(const GridBehaviour& grid);

    Json ToJson() const;
    // Throws LevelFormatError whose text begins with the source name. Records that are not placed, unknown
    // and repeated keys are no error: they are kept in Warnings().
    static LevelDataAsset FromJson(const Json& json, const std::string& sourceName);
    static LevelDataAsset Parse(const std::string& text, const std::string& sourceName);
    // The asset read straight from plain text (engine::serial::TryReadPlain), as Parse would read it;
    // nothing when the text needs Parse's document path, whose messages are then the ones reported.
    static std::optional<LevelDataAsset> ParsePlain(std::string_view text, const std::string& sourceName);
    static LevelDataAsset LoadFile(const std::string& path);
    void SaveFile(const std::string& path) const;

    template <class V>
    void Fields(V& v) {
        v("_data", _data);
    }

private:
    // Reads the document with the context of its parse, which already holds the parse's warnings.
    static LevelDataAsset Read(const Json& json, engine::serial::SerialContext& ctx);
    // Adds the warning on the records that are not placed, if any.
    void WarnUnplaced(const std::string& sourceName);

    std::vector<DataPair> _data;
    std::vector<std::string> _warnings;
};

}  // namespace game::level
