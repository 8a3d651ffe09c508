// The look of a collectable: its body, hidden once collected; berries pick their variant, stars a shine.
#pragma once

#include <memory>
#include <stdexcept>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "game/foundation/sound/sound_entry.h"
#include "game/level/level_collectable_data.h"

namespace game::level {

class LevelCollectableView : public engine::Component {
public:
    virtual void Assign(const std::shared_ptr<LevelCollectableData>& record) { _data = record; }
    // A star gives a heavy tap; plays the sound of the record's kind; hides the body.
    virtual void OnCollected();
    void SetRenderer(engine::GameObject& body) { _renderer = &body; }
    void SetSounds(foundation::SoundEntry* onDefault, foundation::SoundEntry* onBerry,
                   foundation::SoundEntry* onStar) {
        _onCollectedDefaultSound = onDefault;
        _onCollectedBerrySound = onBerry;
        _onCollectedStarSound = onStar;
    }
    const std::shared_ptr<LevelCollectableData>& Data() const { return _data; }

protected:
    engine::Ref<engine::GameObject> _renderer;
    engine::Ref<foundation::SoundEntry> _onCollectedDefaultSound;
    engine::Ref<foundation::SoundEntry> _onCollectedBerrySound;
    engine::Ref<foundation::SoundEntry> _onCollectedStarSound;
    std::shared_ptr<LevelCollectableData> _data;
};

class BerryLevelCollectableView final : public LevelCollectableView {
public:
    struct Variant {
        BerryCollectableType Type = BerryCollectableType::Cherry;
        engine::Ref<engine::GameObject> Mesh;
    };
    void AddVariant(BerryCollectableType type, engine::GameObject& mesh) {
        _viewVariants.push_back({type, &mesh});
    }
    // Shows the variant of the record's berry kind; a kind without a variant is a template error.
    void Assign(const std::shared_ptr<LevelCollectableData>& record) override;
    // A berry adds a medium tap.
    void OnCollected() override;
    BerryCollectableType ShownVariant() const { return _shown; }

private:
    std::vector<Variant> _viewVariants;
    BerryCollectableType _shown = BerryCollectableType::None;
};

class StarCollectableView final : public LevelCollectableView {
public:
    void SetShine(engine::GameObject& shine) { _shine = &shine; }
    void OnCollected() override;

private:
    engine::Ref<engine::GameObject> _shine;
};

}  // namespace game::level
