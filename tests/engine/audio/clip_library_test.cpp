// The sound definitions file: the shipped one synthesises completely; bad entries are named in the error.
#include "engine/audio/clip_library.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/audio/synth.h"
#include "engine/audio/synth_config.h"
#include "engine/core/application.h"
#include "support/engine_fixture.h"

using namespace engine;
using namespace engine::audio;

namespace {

// Follows sound definitions from JSON through SynthConfig to clips handed out by the ClipLibrary
// service. The shipped file is loaded twice, once as a plain config and once into the library, so
// that the library's contents can be checked against what the file defines. Other tests show that
// samples are rendered on demand, that a bad entry is reported by file, section, name and key, and
// that a file which fails to load leaves the library empty. The fixture adds nothing of its own to
// the engine test base.
class ClipLibraryTest : public testsupport::EngineTest {};

TEST_F(ClipLibraryTest, ShippedSoundsLoadAndEveryEntrySynthesises) {
    auto path = Application::AssetsPath() + "/Audio/Sounds.json";
    SynthConfig config;
    std::string error;
    ASSERT_TRUE(SynthConfig::LoadFile(path, config, error)) << error;
    auto& library = engine->Service<ClipLibrary>();
    ASSERT_TRUE(library.LoadSynthFile(path, error)) << error;
    // Sounds and music share one set of names, and a name used in both is an error, so the two
    // counts add up without overlap.
    EXPECT_EQ(library.Size(), config.sounds.size() + config.music.size());
    for (const char* name :
         {"ButtonClick", "WinLevel", "LoseLevel", "Coin", "MoveWhoosh", "MenuMusic", "GameMusic"})
        EXPECT_TRUE(library.Contains(name)) << name;
    for (const auto& name : library.Names()) {
        // Get makes the samples available, so this loop really renders the whole shipped file. The
        // peak must lie above 0.05, to catch inaudible settings, and at most at 1, the full scale
        // of float samples.
        auto clip = library.Get(name);
        ASSERT_TRUE(clip) << name;
        EXPECT_GT(clip->Samples(), 0u) << name;
        float peak = 0;
        for (float s : clip->FloatData()) peak = std::max(peak, std::fabs(s));
        EXPECT_GT(peak, 0.05f) << name << " is silent";
        EXPECT_LE(peak, 1.0f) << name;
    }
    EXPECT_EQ(library.Get("NoSuchSound"), nullptr);
}

TEST_F(ClipLibraryTest, ClipsAreSynthesisedOnFirstUseAsTheSynthMakesThem) {
    int renders = 0;
    // One channel at 100 Hz with 4 samples: the length, 4 / 100 = 0.04 s, follows from these
    // numbers alone. The callback counts its runs through a reference, so renders must outlive the
    // clip's use.
    auto clip = AudioClip::Deferred("lazy", 1, 100, 4, [&renders] {
        ++renders;
        return std::vector<float>{0.1f, 0.2f, 0.3f, 0.4f};
    });
    EXPECT_EQ(clip->Samples(), 4u);
    EXPECT_DOUBLE_EQ(clip->Length(), 0.04);
    EXPECT_EQ(renders, 0) << "knowing the length needs no samples";
    EXPECT_EQ(clip->FloatData().size(), 4u);
    EXPECT_EQ(clip->ToInt16().size(), 4u);
    // Both the float and the 16-bit data were read by now, yet the callback ran once: the
    // conversion works from the samples already rendered.
    EXPECT_EQ(renders, 1);

    auto path = Application::AssetsPath() + "/Audio/Sounds.json";
    SynthConfig config;
    std::string error;
    ASSERT_TRUE(SynthConfig::LoadFile(path, config, error)) << error;
    auto& library = engine->Service<ClipLibrary>();
    ASSERT_TRUE(library.LoadSynthFile(path, error)) << error;
    for (const auto& [name, tone] : config.sounds) {
        SCOPED_TRACE(name);
        // Exact comparison of floats is sound here because the synth gives identical samples for
        // identical parameters. The config's sample rate has to be passed along, as it decides the
        // number of samples.
        EXPECT_EQ(library.Get(name)->FloatData(), Synth::Tone(name, tone, config.sampleRate)->FloatData());
    }
}

TEST_F(ClipLibraryTest, BadEntriesAreNamedInTheError) {
    struct Case {
        const char* json;
        const char* expected;
    } cases[] = {
        {R"([])", "Sounds.json: must be an object"},
        {R"({"sound": {}})", "Sounds.json: unknown key \"sound\""},
        {R"({"sampleRate": 100})", "Sounds.json: \"sampleRate\" is 100, outside 8000..192000"},
        {R"({"sounds": []})", "Sounds.json: \"sounds\" must be an object of named entries"},
        {R"({"sounds": {"Coin": {"wave": "sqare"}}})",
         "Sounds.json: sounds \"Coin\": \"wave\" is \"sqare\"; expected sine, square, triangle, saw or "
         "noise"},
        {R"({"sounds": {"Coin": {"duration": -1}}})",
         "Sounds.json: sounds \"Coin\": \"duration\" is -1, outside"},
        {R"({"sounds": {"Coin": {"frequency": "high"}}})", "sounds \"Coin\": \"frequency\" must be a number"},
        {R"({"sounds": {"Coin": {"volume": 2}}})", "sounds \"Coin\": \"volume\" is 2, outside 0..1"},
        {R"({"sounds": {"Coin": {"arpeggio": [0, "x"]}}})", "sounds \"Coin\": \"arpeggio\" holds \"x\""},
        {R"({"sounds": {"Coin": {"freqency": 440}}})", "sounds \"Coin\": unknown key \"freqency\""},
        {R"({"sounds": {"Coin": 5}})", "sounds \"Coin\": must be an object"},
        {R"({"sounds": {"Coin": {}}, "music": {"Coin": {"melody": ["A4"]}}})",
         "music \"Coin\": the name is used twice"},
        {R"({"music": {"Theme": {"melody": ["A4", "Z9"]}}})",
         "music \"Theme\": \"melody\" holds \"Z9\"; expected a note"},
        {R"({"music": {"Theme": {}}})", "music \"Theme\": has neither \"melody\" nor \"bass\" notes"},
        {R"({"music": {"Theme": {"bass": ["A2"], "stepsPerBeat": 1.5}}})",
         "music \"Theme\": \"stepsPerBeat\" must be a whole number"},
    };
    // Config and error are fresh for each case, so no text from an earlier failure can satisfy a
    // later search. The expected texts are substrings; several leave out the file name or the end
    // of the message. An empty sound object is valid, which is why the duplicate-name case can use
    // one and still fail on the name.
    for (auto c : cases) {
        SynthConfig config;
        std::string error;
        EXPECT_FALSE(
            SynthConfig::FromJson(nlohmann::ordered_json::parse(c.json), "Sounds.json", config, error))
            << c.json;
        EXPECT_NE(error.find(c.expected), std::string::npos) << "got: " << error;
    }
}

TEST_F(ClipLibraryTest, UnreadableFilesAddNothing) {
    auto& library = engine->Service<ClipLibrary>();
    std::string error;
    EXPECT_FALSE(library.LoadSynthFile(dataDir.File("missing.json"), error));
    EXPECT_NE(error.find("missing.json: cannot be opened"), std::string::npos) << error;

    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before LoadSynthFile opens it.
    std::ofstream(dataDir.File("broken.json")) << R"({"sounds": {"A": {}, "B": {"wave": 1}}})";
    EXPECT_FALSE(library.LoadSynthFile(dataDir.File("broken.json"), error));
    EXPECT_NE(error.find("broken.json: sounds \"B\""), std::string::npos) << error;
    // Entry A is valid and comes before the bad B, so a size of zero proves that a file is taken
    // whole or not at all.
    EXPECT_EQ(library.Size(), 0u);

    // Cut off inside an object: this fails in the JSON parser, before any entry is looked at, and
    // so the message gives a line instead of an entry name.
    std::ofstream(dataDir.File("truncated.json")) << R"({"sounds": {)";
    EXPECT_FALSE(library.LoadSynthFile(dataDir.File("truncated.json"), error));
    EXPECT_NE(error.find("truncated.json: invalid JSON at line 1"), std::string::npos) << error;
}

}  // namespace
