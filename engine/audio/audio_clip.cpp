// PCM sound data held in memory.
#include "engine/audio/audio_clip.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace engine::audio {

// Stores a clip's interleaved samples in the vector that matches its format, after the private
// constructor has checked their shape. The factories pass it a sample count, then move in the
// samples or a render function and return a pointer to const. A deferred clip knows its frame
// count and length at once, while Render fills _float on the first FloatData or ToInt16 call.
AudioClip::AudioClip(std::string name, int channels, int frequency, SampleFormat format, size_t totalSamples)
    : _name(std::move(name)), _channels(channels), _frequency(frequency), _format(format), _frames(0) {
    if (channels != 1 && channels != 2)
        throw std::invalid_argument(fmt::format("clip '{}': {} channels (1 or 2 expected)", _name, channels));
    if (frequency <= 0)
        throw std::invalid_argument(
            fmt::format("clip '{}': sample rate {} is not positive", _name, frequency));
    // The channel check has to come first, since zero channels would divide by zero here. In
    // stereo, 88200 samples make 44100 frames and 88201 throw.
    if (totalSamples % static_cast<size_t>(channels) != 0)
        throw std::invalid_argument(
            fmt::format("clip '{}': {} samples do not fill whole stereo frames", _name, totalSamples));
    _frames = totalSamples / static_cast<size_t>(channels);
}

std::shared_ptr<const AudioClip> AudioClip::FromFloat(std::string name, int channels, int frequency,
                                                      std::vector<float> samples) {
    std::shared_ptr<AudioClip> clip(
        new AudioClip(std::move(name), channels, frequency, SampleFormat::Float32, samples.size()));
    clip->_float = std::move(samples);
    return clip;
}

std::shared_ptr<const AudioClip> AudioClip::FromInt16(std::string name, int channels, int frequency,
                                                      std::vector<int16_t> samples) {
    std::shared_ptr<AudioClip> clip(
        new AudioClip(std::move(name), channels, frequency, SampleFormat::Int16, samples.size()));
    clip->_int16 = std::move(samples);
    return clip;
}

std::shared_ptr<const AudioClip> AudioClip::Deferred(std::string name, int channels, int frequency,
                                                     size_t frames,
                                                     std::function<std::vector<float>()> render) {
    // max keeps a negative channel count from wrapping to a huge size_t; the constructor still
    // receives the raw count and rejects it.
    std::shared_ptr<AudioClip> clip(new AudioClip(std::move(name), channels, frequency, SampleFormat::Float32,
                                                  frames * static_cast<size_t>(std::max(channels, 1))));
    clip->_render = std::move(render);
    return clip;
}

void AudioClip::Render() const {
    if (!_render) return;
    // If _render throws, call_once leaves the flag unset, so the next use tries again.
    std::call_once(_rendered, [this] {
        std::vector<float> samples = _render();
        // Pads with zeros or cuts, so the data agrees with the frame count that Length() already
        // reports.
        samples.resize(_frames * static_cast<size_t>(_channels));
        _float = std::move(samples);
        _render = nullptr;
    });
}

std::vector<int16_t> AudioClip::ToInt16() const {
    if (_format == SampleFormat::Int16) return _int16;
    Render();
    std::vector<int16_t> out(_float.size());
    for (size_t i = 0; i < _float.size(); ++i) {
        float s = _float[i];
        if (!(s == s)) s = 0;  // NaN
        s = std::clamp(s, -1.0f, 1.0f);
        // 1.0 becomes 32767 and -1.0 becomes -32767, so a float clip never yields -32768.
        out[i] = static_cast<int16_t>(std::lrint(s * 32767.0f));
    }
    return out;
}

}  // namespace engine::audio
