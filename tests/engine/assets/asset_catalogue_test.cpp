// Asset catalogue: data by key and label, refused and missing keys, templates, answers at the request.
#include "engine/assets/asset_catalogue.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/application.h"
#include "support/engine_fixture.h"

using namespace engine;
using namespace engine::assets;

namespace {

// Runs the asset catalogue against small files in a temporary folder and against templates
// registered in code. The fixture points the assets path at that folder and writes the files in
// its constructor; the tests then request by key or label and read status, result and error text
// from the returned handle. No frame is run between a request and its checks, because the
// catalogue answers immediately, and the final test pins this down for handlers and coroutines
// too. LevelRecord is the typed form that the level files are read into.
struct LevelRecord {
    std::vector<int> _cells;
    // Names the fields for whichever visitor is passed in. The name is the JSON key, and it turns
    // up in error texts such as "_cells[1]".
    template <class V>
    void Fields(V& v) {
        v("_cells", _cells);
    }
};

// An empty component, there so that a test can tell whether what a builder added is still on the
// finished object.
struct Marker : Component {};

class AssetCatalogueTest : public testsupport::EngineTest {
protected:
    AssetCatalogueTest() {
        Application::SetAssetsPath(root.Path());
        Write("LevelsConfig.json", R"({"_levels":["Level_01.asset"]})");
        Write("Levels/Level_07.asset", R"({"_cells":[1,2,3]})");
        // Valid JSON with a string in the second cell, so that reading it as a LevelRecord fails
        // at a known index.
        Write("Levels/Level_08.asset", R"({"_cells":[1,"x"]})");
    }
    void Write(const std::string& key, const std::string& text) {
        auto path = std::filesystem::path(root.Path()) / key;
        // An output stream creates the file but not its folders, so "Levels" has to exist first.
        std::filesystem::create_directories(path.parent_path());
        // The temporary stream is closed at the end of the statement, so the text is on file
        // before a test asks for it.
        std::ofstream(path) << text;
    }
    AssetCatalogue& Catalogue() { return engine->Service<AssetCatalogue>(); }

    testsupport::TempDir root;
};

}  // namespace

