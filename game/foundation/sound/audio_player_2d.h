// The one player of interface sounds: a fixed pool of audio sources kept across scene loads.
#pragma once

#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/foundation/sound/sounds_library.h"

namespace game::foundation {

// The last one created is the instance; its library becomes the shared Library().
class AudioPlayer2D : public engine::Component {
public:
    void Awake() override;

    const std::shared_ptr<SoundsLibrary>& GetLibrary() const { return _library; }
    void SetLibrary(std::shared_ptr<SoundsLibrary> library);
    const std::vector<engine::Ref<engine::audio::AudioSource>>& Pool() const { return _pool; }
    void SetPool(std::vector<engine::Ref<engine::audio::AudioSource>> pool) { _pool = std::move(pool); }

    // Plays the clip on the first idle source of the instance's pool, or, when all play, restarts the
    // first one with it. A null clip, no instance or an empty pool plays nothing.
    static void Play(const engine::audio::AudioClipPtr& clip);
    static AudioPlayer2D* Instance() { return _instance.Get(); }
    static const std::shared_ptr<SoundsLibrary>& Library() { return _sharedLibrary; }

private:
    std::shared_ptr<SoundsLibrary> _library;
    std::vector<engine::Ref<engine::audio::AudioSource>> _pool;

    static engine::Ref<AudioPlayer2D> _instance;
    static std::shared_ptr<SoundsLibrary> _sharedLibrary;
};

}  // namespace game::foundation
