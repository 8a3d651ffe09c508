// Procedural looks of cell content: one painted sprite per kind, in colours that tell the kinds apart.
#pragma once

#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"

namespace game::level::sprites {

std::shared_ptr<engine::render::Sprite> Wall();             // a slate block with a lighter top
std::shared_ptr<engine::render::Sprite> PortalBlue();       // a blue ring: the first end of a pair
std::shared_ptr<engine::render::Sprite> PortalRed();        // a red ring: the second end
std::shared_ptr<engine::render::Sprite> Ricochet();         // a violet tile with a white arrow
std::shared_ptr<engine::render::Sprite> MovingBlock();      // a wooden crate filling the cell
std::shared_ptr<engine::render::Sprite> HalfMovingBlock();  // the same crate in the lower half
std::shared_ptr<engine::render::Sprite> Coin();
std::shared_ptr<engine::render::Sprite> Key();
std::shared_ptr<engine::render::Sprite> Chest();
std::shared_ptr<engine::render::Sprite> Spikes();        // steel-grey block with red points on every side
std::shared_ptr<engine::render::Sprite> HalfSpikes();    // a low red row of points
std::shared_ptr<engine::render::Sprite> SpikesPoints();  // the thrusting points of dynamic spikes
std::shared_ptr<engine::render::Sprite> Turret();        // a dark block with an orange barrel up
std::shared_ptr<engine::render::Sprite> Bullet();
std::shared_ptr<engine::render::Sprite> Star();
std::shared_ptr<engine::render::Sprite> Berry(engine::Color colour);
std::shared_ptr<engine::render::Sprite> Sphere();
std::shared_ptr<engine::render::Sprite> Finish();
std::shared_ptr<engine::render::Sprite> Enemy(engine::Color colour);
std::shared_ptr<engine::render::Sprite> Frost();  // the freeze look laid over frozen content

// A sprite renderer on the object (one cell wide at 100 pixels a unit).
engine::render::SpriteRenderer& Show(engine::GameObject& go, std::shared_ptr<engine::render::Sprite> sprite,
                                     int order = 10);
// A score label: a bold centred white number.
void Label(engine::GameObject& go);

}  // namespace game::level::sprites