TEST_F(AssetCatalogueTest, DataLoadsByKeyAtTheRequest) {
    // This key has no extension and still finds LevelsConfig.json, while the level keys carry
    // their full ".asset" name.
    auto config = Catalogue().LoadData("LevelsConfig");
    auto level = Catalogue().Load<LevelRecord>("Levels/Level_07.asset");
    ASSERT_EQ(config.Status(), AsyncOperationStatus::Succeeded) << config.Error();
    EXPECT_EQ((*config.Result())["_levels"][0], "Level_01.asset");
    ASSERT_TRUE(level.Succeeded()) << level.Error();
    EXPECT_EQ(level.Result()->_cells, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(level.Key(), "Levels/Level_07.asset");

    // A bad field fails the whole load: the error gives the key and the index, and the result is
    // null rather than a half-filled record.
    auto bad = Catalogue().Load<LevelRecord>("Levels/Level_08.asset");
    EXPECT_EQ(bad.Status(), AsyncOperationStatus::Failed);
    EXPECT_EQ(bad.Error(), "Levels/Level_08.asset: _cells[1]: expected an integer, got a string \"x\"");
    EXPECT_EQ(bad.Result(), nullptr);
}

TEST_F(AssetCatalogueTest, MissingAndRefusedKeysFailNamingTheKey) {
    struct Case {
        std::string key;
        std::string error;
    };
    const Case cases[] = {
        {"Levels/Level_99.asset", "no asset at key 'Levels/Level_99.asset'"},
        {"LevelObjects/Walls/Nope.tpl", "no asset at key 'LevelObjects/Walls/Nope.tpl'"},
        {"../x", "refused asset key '../x': '..' is not allowed"},
        {"Levels/../../secret", "refused asset key 'Levels/../../secret': '..' is not allowed"},
        {"/etc/passwd", "refused asset key '/etc/passwd': absolute paths are not allowed"},
        {"a\\b", "refused asset key 'a\\b': backslashes are not allowed"},
        {"", "refused an empty asset key"},
    };
    // Data, template and instance requests must refuse a key with the same text, so each key goes
    // through all three.
    for (const Case& c : cases) {
        auto data = Catalogue().LoadData(c.key);
        auto tpl = Catalogue().LoadTemplate(c.key);
        auto made = Catalogue().Instantiate(c.key);
        // The three handles have different result types; copying status and error into pairs lets
        // one loop check them.
        for (auto [status, error] :
             {std::pair{data.Status(), data.Error()}, std::pair{tpl.Status(), tpl.Error()},
              std::pair{made.Status(), made.Error()}}) {
            EXPECT_EQ(status, AsyncOperationStatus::Failed) << c.key;
            EXPECT_EQ(error, c.error);
        }
    }
    // Names like "a..b" are ordinary file names.
    EXPECT_FALSE(AssetCatalogue::CheckKey("Levels/a..b"));
}

TEST_F(AssetCatalogueTest, TemplatesAndDataLoadByLabelInRegistrationOrder) {
    auto build = [](Transform* parent) { return GameObject::Create("x", parent); };
    Catalogue().RegisterTemplate("LevelObjects/Walls/Wall.tpl", build, {"lvlObject"});
    Catalogue().RegisterTemplate("UI/Offers.tpl", build);
    Catalogue().RegisterTemplate("LevelObjects/Coins/Coin.tpl", build, {"lvlObject", "pickup"});
    Catalogue().AddDataLabel("Levels/Level_07.asset", "levels");
    Catalogue().AddDataLabel("LevelsConfig", "levels");

    auto objects = Catalogue().LoadTemplatesByLabel("lvlObject");
    auto data = Catalogue().LoadDataByLabel("levels");
    // A label that nothing carries produces an error naming it, not a silent empty list.
    auto none = Catalogue().LoadTemplatesByLabel("nothing");
    ASSERT_TRUE(objects.Succeeded());
    ASSERT_EQ(objects.Result().size(), 2u);
    EXPECT_EQ(objects.Result()[0]->address, "LevelObjects/Walls/Wall.tpl");
    EXPECT_EQ(objects.Result()[1]->address, "LevelObjects/Coins/Coin.tpl");
    ASSERT_TRUE(data.Succeeded()) << data.Error();
    ASSERT_EQ(data.Result().size(), 2u);
    // The config was labelled second, so it is the entry at index 1.
    EXPECT_TRUE(data.Result()[1]->contains("_levels"));
    EXPECT_EQ(none.Error(), "no template carries the label 'nothing'");

    // The address differs from the one registered above only by the missing ".tpl". Registration
    // throws, whereas the load requests report failure through their handle.
    EXPECT_THROW(Catalogue().RegisterTemplate("LevelObjects/Walls/Wall", build), std::invalid_argument);
}

TEST_F(AssetCatalogueTest, ATakenAddressIsRefusedUnlessTheTemplateIsReplacedOnPurpose) {
    // Makes builders that differ only in the name of the object they create, so the name tells
    // which builder ran. The captured pointer stays valid because string literals are passed in.
    auto named = [](const char* name) {
        return [name](Transform* parent) { return GameObject::Create(name, parent); };
    };
    Catalogue().RegisterTemplate("LevelObjects/Walls/Wall.tpl", named("first"), {"lvlObject"});
    Catalogue().RegisterTemplate("UI/Offers.tpl", named("offers"));
    try {
        Catalogue().RegisterTemplate("LevelObjects/Walls/Wall.tpl", named("second"));
        FAIL() << "no error";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("'LevelObjects/Walls/Wall.tpl' is taken"), std::string::npos)
            << e.what();
    }
    // The refused registration must leave the first builder in place.
    auto kept = Catalogue().Instantiate("LevelObjects/Walls/Wall.tpl");
    ASSERT_TRUE(kept.Succeeded()) << kept.Error();
    EXPECT_EQ(kept.Result()->Name(), "first");
    // A replacement keeps the place in the registration order and takes the new labels.
    Catalogue().ReplaceTemplate("LevelObjects/Walls/Wall.tpl", named("stand-in"), {"lvlObject"});
    auto wall = Catalogue().Instantiate("LevelObjects/Walls/Wall.tpl");
    auto all = Catalogue().LoadTemplatesByLabel("lvlObject");
    ASSERT_TRUE(wall.Succeeded()) << wall.Error();
    EXPECT_EQ(wall.Result()->Name(), "stand-in");
    // The template registered after the replaced one still runs its own builder.
    auto offers = Catalogue().Instantiate("UI/Offers.tpl");
    ASSERT_TRUE(offers.Succeeded()) << offers.Error();
    EXPECT_EQ(offers.Result()->Name(), "offers");
    ASSERT_TRUE(all.Succeeded());
    // One entry and not two: the replacement took over the old place instead of being added beside
    // it.
    ASSERT_EQ(all.Result().size(), 1u);
    EXPECT_EQ(all.Result()[0]->address, "LevelObjects/Walls/Wall.tpl");
    // A replacement goes through the key rules as well, so ".." is refused here with an exception.
    EXPECT_THROW(Catalogue().ReplaceTemplate("../Wall.tpl", named("x")), std::invalid_argument);
}

