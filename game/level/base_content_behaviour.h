// The common base of every object placed in a grid cell, and its typed form holding the content record.
#pragma once

#include <memory>
#include <type_traits>

#include "engine/core/component.h"
#include "engine/tasks/task.h"
#include "game/level/i_content_data.h"

namespace game::level {

class LevelBehaviour;
class GridBehaviour;
class CellBehaviour;

template <class T = void>
class BaseContentBehaviour;

// Untyped base: BaseContentBehaviour<>.
template <>
class BaseContentBehaviour<void> : public engine::Component {
public:
    // Whether the content stops a sliding hero in its cell.
    virtual bool IsBlock() const { return false; }
    virtual void OnAwake() {}
    // One-time set-up after the whole grid exists.
    virtual engine::tasks::Task<void> Init(LevelBehaviour& level, GridBehaviour& grid, CellBehaviour& cell);
    // The content record as held, or null.
    virtual std::shared_ptr<IContentData> ContentData() const { return nullptr; }

    template <class TData>
    bool TryGetData(std::shared_ptr<TData>& data) const {
        data = std::dynamic_pointer_cast<TData>(ContentData());
        return data != nullptr;
    }

    void Awake() final { OnAwake(); }
};

template <class T>
class BaseContentBehaviour : public BaseContentBehaviour<void> {
    static_assert(std::is_base_of_v<IContentData, T>);

public:
    using DataType = T;
    const std::shared_ptr<T>& Data() const { return data; }
    // Keeps the very record given (no copy), then runs OnAssign.
    void Assign(std::shared_ptr<T> obstacleData) {
        data = std::move(obstacleData);
        OnAssign(data);
    }
    std::shared_ptr<IContentData> ContentData() const override { return data; }

protected:
    virtual void OnAssign(const std::shared_ptr<T>& /*obstacleData*/) {}
    std::shared_ptr<T> data;
};

}  // namespace game::level
