// The sound definitions file.
#include "engine/audio/synth_config.h"

#include <fmt/format.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>

#include "engine/platform/atomic_file.h"
#include "engine/serial/json_parse.h"

namespace engine::audio {

namespace {

using Json = nlohmann::ordered_json;

// Carries only the part of the message about the field. FromJson catches it and puts the file and
// the entry in front.
struct BadEntry : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Reads the fields of one entry; every failure says which field and why.
class Reader {
public:
    // Only a reference is kept, so the entry must outlive the Reader. The check here lets the
    // other methods look up keys without testing the type again.
    explicit Reader(const Json& entry) : _entry(entry) {
        if (!entry.is_object()) throw BadEntry("must be an object");
    }

    void Only(std::initializer_list<const char*> keys) const {
        std::set<std::string> allowed(keys.begin(), keys.end());
        for (auto it = _entry.begin(); it != _entry.end(); ++it)
            if (!allowed.count(it.key())) throw BadEntry(fmt::format("unknown key \"{}\"", it.key()));
    }

    float Number(const char* key, float fallback, float lo, float hi) const {
        if (!_entry.contains(key)) return fallback;
        // Reading a missing key through a const object is undefined in this library, so the
        // contains test above has to come first.
        const Json& v = _entry[key];
        if (!v.is_number()) throw BadEntry(fmt::format("\"{}\" must be a number", key));
        double d = v.get<double>();
        // Written as a negation so that NaN is refused too. Both limits are allowed values.
        if (!(d >= lo && d <= hi))
            throw BadEntry(fmt::format("\"{}\" is {}, outside {}..{}", key, d, lo, hi));
        return static_cast<float>(d);
    }

    int Integer(const char* key, int fallback, int lo, int hi) const {
        if (!_entry.contains(key)) return fallback;
        const Json& v = _entry[key];
        // A number written with a fraction is refused, even 3.0.
        if (!v.is_number_integer()) throw BadEntry(fmt::format("\"{}\" must be a whole number", key));
        // Compared as long long before narrowing, so 3000000000 is reported as out of range
        // instead of wrapping into an int.
        auto i = v.get<long long>();
        if (i < lo || i > hi) throw BadEntry(fmt::format("\"{}\" is {}, outside {}..{}", key, i, lo, hi));
        return static_cast<int>(i);
    }

    Waveform Wave(const char* key, Waveform fallback) const {
        if (!_entry.contains(key)) return fallback;
        const Json& v = _entry[key];
        // Left unset here; ParseWaveform fills it whenever it returns true, and every other path
        // throws.
        Waveform w;
        if (!v.is_string() || !ParseWaveform(v.get<std::string>(), w))
            throw BadEntry(
                fmt::format("\"{}\" is {}; expected sine, square, triangle, saw or noise", key, v.dump()));
        return w;
    }

    std::vector<float> Semitones(const char* key) const {
        std::vector<float> out;
        if (!_entry.contains(key)) return out;
        const Json& v = _entry[key];
        if (!v.is_array()) throw BadEntry(fmt::format("\"{}\" must be an array of semitones", key));
        for (const Json& n : v) {
            // The type is tested first because get would throw the library's own exception on a
            // string, which FromJson does not catch. 48 semitones are four octaves, a factor of 16
            // in frequency.
            if (!n.is_number() || !(std::fabs(n.get<double>()) <= 48))
                throw BadEntry(
                    fmt::format("\"{}\" holds {}; expected semitones within -48..48", key, n.dump()));
            out.push_back(n.get<float>());
        }
        return out;
    }

