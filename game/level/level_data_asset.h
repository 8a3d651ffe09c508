// A level's content: for each cell that holds anything, its corner and its ordered content factories.
#pragma once

#include <memory>
#include <string>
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
    // Authoring: one entry per non-empty cell, in enumeration order, with copies of its factories.
    void FillData(const GridBehaviour& grid);

    Json ToJson() const;
    // Throws LevelFormatError whose text begins with the source name.
    static LevelDataAsset FromJson(const Json& json, const std::string& sourceName);
    static LevelDataAsset Parse(const std::string& text, const std::string& sourceName);
    static LevelDataAsset LoadFile(const std::string& path);
    void SaveFile(const std::string& path) const;

    template <class V>
    void Fields(V& v) {
        v("_data", _data);
    }

private:
    std::vector<DataPair> _data;
};

}  // namespace game::level
