// PCM sound data held in memory: mono or stereo, 16-bit or float samples, with a name and a rate.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine::audio {

enum class SampleFormat { Int16, Float32 };

// Immutable once made; shared by the sources that play it (AudioClipPtr).
class AudioClip {
public:
    // Interleaved samples; channels must be 1 or 2, frequency positive, and the sample count a whole
    // number of frames. Throws std::invalid_argument otherwise.
    static std::shared_ptr<const AudioClip> FromFloat(std::string name, int channels, int frequency,
                                                      std::vector<float> samples);
    static std::shared_ptr<const AudioClip> FromInt16(std::string name, int channels, int frequency,
                                                      std::vector<int16_t> samples);
    // A float clip of a known length whose samples are made by render on first use (a synthesised sound
    // costs nothing until something plays it). render must give channels x frames samples.
    static std::shared_ptr<const AudioClip> Deferred(std::string name, int channels, int frequency,
                                                     size_t frames,
                                                     std::function<std::vector<float>()> render);

    const std::string& Name() const { return _name; }
    int Channels() const { return _channels; }
    int Frequency() const { return _frequency; }
    SampleFormat Format() const { return _format; }
    // Frames (one sample per channel).
    size_t Samples() const { return _frames; }
    // Seconds at pitch 1.
    double Length() const { return static_cast<double>(_frames) / _frequency; }

    // Only the vector of the clip's own format holds data.
    const std::vector<float>& FloatData() const {
        Render();
        return _float;
    }
    const std::vector<int16_t>& Int16Data() const { return _int16; }
    // Samples converted to 16-bit (a copy for float clips), as most devices want them.
    std::vector<int16_t> ToInt16() const;

private:
    AudioClip(std::string name, int channels, int frequency, SampleFormat format, size_t totalSamples);
    void Render() const;

    std::string _name;
    int _channels;
    int _frequency;
    SampleFormat _format;
    size_t _frames;
    mutable std::vector<float> _float;
    std::vector<int16_t> _int16;
    mutable std::function<std::vector<float>()> _render;  // until the samples are made
    mutable std::once_flag _rendered;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace engine::audio