    std::vector<float> Notes(const char* key) const {
        std::vector<float> out;
        if (!_entry.contains(key)) return out;
        const Json& v = _entry[key];
        if (!v.is_array()) throw BadEntry(fmt::format("\"{}\" must be an array of note names", key));
        for (const Json& n : v) {
            // Stays 0 for "-", which MusicSamples plays as a rest. For a note name the check below
            // also fills in the frequency.
            float hz = 0;
            if (!n.is_string() ||
                (n.get<std::string>() != "-" && !Synth::NoteFrequency(n.get<std::string>(), hz)))
                throw BadEntry(fmt::format(
                    "\"{}\" holds {}; expected a note such as \"C4\", \"F#3\" or \"-\"", key, n.dump()));
            out.push_back(hz);
        }
        return out;
    }

private:
    const Json& _entry;
};

ToneParams ReadTone(const Json& entry, int sampleRate) {
    Reader r(entry);
    r.Only({"wave", "frequency", "endFrequency", "duration", "attack", "decay", "sustain", "volume",
            "arpeggio", "seed"});
    // Starts from the defaults in ToneParams, so each key left out keeps its default, apart from
    // endFrequency.
    ToneParams p;
    p.wave = r.Wave("wave", p.wave);
    // Half the sample rate is the highest frequency the samples can represent: 22050 Hz at 44100.
    float nyquist = sampleRate / 2.0f;
    p.frequency = r.Number("frequency", p.frequency, 1, nyquist);
    // Falls back to the frequency just read, not to the default of 440, so a tone without this key
    // holds its pitch. The frequency must therefore be read first.
    p.endFrequency = r.Number("endFrequency", p.frequency, 1, nyquist);
    // Even the shortest tone at the lowest allowed rate has samples: 0.001 s at 8000 Hz makes 8.
    p.duration = r.Number("duration", p.duration, 0.001f, 30);
    // Attack and decay may be longer than the tone; Envelope shortens them to fit each note.
    p.attack = r.Number("attack", p.attack, 0, 30);
    p.decay = r.Number("decay", p.decay, 0, 30);
    p.sustain = r.Number("sustain", p.sustain, 0, 1);
    p.volume = r.Number("volume", p.volume, 0, 1);
    p.arpeggio = r.Semitones("arpeggio");
    p.seed = static_cast<uint32_t>(r.Integer("seed", 1, 0, 0x7fffffff));
    return p;
}

MusicParams ReadMusic(const Json& entry) {
    Reader r(entry);
    r.Only({"tempo", "stepsPerBeat", "melodyWave", "melodyVolume", "melody", "bassWave", "bassVolume",
            "bassSteps", "bass"});
    MusicParams p;
    p.tempo = r.Number("tempo", p.tempo, 20, 400);
    p.stepsPerBeat = r.Integer("stepsPerBeat", p.stepsPerBeat, 1, 16);
    p.melodyWave = r.Wave("melodyWave", p.melodyWave);
    p.melodyVolume = r.Number("melodyVolume", p.melodyVolume, 0, 1);
    p.melody = r.Notes("melody");
    p.bassWave = r.Wave("bassWave", p.bassWave);
    p.bassVolume = r.Number("bassVolume", p.bassVolume, 0, 1);
    p.bassSteps = r.Integer("bassSteps", p.bassSteps, 1, 64);
    p.bass = r.Notes("bass");
    if (p.melody.empty() && p.bass.empty()) throw BadEntry("has neither \"melody\" nor \"bass\" notes");
    // Checked last because the length depends on the tempo, the steps and both lines. At tempo 20
    // with one step per beat a step lasts 3 seconds, so 100 steps just pass and 101 do not.
    if (Synth::MusicLength(p) > 300) throw BadEntry("lasts longer than 300 seconds");
    return p;
}

}  // namespace

bool SynthConfig::FromJson(const Json& json, const std::string& source, SynthConfig& out,
                           std::string& error) {
    // Filled separately and moved to out only at the end, so a failed read leaves the caller's
    // settings as they were.
    SynthConfig config;
    std::string where;
    try {
        Reader top(json);
        top.Only({"sampleRate", "sounds", "music"});
        // Read before the sections because ReadTone limits frequencies by it. The order of the
        // keys in the file does not matter.
        config.sampleRate = top.Integer("sampleRate", config.sampleRate, 8000, 192000);
        // One set serves both sections, so a sound and a piece of music cannot share a name.
        std::set<std::string> names;
        // Runs read on each entry of one section; a missing section is simply empty. While an
        // entry is being read, where names it, so an exception thrown inside carries its place.
        auto section = [&](const char* key, auto&& read) {
            if (!json.contains(key)) return;
            if (!json[key].is_object())
                throw BadEntry(fmt::format("\"{}\" must be an object of named entries", key));
            for (auto it = json[key].begin(); it != json[key].end(); ++it) {
                where = fmt::format("{} \"{}\": ", key, it.key());
                if (!names.insert(it.key()).second) throw BadEntry("the name is used twice");
                read(it.key(), it.value());
            }
            where.clear();
        };
        // The JSON type keeps keys in the order they were written, so the entries land in file
        // order.
        section("sounds", [&](const std::string& name, const Json& v) {
            config.sounds.emplace_back(name, ReadTone(v, config.sampleRate));
        });
        section("music", [&](const std::string& name, const Json& v) {
            config.music.emplace_back(name, ReadMusic(v));
        });
    } catch (const BadEntry& e) {
        // A misspelt key gives, for example: a.json: sounds "Jump": unknown key "vol". For an
        // error outside the entries where is empty.
        error = fmt::format("{}: {}{}", source, where, e.what());
        return false;
    }
    out = std::move(config);
    return true;
}

bool SynthConfig::LoadFile(const std::string& path, SynthConfig& out, std::string& error) {
    std::string text, why;
    if (!platform::ReadWholeFile(path, text, why)) {
        error = fmt::format("{}: cannot be opened", path);
        return false;
    }
    Json json;
    if (!serial::TryParseJsonAs(text, path, json, error)) return false;
    // The path serves as the source name, so messages about entries begin with the file.
    return FromJson(json, path, out, error);
}

}  // namespace engine::audio
