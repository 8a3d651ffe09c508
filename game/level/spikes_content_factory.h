// Creates static spikes, full or (odd mode) half.
#pragma once

#include "game/level/base_content_factory.h"
#include "game/level/empty_content_data.h"
#include "game/level/spikes/spikes_obstacle.h"

namespace game::level {

// Picks full or half spikes from one integer mode. The parity of the mode decides the object name,
// the mode info and whether the content may be rotated, so these answers cannot disagree.
// ChangeMode stores the number as given, and Fields passes it to a visitor after the base's own
// fields.
class SpikesContentFactory final : public BaseContentFactory<SpikesObstacle, EmptyContentData> {
public:
    SpikesContentFactory() : SpikesContentFactory(EmptyContentData::Instance()) {}
    explicit SpikesContentFactory(std::shared_ptr<EmptyContentData> data)
        : BaseContentFactory(std::move(data)) {}

    // Only a remainder of exactly 1 is odd, so a negative mode is always the full variant.
    bool IsHalf() const { return _mode % 2 == 1; }
    int Mode() const { return _mode; }
    std::string PathCategory() const override { return "Traps"; }
    std::string PathObjectName() const override { return IsHalf() ? "HalfSpikesBlock" : "Spikes"; }
    std::string ModeInfo() const override { return PathObjectName(); }
    bool IsRotate() const override { return IsHalf(); }
    void ChangeMode(int mode) override { _mode = mode; }
    std::shared_ptr<BaseContentFactory<>> Copy() const override {
        auto f = std::make_shared<SpikesContentFactory>(EmptyContentData::Instance());
        f->SetRotation(rotation);
        BaseContentBehaviour<>* obj = CurrentObject();
        // The copy's mode comes from the created object's name, not from _mode. No object or the
        // name "Spikes" gives 0 and another name gives 1, so a copy holds 0 or 1 even when this
        // mode is 3.
        f->_mode = (!obj || obj->GetGameObject().Name() == "Spikes") ? 0 : 1;
        return f;
    }
    template <class V>
    void Fields(V& v) {
        BaseContentFactory::Fields(v);
        v("_mode", _mode);
    }

private:
    int _mode = 0;
};

}  // namespace game::level
