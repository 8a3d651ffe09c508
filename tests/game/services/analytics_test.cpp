// The analytics facade: every event's name, services and parameters in order, the value buckets, the
// durations and frame-rate average behind them, the log lines and the local JSON-lines stand-in.
#include "game/services/analytics.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "game/services/ads_impression_info.h"
#include "game/services/local_analytics_services.h"
#include "support/engine_fixture.h"
#include "tests/game/support/recording_analytics.h"

using namespace game::services;
using Call = testsupport::RecordingAnalytics::Call;

namespace {

// Compares the calls that a recorder collects from the static Analytics facade with the expected
// service, event and parameter text. The facade holds state between calls, such as the session
// number, the screen, the coins getter, level start times and frame-rate samples, so tests set
// what they rely on and clear old calls before comparing. ToAll and Join build the expected lists
// for events that go to all four services. The bucket tests need no engine. LocalAnalyticsTest
// installs no recorder and reads back the JSON lines that the facade writes in that case.
class AnalyticsTest : public testsupport::EngineTest {
protected:
    // This is the session_number in the expected parameters, 7 in the typed form and "7" in the
    // text form.
    AnalyticsTest() { Analytics::Game::SetSessionNumber(7); }
    std::shared_ptr<testsupport::RecordingAnalytics> rec = testsupport::RecordingAnalytics::Install();
};

// All four services through LogEvent, in their order.
std::vector<Call> ToAll(const std::string& event, const std::string& typed, const std::string& text) {
    // "G" and "M" get values with their JSON types, "A" and "T" get each value as text. For an
    // event with text parameters only, such as an offer, both forms are the same.
    return {{"G", event, typed}, {"A", event, text}, {"T", event, text}, {"M", event, typed}};
}
// Takes a by value and appends to that copy. The calls of b must come last, as the lists are
// compared in order.
std::vector<Call> Join(std::vector<Call> a, const std::vector<Call>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST_F(AnalyticsTest, EveryEventGoesToItsServicesWithItsParametersInOrder) {
    // The screen and the coins show up only in the session end row, as last_menu and hard.
    Analytics::Game::SetCurrentScreen("main_menu");
    Analytics::Game::SetCoinsGetter([] { return 250; });
    struct Case {
        const char* what;
        std::function<void()> send;
        // The full list of calls, in order: a missing, extra or swapped call fails the row, and an
        // empty list means that nothing may be sent. A show goes out as M, A, G, T, unlike the G,
        // A, T, M of ToAll.
        std::vector<Call> expected;
    };
    // An ad that is ready is reported with the result "start", one that is not with "cancel".
    const std::string available =
        R"({"ad_type":"rewarded","placement":"revive","result":"start","session_number":7})";
    const std::string availableText =
        R"({"ad_type":"rewarded","placement":"revive","result":"start","session_number":"7"})";
    const std::string cancel =
        R"({"ad_type":"interstitial","placement":"booster","result":"cancel","session_number":7})";
    const std::string cancelText =
        R"({"ad_type":"interstitial","placement":"booster","result":"cancel","session_number":"7"})";
    const std::string started =
        R"({"ad_type":"rewarded","placement":"revive","result":"start","session_number":7})";
    // The "ad" event has its own word for the type: rewarded becomes "rewarded_video", while
    // interstitial stays as it is.
    const std::string adRequest =
        R"({"action":"request","ad_type":"rewarded_video","ad_network":"mediation","placement":"revive"})";
    // Progress is sent as a whole percentage with halves going to the even number: 0.125 is 12.5
    // and gives 12, 0.375 is 37.5 and gives 38. The sign of a resource change picks the flow and
    // the amount loses it: 5 is a source of 5.0, -2 a sink of 2.0, and 0 counts as a sink. No
    // frame runs in this test, so play times stay in "0-20", and without frame-rate samples
    // average_fps is empty.
    Case cases[] = {
        {"offer rewarded", [] { Analytics::Ads::Offer(AdsType::Rewarded, "revive"); },
         ToAll("rewarded_offer", R"({"placement":"revive"})", R"({"placement":"revive"})")},
        {"offer interstitial", [] { Analytics::Ads::Offer(AdsType::Interstitial, "win_screen_show"); },
         ToAll("interstitial_offer", R"({"placement":"win_screen_show"})",
               R"({"placement":"win_screen_show"})")},
        {"request ready", [] { Analytics::Ads::Request(AdsType::Rewarded, "revive", true); },
         Join(ToAll("video_ads_available", available, availableText), {{"G", "ad", adRequest}})},
        {"request not ready", [] { Analytics::Ads::Request(AdsType::Interstitial, "booster", false); },
         Join(
             ToAll("video_ads_available", cancel, cancelText),
             {{"G", "ad",
               R"({"action":"request","ad_type":"interstitial","ad_network":"mediation","placement":"booster"})"}})},
        {"show rewarded",
         [] { Analytics::Ads::Show(AdsType::Rewarded, "revive"); },
         {{"M", "video_ads_started", started},
          {"A", "video_ads_started",
           R"({"ad_type":"rewarded","placement":"revive","result":"start","session_number":"7"})"},
          {"G", "ad",
           R"({"action":"show","ad_type":"rewarded_video","ad_network":"mediation","placement":"revive"})"},
          {"T", "rewarded_ad_show", "{}"}}},
        {"show interstitial",
         [] { Analytics::Ads::Show(AdsType::Interstitial, "inaction"); },
         {{"M", "video_ads_started",
           R"({"ad_type":"interstitial","placement":"inaction","result":"start","session_number":7})"},
          {"A", "video_ads_started",
           R"({"ad_type":"interstitial","placement":"inaction","result":"start","session_number":"7"})"},
          {"G", "ad",
           R"({"action":"show","ad_type":"interstitial","ad_network":"mediation","placement":"inaction"})"},
          {"T", "interstitial_ad_show", "{}"}}},
        {"finished",
         [] { Analytics::Ads::Finished(AdsType::Interstitial, "inaction", AdsResult::Skip); },
         {{"M", "video_ads_success",
           R"({"ad_type":"interstitial","placement":"inaction","result":"Skip","session_number":7})"},
          {"G", "video_ads_success",
           R"({"ad_type":"interstitial","placement":"inaction","result":"Skip","session_number":7})"}}},
        {"fail",
         [] {
             // Only a failed result is sent; the row below passes a successful one and expects no
             // call.
             Analytics::Ads::Fail(
                 AdsDetailedResult::FromError(AdsType::Rewarded, "revive", AdsErrorType::NotReady, ""));
         },
         {{"G", "ad",
           R"({"action":"failed_show","ad_type":"rewarded_video","ad_network":"mediation","placement":"revive"})"}}},
        {"fail of a success",
         [] { Analytics::Ads::Fail(AdsDetailedResult::FromSuccess(AdsType::Rewarded, "revive", false)); },
         {}},
        {"impression",
         [] {
             // The "A" service is the only one called here, and it gets the revenue as text.
             Analytics::Ads::Impression(AdsImpressionInfo{"net", "unit", 0.25}, "revive");
         },
         {{"A", "ad_impression",
           R"({"ad_source":"net","ad_unit_name":"unit","ad_placement":"revive","revenue":"0.25"})"}}},
        {"impression without revenue",
         [] {
             // An absent revenue is sent as empty text, not as 0, and the key stays in place.
             Analytics::Ads::Impression(AdsImpressionInfo{"net", "unit", std::nullopt}, "inaction");
         },
         {{"A", "ad_impression",
           R"({"ad_source":"net","ad_unit_name":"unit","ad_placement":"inaction","revenue":""})"}}},
        {"total views",
         [] { Analytics::Ads::LogTotalViews(3, 4); },
         {{"A", "total_ad_views", R"({"rewarded_count":"3","interstitial_count":"4"})"},
          {"G", "total_ad_views", R"({"rewarded_count":3,"interstitial_count":4})"}}},
        {"level start",
         [] { Analytics::Game::LevelStarted(3); },
         {{"M", "level_start", R"({"level_number":3,"load_time":"0-5","session_number":7})"},
          {"G", "progression", R"({"status":"start","progression":"3"})"}}},
        {"death",
         [] { Analytics::Game::PlayerDead(2, 1, "Spikes"); },
         {{"M", "player_death", R"({"level_number":2,"respawn_count":1,"where":"Spikes"})"}}},
        {"leave",
         [] { Analytics::Game::PlayerLeavedLevel(5, 0.125f); },
         {{"M", "level_finish",
           R"({"level_number":5,"result":"leave","time":"0-20","progress":12,"average_fps":"","session_number":7})"}}},
        {"win",
         [] { Analytics::Game::LevelCompleted(true, 4, 1.0f); },
         {{"M", "level_finish",
           R"({"level_number":4,"result":"win","time":"0-20","progress":100,"average_fps":"","session_number":7})"},
          {"G", "progression", R"({"status":"complete","progression":"4"})"}}},
        {"lose",
         [] { Analytics::Game::LevelCompleted(false, 4, 0.375f); },
         {{"M", "level_finish",
           R"({"level_number":4,"result":"lose","time":"0-20","progress":38,"average_fps":"","session_number":7})"},
          {"G", "progression", R"({"status":"fail","progression":"4"})"}}},
        {"session end",
         [] { Analytics::Game::SessionEnded(12.5f, 3, 40); },
         {{"M", "end_session",
           R"({"time_session":12.5,"last_menu":"main_menu","hard":250,"match_count":3,"match_total":40,"session_number":7})"}}},
        {"resource gained",
         [] { Analytics::Game::ResourceChange("coins", 5, "level"); },
         {{"G", "resource",
           R"({"flow":"source","currency":"coins","amount":5.0,"item_type":"coins","item_id":"level"})"}}},
        {"resource spent",
         [] { Analytics::Game::ResourceChange("keys", -2, "shop"); },
         {{"G", "resource",
           R"({"flow":"sink","currency":"keys","amount":2.0,"item_type":"keys","item_id":"shop"})"}}},
        {"resource delta 0",
         [] { Analytics::Game::ResourceChange("coins", 0, "wheel"); },
         {{"G", "resource",
           R"({"flow":"sink","currency":"coins","amount":0.0,"item_type":"coins","item_id":"wheel"})"}}},
        {"game loaded",
         [] { Analytics::Performance::LogGameLoaded(2.25f); },
         {{"M", "app_loaded", R"({"time_to_load":2.25,"session_number":7})"}}},
        {"error",
         [] { Analytics::Performance::LogError("boom", "at Level.Build"); },
         {{"M", "app_error", R"({"message":"boom","stack_trace":"at Level.Build"})"}}},
    };
    for (auto& c : cases) {
        // Leaves only this row's calls for the comparison.
        rec->calls.clear();
        c.send();
        EXPECT_EQ(rec->calls, c.expected) << c.what;
    }
}

TEST_F(AnalyticsTest, LogLinesCarryTheEventsTextForms) {
    Analytics::Ads::Request(AdsType::Rewarded, "revive", true);
    // The general line joins the parameters with a comma, a space and a line break, while the
    // mobile line carries the typed JSON.
    EXPECT_TRUE(Log().Contains(
        engine::LogType::Info,
        "[ANALYTICS]: Send event => video_ads_available: ad_type: rewarded, \nplacement: revive, "
        "\nresult: start, \nsession_number: 7"));
    EXPECT_TRUE(Log().Contains(
        engine::LogType::Info,
        R"([ANALYTICS]: Mobile event => video_ads_available: {"ad_type":"rewarded","placement":"revive","result":"start","session_number":7})"));
    // Without parameters the name is still followed by the colon and the space.
    EXPECT_EQ(AnalyticsEvent("no_params", {}).ToString(), "no_params: ");

    rec->calls.clear();
    // The call accepts an argument of another type, so the mismatch shows only at run time: an
    // error is logged and nothing is sent.
    Analytics::Ads::Impression(42, "revive");
    EXPECT_TRUE(rec->calls.empty());
    EXPECT_TRUE(Log().Contains(engine::LogType::Error, "[ANALYTICS]: Ads Impression unsuported info type!"));
}

TEST(ValuesRangeTest, BucketsTakeTheFirstValidRangeOrNameTheEdge) {
    struct Case {
        float value;
        const std::vector<ValuesRange>* ranges;
        const char* expected;
    };
    const auto& fps = Analytics::FpsRanges();
    const auto& load = Analytics::LevelLoadTimeRanges();
    const auto& play = Analytics::LevelPlayTimeRanges();
    // 7 lies between the two ranges and gets no name, while 16 is above the last one and gets
    // "15+".
    const std::vector<ValuesRange> gappy = {{0, 5}, {10, 15}};
    // Ranges with equal ends are skipped, so 3 and 0 both end up in {0, 10} although earlier
    // entries contain them.
    const std::vector<ValuesRange> degenerate = {{3, 3}, {0, 0}, {0, 10}};
    // Values are matched as whole numbers, halves to even: 15.4 becomes 15 and 15.5 becomes 16,
    // while 20.5 becomes 20 and stays in "0-20". Where two ranges share an edge the earlier one
    // wins, so 59 is "41-59" and 60 is "59-60". Below the first range the name is "<0", and above
    // the last it is the upper bound with a plus, as 400 gives "350+".
    Case cases[] = {
        {59, &fps, "41-59"},     {60, &fps, "59-60"},  {75, &fps, "60+"},        {-1, &fps, "<0"},
        {10, &fps, "0-10"},      {11, &fps, "11-15"},  {29.5f, &fps, "30-35"},   {15.4f, &load, "11-15"},
        {15.5f, &load, "15-20"}, {2.5f, &load, "0-5"}, {5.5f, &load, "6-10"},    {61, &load, "60+"},
        {400, &play, "350+"},    {0, &play, "0-20"},   {350, &play, "301-350"},  {20.5f, &play, "0-20"},
        {7, &gappy, ""},         {16, &gappy, "15+"},  {3, &degenerate, "0-10"}, {0, &degenerate, "0-10"},
    };
    for (auto& c : cases) EXPECT_EQ(Analytics::GetRange(c.value, *c.ranges), c.expected) << c.value;
    // With no valid range there is no edge to name either, so the result is empty, just as for an
    // empty list.
    EXPECT_EQ(Analytics::GetRange(0, std::vector<ValuesRange>{{0, 0}}), "");
    EXPECT_EQ(Analytics::GetRange(3, std::vector<ValuesRange>{}), "");
}

TEST(ValuesRangeTest, InvertedRangeIsRefused) {
    try {
        ValuesRange(5, 4);
        // Reached only if the constructor does not throw.
        FAIL() << "no error";
    } catch (const std::invalid_argument& e) {
        // The text is compared character by character, so changing its wording breaks this test.
        EXPECT_STREQ(e.what(), "max less then min");
    }
    ValuesRange r(5, 5);
    // Equal ends are allowed but not valid, while Contains still accepts 5. A search through
    // ranges therefore has to ask IsValid too and cannot rely on Contains alone.
    EXPECT_FALSE(r.IsValid());
    EXPECT_TRUE(r.Contains(5));
    EXPECT_EQ(ValuesRange(11, 15).ToString(), "11-15");
}

std::string LevelParam(const testsupport::RecordingAnalytics& rec, const char* event, const char* name) {
    // Walks from the newest call back, so that the latest event of that name counts when a test
    // sends several.
    for (auto it = rec.calls.rbegin(); it != rec.calls.rend(); ++it)
        if (it->service == "M" && it->event == event) return nlohmann::json::parse(it->params)[name].dump();
    // A text value is dumped with its JSON quotes, so this unquoted word cannot be mistaken for
    // one.
    return "missing";
}

TEST_F(AnalyticsTest, LoadAndPlayTimesAreMeasuredInGameTime) {
    struct Case {
        float loadSeconds;
        const char* bucket;
    } cases[] = {{15.4f, "\"11-15\""}, {15.5f, "\"15-20\""}, {2.5f, "\"0-5\""}};
    for (auto c : cases) {
        // Sets the start of loading back by the wanted time, which gives a measured load without
        // running any frames.
        Analytics::Performance::LevelStartLoading(1, Analytics::GameTime() - c.loadSeconds);
        Analytics::Game::LevelStarted(1);
        EXPECT_EQ(LevelParam(*rec, "level_start", "load_time"), c.bucket) << c.loadSeconds;
    }
    // The loading start stays: a second start of the level measures from it again.
    Frames(4, 0.25f);
    // The last case began 2.5 s before the current time, and four frames of 0.25 s add 1 s: 3.5 s.
    EXPECT_FLOAT_EQ(Analytics::Performance::ExtractLoadingTime(1), 3.5f);
    // A level whose loading was never started measures 0.
    EXPECT_EQ(Analytics::Performance::ExtractLoadingTime(9), 0.0f);

    Analytics::Game::LevelStarted(2);
    engine::Time::SetTimeScale(0.5f);
    // 200 frames of 0.25 s are 50 s, halved by the time scale to 25 s, hence "21-40". Unscaled
    // time would give "41" or more.
    Frames(200, 0.25f);  // 25 s of game time
    Analytics::Game::PlayerLeavedLevel(2, 0.5f);
    EXPECT_EQ(LevelParam(*rec, "level_finish", "time"), "\"21-40\"");
    engine::Time::SetTimeScale(1);
    // Adds 375 s at normal speed, which is past the last bound of 350 even without the 25 s
    // before.
    Frames(1500, 0.25f);
    Analytics::Game::LevelCompleted(true, 2, 1);
    EXPECT_EQ(LevelParam(*rec, "level_finish", "time"), "\"350+\"");
}

TEST_F(AnalyticsTest, AverageFrameRateCoversTheSamplesSinceTheLevelBeganLoading) {
    using P = Analytics::Performance;
    EXPECT_FALSE(P::HasFPSSamples());  // all slots start at 0
    // With no samples the average is 0 rather than a division by zero.
    EXPECT_EQ(P::AvarageFPS(), 0);
    P::AddFPS(30);
    P::AddFPS(31);
    EXPECT_EQ(P::AvarageFPS(), 30);  // 30.5, halves to even
    // If this sample and the next counted, the average would fall to 56 / 4 = 14.
    P::AddFPS(-5);
    P::AddFPS(0);
    EXPECT_EQ(P::AvarageFPS(), 30);  // only samples above 0 count

    P::LevelStartLoading(1, Analytics::GameTime());
    // Starting to load a level drops the earlier samples, so each average begins with that level's
    // load.
    EXPECT_FALSE(P::HasFPSSamples());
    // A full ring keeps the last 120 samples.
    for (int i = 0; i < 10; ++i) P::AddFPS(10);
    // These push out all ten samples of 10. Had those stayed, the average would be 7180 / 130,
    // about 55.
    for (int i = 0; i < 120; ++i) P::AddFPS(59);
    EXPECT_EQ(P::AvarageFPS(), 59);
    // Starting the level keeps the samples taken since loading began; the finish below still
    // reports their average of 59.
    Analytics::Game::LevelStarted(1);
    Analytics::Game::LevelCompleted(false, 1, 0);
    EXPECT_EQ(LevelParam(*rec, "level_finish", "average_fps"), "\"41-59\"");
    // Fills the whole ring again, so none of the 59s remain and the average is exactly 60.
    for (int i = 0; i < 120; ++i) P::AddFPS(60);
    // The level can be finished again without a new start, and the average is worked out afresh
    // from the current samples.
    Analytics::Game::LevelCompleted(false, 1, 0);
    EXPECT_EQ(LevelParam(*rec, "level_finish", "average_fps"), "\"59-60\"");
}

class LocalAnalyticsTest : public testsupport::EngineTest {
protected:
    // Gives the lines in file order. A file that cannot be opened gives an empty list, as the
    // first getline already fails.
    std::vector<std::string> Lines(const std::string& path) {
        std::ifstream in(path);
        std::vector<std::string> out;
        for (std::string line; std::getline(in, line);) out.push_back(line);
        return out;
    }
};

TEST_F(LocalAnalyticsTest, EveryServiceCallIsOneJsonLineInTheDataDirectory) {
    // Three frames of 0.25 s make the 0.75 that each expected line carries as its time.
    Frames(3, 0.25f);
    Analytics::Game::SetSessionNumber(2);
    Analytics::Ads::Offer(AdsType::Rewarded, "revive");
    Analytics::Ads::Show(AdsType::Interstitial, "inaction");
    Analytics::Game::ResourceChange("coins", 3, "level");
    auto lines = Lines(dataDir.File("analytics.jsonl"));
    // Shared start of the parameters for the two "video_ads_started" lines. They differ only in
    // the session number that follows: 2 for the mobile service and "2" for the app services.
    const char* started =
        R"("parameters":{"ad_type":"interstitial","placement":"inaction","result":"start",)";
    // The order in the file is the order of the calls: four lines for the offer, four for the show
    // and one for the resource change.
    std::vector<std::string> expected = {
        R"({"service":"game_stats","event":"rewarded_offer","parameters":{"placement":"revive"},"time":0.75})",
        R"({"service":"app_services","event":"rewarded_offer","parameters":{"placement":"revive"},"time":0.75})",
        R"({"service":"attribution","event":"rewarded_offer","parameters":{"placement":"revive"},"time":0.75})",
        R"({"service":"mobile","event":"rewarded_offer","parameters":{"placement":"revive"},"time":0.75})",
        std::string(R"({"service":"mobile","event":"video_ads_started",)") + started +
            R"("session_number":2},"time":0.75})",
        std::string(R"({"service":"app_services","event":"video_ads_started",)") + started +
            R"("session_number":"2"},"time":0.75})",
        R"({"service":"game_stats","event":"ad","parameters":{"action":"show","ad_type":"interstitial","ad_network":"mediation","placement":"inaction"},"time":0.75})",
        R"({"service":"attribution","event":"interstitial_ad_show","parameters":{},"time":0.75})",
        R"({"service":"game_stats","event":"resource","parameters":{"flow":"source","currency":"coins","amount":3.0,"item_type":"coins","item_id":"level"},"time":0.75})",
    };
    EXPECT_EQ(lines, expected);
}

TEST_F(LocalAnalyticsTest, AWriteFailureIsLoggedOnceAndPlayGoesOn) {
    // A plain file is put where the data directory should be, so no file can be created beneath
    // it.
    std::string blocker = dataDir.File("not_a_dir");
    std::ofstream(blocker) << "x";
    engine::Application::SetPersistentDataPath(blocker);
    // Three offers to four services make twelve writes that fail, yet only one error may be
    // logged.
    for (int i = 0; i < 3; ++i) Analytics::Ads::Offer(AdsType::Interstitial, "booster");
    EXPECT_EQ(Log().Count(engine::LogType::Error), 1);
    EXPECT_TRUE(
        Log().Contains(engine::LogType::Error, "[ANALYTICS]: Cannot write analytics events to " + blocker));
    // The event's own log line still appears, so a failed write does not cut the sending short.
    EXPECT_TRUE(Log().Contains(engine::LogType::Info, "[ANALYTICS]: Send event => interstitial_offer"));
    // Runs two more frames to show that the engine carries on after the failed writes.
    Frames(2);
}

}  // namespace
