// A fresh engine with the game installed, the drag input of the game scene and helpers
// to build levels from text maps or assets, then steer the hero with scripted drags or direct moves.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "../level/level_fixture.h"
#include "engine/core/game_object.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/input_system.h"
#include "engine/platform/pointer_area.h"
#include "engine/platform/scripted_input.h"
#include "engine/rx/message_broker.h"
#include "game/data/db.h"
#include "game/level/i_damage_source.h"
#include "game/level/layers.h"
#include "game/level/level_build.h"
#include "game/level/level_text_map.h"
#include "game/play/flow_drag_screen_input.h"
#include "game/play/movement_behaviour.h"
#include "game/play/player_behaviour.h"
#include "game/play/player_scores.h"

namespace playtest {

// A damage source with settable rules, for hurting or killing the hero on demand.
struct SourceDef {
    bool steal = false;
    int damage = 1;
    bool canDamage = true;
};

class FakeSource : public engine::Component, public game::level::IDamageSource {
public:
    SourceDef def;
    int killed = 0;
    std::string Name() const override { return "fake"; }
    bool CanStealScore() const override { return def.steal; }
    int Damage() const override { return def.damage; }
    bool CanDamaging(engine::Vector2) const override { return def.canDamage; }
    void Kill() override { ++killed; }
};

class PlayTest : public leveltest::LevelTest {
protected:
    PlayTest() {
        Catalogue().SetRoot(SLIDEMAZE_SOURCE_ASSETS);
        engine->Service<engine::platform::InputSystem>().SetFallbackDpi(160);
        engine::GameObject* input = engine::GameObject::Create("Screen Input");
        input->AddComponent<engine::platform::PointerArea>();
        dragInput = input->AddComponent<game::play::FlowDragScreenInput>();
        game::data::Db::SetInstance(nullptr);
    }
    ~PlayTest() override { game::data::Db::SetInstance(nullptr); }

    // Builds a level from a text map (see LevelTextMap) and runs frames until it stands.
    game::level::LevelBehaviour* BuildMap(const std::string& map) {
        return Build(game::level::LevelTextMap::Parse(map, "test map"));
    }
    // Builds the level and runs frames until it stands and its content's first physics probes have run.
    game::level::LevelBehaviour* Build(game::level::LevelDataAsset levelAsset) {
        asset = std::make_shared<game::level::LevelDataAsset>(std::move(levelAsset));
        auto level = Await(game::level::LevelBuild::Build(*asset, "Level", nullptr, game::data::Setting{}));
        Frames(3);
        return level.Get();
    }
    // The content of type T on a cell, or null.
    template <class T>
    T* ContentAt(game::level::LevelBehaviour& level, int column, int row) {
        return Cell(level, column, row)->GetObject<T>();
    }
    static engine::Vector3 Centre(int column, int row) { return {column + 0.5f, row + 0.5f, 0}; }
    // A body that is not the hero (a small solid box on the default layer), sent from one point to another.
    engine::GameObject* SendBody(engine::Vector3 from, engine::Vector3 to) {
        auto* go = engine::GameObject::Create("body");
        go->GetTransform().SetPosition(from);
        auto* body = go->AddComponent<engine::physics::Rigidbody>();
        go->AddComponent<engine::physics::BoxCollider>(
            engine::physics::BoxColliderDef{.size = {0.5f, 0.5f, 1}});
        body->MovePosition(to);
        return go;
    }
    game::play::PlayerBehaviour* Hero(game::level::LevelBehaviour* level) {
        return level ? level->Player() : nullptr;
    }
    engine::Vector2Int CellOf(game::level::LevelBehaviour* level) {
        auto* cell = Hero(level)->CurrentCell();
        auto at = level->Grid()->CoordinatesOf(*cell);
        return at ? *at : engine::Vector2Int{-1, -1};
    }
    // A mouse drag from one screen point to another in steps, starting on the next frame.
    void Drag(engine::Vector2 from, engine::Vector2 to, int steps = 6) {
        engine::platform::ScriptedInput script;
        script.AddDrag(engine::Time::FrameCount() + 1, from, to, steps);
        engine->Service<engine::platform::InputSystem>().SetScript(std::move(script));
    }
    // Frames until the hero stands (at most maxFrames).
    int Settle(game::play::PlayerBehaviour* hero, int maxFrames = 240) {
        int n = 0;
        while (n < maxFrames && hero->Movement()->IsMoving()) {
            Frames(1);
            ++n;
        }
        return n;
    }
    template <class T>
    std::shared_ptr<std::vector<T>> Record() {
        auto list = std::make_shared<std::vector<T>>();
        subscriptions.push_back(engine::rx::MessageBroker::Default().Receive<T>().Subscribe(
            [list](const T& m) { list->push_back(m); }));
        return list;
    }

    std::shared_ptr<game::level::LevelDataAsset> asset;
    game::play::FlowDragScreenInput* dragInput = nullptr;
    std::vector<engine::rx::DisposablePtr> subscriptions;
};

}  // namespace playtest