TEST_F(AssetCatalogueTest, TemplateIsInstantiatedUnderItsParent) {
    Catalogue().RegisterTemplate("LevelObjects/Walls/Wall.tpl", [](Transform* parent) {
        auto* go = GameObject::Create("Wall", parent);
        go->AddComponent<Marker>();
        return go;
    });
    // A builder that ignores the parent is still placed under it.
    Catalogue().RegisterTemplate("LevelObjects/Coins/Coin.tpl",
                                 [](Transform*) { return GameObject::Create("Coin"); });
    // The return type is spelled out because a lambda that only throws would be deduced as
    // returning void, which does not fit a builder.
    Catalogue().RegisterTemplate("Broken.tpl",
                                 [](Transform*) -> GameObject* { throw std::runtime_error("boom"); });

    auto* cell = GameObject::Create("Cell");
    // Away from the origin, so a wall that missed its parent would show the wrong world position.
    cell->GetTransform().SetPosition({3.5f, 4.5f, 0});
    auto wall = Catalogue().Instantiate("LevelObjects/Walls/Wall.tpl", &cell->GetTransform());
    auto coin = Catalogue().Instantiate("LevelObjects/Coins/Coin.tpl", &cell->GetTransform());
    auto broken = Catalogue().Instantiate("Broken.tpl", &cell->GetTransform());
    ASSERT_TRUE(wall.Succeeded()) << wall.Error();
    GameObject* w = wall.Result().Get();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->GetTransform().Parent(), &cell->GetTransform());
    EXPECT_NE(w->GetComponent<Marker>(), nullptr);
    EXPECT_EQ(w->GetTransform().Position(), Vector3(3.5f, 4.5f, 0));
    ASSERT_TRUE(coin.Succeeded());
    EXPECT_EQ(coin.Result()->GetTransform().Parent(), &cell->GetTransform());
    EXPECT_EQ(coin.Result()->GetTransform().LocalPosition(), Vector3::Zero());
    // What the builder throws does not escape Instantiate; its text ends up in the handle's error
    // after the template's address.
    EXPECT_EQ(broken.Error(), "template 'Broken.tpl' failed: boom");

    // Three requests but two children: the failed builder leaves nothing under the cell.
    EXPECT_EQ(cell->GetTransform().ChildCount(), 2);

    // A parent that is being destroyed gets nothing.
    Object::Destroy(cell);
    // No frame has run since Destroy, so the cell's transform can still be used here, yet the
    // catalogue already refuses it as a parent. The child count stays at 2.
    auto late = Catalogue().Instantiate("LevelObjects/Walls/Wall.tpl", &cell->GetTransform());
    EXPECT_EQ(late.Error(), "cannot instantiate 'LevelObjects/Walls/Wall.tpl': the parent was destroyed");
    EXPECT_EQ(cell->GetTransform().ChildCount(), 2);
}

namespace {

// Loads a level record, then builds a wall for each of its cells.
tasks::Task<int> WallPerCell(AssetCatalogue& catalogue) {
    // Awaiting Task() yields the finished handle and not the bare record, so success and result
    // can still be read from it.
    auto level = co_await catalogue.Load<LevelRecord>("Levels/Level_07.asset").Task();
    int made = 0;
    for (size_t i = 0; i < level.Result()->_cells.size(); ++i) {
        auto wall = co_await catalogue.Instantiate("LevelObjects/Walls/Wall.tpl").Task();
        // A failed instantiation is not counted, so the total equals the number of cells only if
        // every request succeeded.
        made += wall.Succeeded() ? 1 : 0;
    }
    co_return made;
}

}  // namespace

// Requests answer at once, also from inside a handler and from a coroutine, so a chain of loads (a level's
// file, then the templates it names) is ready in the frame it was asked for.
TEST_F(AssetCatalogueTest, HandlersRunAtOnceGuardedAndChainedLoadsCostNoFrame) {
    // Announces the fault that the second handler throws on purpose, before it is logged.
    ExpectLoggedException("asset completion: handler fault");
    std::vector<std::string> journal;
    auto handle = Catalogue().LoadData("LevelsConfig");
    handle.OnCompleted([&](const auto& h) { journal.push_back("first:" + std::to_string(h.Succeeded())); });
    // Sits between two handlers that lead to journal entries; the entry from the third shows that
    // a fault does not stop the handlers after it.
    handle.OnCompleted([&](const auto&) { throw std::runtime_error("handler fault"); });
    handle.OnCompleted([&](const auto&) {
        // This request is made while a handler is running, and its own handler has written to the
        // journal before the check below.
        auto next = Catalogue().LoadData("Levels/Level_07.asset");
        next.OnCompleted([&](const auto& n) { journal.push_back("next:" + n.Key()); });
    });
    EXPECT_EQ(journal, (std::vector<std::string>{"first:1", "next:Levels/Level_07.asset"}));
    EXPECT_TRUE(Log().Contains(LogType::Exception, "handler fault"));

    Catalogue().RegisterTemplate("LevelObjects/Walls/Wall.tpl",
                                 [](Transform* parent) { return GameObject::Create("Wall", parent); });
    tasks::Task<int> chain = WallPerCell(Catalogue());
    // The coroutine awaits four requests, one level load and three instantiations, and is complete
    // although no frame has run.
    ASSERT_TRUE(chain.IsCompleted());
    EXPECT_EQ(chain.GetResult(), 3);
    // Frames passing afterwards would expose a handler that was called a second time.
    Frames(2);
    EXPECT_EQ(journal.size(), 2u);  // each handler runs once
}
