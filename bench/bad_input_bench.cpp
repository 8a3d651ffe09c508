// Hostile inputs read in time linear in their size: many keys in a level record or a save, many entries in
// a saved dictionary, and long drags listed last-first in an input script. Each runs at two sizes; the
// time per byte (or per event) should stay flat from the smaller to the larger.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/log.h"
#include "engine/platform/scripted_input.h"
#include "engine/serial/json.h"
#include "game/data/user.h"
#include "game/level/level_data_asset.h"
#include "game/level/level_types.h"

namespace {

std::string LevelWithUnknownKeys(int64_t keys) {
    std::string text = R"({"_data":[{"_position":{"x":1,"y":1},"_content":[{"$type":"WallsContentFactory"}])";
    for (int64_t i = 0; i < keys; ++i) text += ",\"unknown" + std::to_string(i) + "\":" + std::to_string(i);
    return text + "}]}";
}

std::string UserWithEntries(int64_t entries) {
    std::string keys, values;
    for (int64_t i = 0; i < entries; ++i) {
        keys += (i ? ",\"r" : "\"r") + std::to_string(i) + "\"";
        values += (i ? "," : "") + std::to_string(i);
    }
    return R"({"_sessionNumber":3,"_resources":{"_keys":[)" + keys + "],\"_values\":[" + values + "]}}";
}

void BM_LevelRecordWithUnknownKeys(benchmark::State& state) {
    engine::Debug::SetSinks({});
    game::level::LevelTypes::RegisterAll();
    const std::string text = LevelWithUnknownKeys(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(game::level::LevelDataAsset::Parse(text, "many.asset"));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_LevelRecordWithUnknownKeys)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_SavedDictionaryWithManyEntries(benchmark::State& state) {
    const std::string text = UserWithEntries(state.range(0));
    for (auto _ : state) {
        game::data::User user;
        engine::serial::SerialContext ctx("User.json");
        engine::serial::ReadInPlace(engine::serial::ParseJson(text, ctx), user, ctx);
        benchmark::DoNotOptimize(user.Resources().Count());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_SavedDictionaryWithManyEntries)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_DragsListedLastFirst(benchmark::State& state) {
    // Four drags of the given length, the latest listed first: once quadratic in the events.
    const int64_t frames = state.range(0);
    std::string events;
    for (int64_t i = 3; i >= 0; --i)
        events += (i < 3 ? "," : "") + std::string(R"({"frame":)") + std::to_string(1 + i * (frames + 2)) +
                  R"(,"drag":{"from":[0,0],"to":[100,0],"frames":)" + std::to_string(frames) + "}}";
    const std::string text = "{\"events\":[" + events + "]}";
    for (auto _ : state) {
        engine::platform::ScriptedInput script;
        std::string error;
        benchmark::DoNotOptimize(engine::platform::ScriptedInput::Parse(text, "drags.json", script, error));
    }
    state.SetItemsProcessed(state.iterations() * 4 * frames);
}
BENCHMARK(BM_DragsListedLastFirst)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
