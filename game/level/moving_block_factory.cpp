// Blocking by distance, and copying with the variant taken from the created object.
#include "game/level/moving_block_factory.h"

#include "game/level/cell_behaviour.h"

namespace game::level {

// Ties a moving block to a cell it can obstruct. This constructor takes an existing block, with
// its record or a default one, while InitObject remembers the cell for a factory that creates its
// block; IsBlock answers false until both are there.
MovingBlockFactory::MovingBlockFactory(MovingBlock& block, CellBehaviour& cell)
    : BaseContentFactory(block.Data() ? block.Data() : DefaultData()) {
    _item = &block;
    currentObj = &block;
    _cell = &cell;
}

bool MovingBlockFactory::IsBlock() const {
    CellBehaviour* cell = _cell.Get();
    MovingBlock* block = Item();
    if (!cell || !block) return false;
    // The distance test is strict: a block 0.6 away blocks, one at exactly 0.7 only if WillPass
    // says so.
    return engine::Vector3::Distance(cell->Position(), block->Position()) < kBlockDistance ||
           block->WillPass(cell->Position());
}

engine::tasks::Task<void> MovingBlockFactory::InitObject(LevelBehaviour& level, GridBehaviour& grid,
                                                         CellBehaviour& cell) {
    _cell = &cell;
    return BaseContentFactory<>::InitObject(level, grid, cell);
}

std::shared_ptr<BaseContentFactory<>> MovingBlockFactory::Copy() const {
    auto f = CopyAs<MovingBlockFactory>();
    BaseContentBehaviour<>* obj = CurrentObject();
    f->_mode = (!obj || obj->GetGameObject().Name() == "MovingBlock") ? 0 : 1;
    return f;
}

}  // namespace game::level
