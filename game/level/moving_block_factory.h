// Creates a moving block (full or, odd mode, half); one factory also stands in each cell of a block's path
// and blocks that cell while the block is near it or on its way there.
#pragma once

#include "game/level/base_content_factory.h"
#include "game/level/moving_block_data.h"
#include "game/level/moving_blocks/moving_block.h"

namespace game::level {

class MovingBlockFactory final : public BaseContentFactory<MovingBlock, MovingBlockData> {
public:
    // Closer than this (strictly) to a cell's centre, a block blocks that cell.
    static constexpr float kBlockDistance = 0.7f;

    MovingBlockFactory() : MovingBlockFactory(DefaultData()) {}
    explicit MovingBlockFactory(std::shared_ptr<MovingBlockData> data)
        : BaseContentFactory(std::move(data)) {}
    // A path cell's factory for an existing block.
    MovingBlockFactory(MovingBlock& block, CellBehaviour& cell);

    bool IsHalf() const { return _mode % 2 == 1; }
    int Mode() const { return _mode; }
    std::string PathCategory() const override { return "Specials"; }
    std::string PathObjectName() const override { return IsHalf() ? "HalfMovingBlock" : "MovingBlock"; }
    std::string ModeInfo() const override { return PathObjectName(); }
    bool IsRotate() const override { return IsHalf(); }
    void ChangeMode(int mode) override { _mode = mode; }
    bool IsBlock() const override;
    engine::tasks::Task<void> InitObject(LevelBehaviour& level, GridBehaviour& grid,
                                         CellBehaviour& cell) override;
    std::shared_ptr<BaseContentFactory<>> Copy() const override;

    template <class V>
    void Fields(V& v) {
        BaseContentFactory::Fields(v);
        v("_mode", _mode);
    }

private:
    int _mode = 0;
    engine::Ref<CellBehaviour> _cell;
};

}  // namespace game::level
