// The fuzz targets' bodies, shared by the fuzz programs and the regression test.
#include "fuzz/fuzz_targets.h"

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/scripted_input.h"
#include "engine/serial/json.h"
#include "game/data/game_settings_saved_data.h"
#include "game/data/record_type.h"
#include "game/data/shop_data_storage.h"
#include "game/data/tutorial_data.h"
#include "game/data/user.h"
#include "game/game_setup.h"
#include "game/level/level_build.h"
#include "game/level/level_data_asset.h"
#include "game/level/level_text_map.h"
#include "game/level/level_types.h"
#include "game/level/portals/portals_registry.h"

namespace fuzz {

namespace {

// Feeds raw bytes to the game's readers and checks what they accept. Each target listed in Targets
// copies its input to a string; input that the reader refuses with its own error ends that check
// normally, while a broken property aborts through Require. Setup has to run first, because it
// registers the level types that reading a level needs before an engine exists.
std::string Text(const uint8_t* data, size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

// A property that does not hold is a finding: abort, so that the fuzzer keeps the input.
void Require(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "fuzz: property broken: %s\n", what);
    // An abort passes through catch blocks, so a Require inside a try still ends the process.
    std::abort();
}

// Builds the level in a fresh engine and ticks it. Exceptions are not caught here, so one thrown
// by the build or a tick ends the run as a failure.
void BuildAndRun(const game::level::LevelDataAsset& asset) {
    engine::Engine eng;
    game::GameSetup::Install(eng);
    // The registry spans one game scene; each input is a scene of its own.
    game::level::PortalsRegistry::Clear();
    auto build = game::level::LevelBuild::Build(asset, "Level_fuzz.asset", nullptr, std::nullopt);
    // The cap keeps a build that never completes from hanging the run: 40 frames are about 0.67
    // seconds of game time.
    for (int frame = 0; frame < 40 && !build.IsCompleted(); ++frame) eng.Tick(1.0f / 60.0f);
    // Content probes its neighbourhood a physics step after its Init, and starts moving.
    for (int frame = 0; frame < 6; ++frame) eng.Tick(1.0f / 60.0f);
    // Cleared again while the engine still exists, so that no portal of this input is left to the
    // next.
    game::level::PortalsRegistry::Clear();
}

// Reads the text, saves the record, reads that back and saves again, then compares the two saves.
// The input itself is not compared, since it may be formatted differently from what the writer
// produces.
template <class T>
void SaveRoundTrip(const std::string& text) {
    const game::data::RecordType& type = game::data::RecordType::Of<T>();
    auto record = type.create();
    engine::serial::SerialContext ctx(type.name);
    try {
        type.read(engine::serial::ParseJson(text, ctx), record.get(), ctx);
    } catch (const engine::serial::SerialError&) {
        return;  // kept aside as .bad by the store: no more to check
    }
    const std::string saved = type.write(record.get());
    // A new record and context, so nothing from the first read can hide a value missing from the
    // save.
    auto again = type.create();
    engine::serial::SerialContext againCtx(type.name);
    try {
        type.read(engine::serial::ParseJson(saved, againCtx), again.get(), againCtx);
    } catch (const engine::serial::SerialError&) {
        // Unlike the first read, a refusal here is a finding, because the text came from the
        // record's own writer.
        Require(false, "a saved record reads back");
    }
    Require(type.write(again.get()) == saved, "a saved record reads back as itself");
}

}  // namespace

void Setup() {
    engine::Debug::SetSinks({});
    // The level format's types, for the targets that read levels without an engine.
    game::level::LevelTypes::RegisterAll();
}

int LevelAsset(const uint8_t* data, size_t size) {
    const std::string text = Text(data, size);
    // What is read straight into the records reads the same through the document, without a word.
    if (auto plain = game::level::LevelDataAsset::ParsePlain(text, "Level_fuzz.asset")) {
        engine::serial::SerialContext ctx("Level_fuzz.asset");
        // Not inside a try: text that the plain reader accepted must also parse as a document, and
        // an error here escapes as a crash.
        const game::level::LevelDataAsset viaDocument =
            game::level::LevelDataAsset::FromJson(engine::serial::ParseJson(text, ctx), "Level_fuzz.asset");
        // Assets are compared through their JSON and their warnings, so a difference in either one
        // counts.
        Require(ctx.Warnings().empty() && plain->ToJson() == viaDocument.ToJson() &&
                    plain->Warnings() == viaDocument.Warnings(),
                "a plain level reads as through the document");
    }
    std::optional<game::level::LevelDataAsset> asset;
    try {
        asset = game::level::LevelDataAsset::Parse(text, "Level_fuzz.asset");
    } catch (const game::level::LevelFormatError&) {
        // Refusing malformed text with this error is correct behaviour, not a finding.
        return 0;
    }
    (void)asset->PlayProblem();
    // A level may be refused as a text map and still be a level, so the error is dropped and the
    // build below goes on.
    try {
        (void)game::level::LevelTextMap::Render(*asset);
    } catch (const game::level::LevelFormatError&) {
    }
    BuildAndRun(*asset);
    return 0;
}

int SaveRecords(const uint8_t* data, size_t size) {
    const std::string text = Text(data, size);
    // The same text goes to all four types; a refusal by one returns from its own check and leaves
    // the others to run.
    SaveRoundTrip<game::data::User>(text);
    SaveRoundTrip<game::data::GameSettingsSavedData>(text);
    SaveRoundTrip<game::data::ShopDataStorage>(text);
    SaveRoundTrip<game::data::TutorialData>(text);
    return 0;
}

int InputScript(const uint8_t* data, size_t size) {
    engine::platform::ScriptedInput script;
    std::string error;
    if (!engine::platform::ScriptedInput::Parse(Text(data, size), "fuzz.json", script, error)) {
        Require(!error.empty(), "a refused script says why");
        return 0;
    }
    std::vector<engine::platform::PlatformEvent> last;
    script.EventsForFrame(script.LastFrame(), last);
    // Empty scripts are exempt, having no events to find.
    Require(script.Empty() || !last.empty(), "the last frame holds events");
    return 0;
}

int LevelTextMap(const uint8_t* data, size_t size) {
    using game::level::LevelTextMap;
    std::optional<game::level::LevelDataAsset> asset;
    try {
        asset = LevelTextMap::Parse(Text(data, size), "fuzz.txt");
    } catch (const game::level::LevelFormatError&) {
        return 0;
    }
    std::string rendered;
    try {
        rendered = LevelTextMap::Render(*asset);
    } catch (const game::level::LevelFormatError&) {
        // The asset came from a map, so here a refusal to render is a finding, unlike in
        // LevelAsset.
        Require(false, "a map renders");
    }
    try {
        // Compares assets, not texts, so the rendered map may be laid out differently from the
        // input.
        Require(LevelTextMap::Parse(rendered, "rendered.txt").ToJson() == asset->ToJson(),
                "a rendered map converts back to the same asset");
    } catch (const game::level::LevelFormatError&) {
        Require(false, "a rendered map converts back");
    }
    return 0;
}

const std::vector<Target>& Targets() {
    // Built on the first call and shared by later ones, so the returned reference stays valid.
    static const std::vector<Target> targets = {
        {"level_asset", LevelAsset, {"assets/Levels"}},
        {"save_records", SaveRecords, {"fuzz/seeds/save_records"}},
        {"input_script", InputScript, {"tests/data", "fuzz/seeds/input_script"}},
        {"level_text_map", LevelTextMap, {"assets/Levels/src"}},
    };
    return targets;
}

}  // namespace fuzz
