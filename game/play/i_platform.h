// Content the hero can rest against and leave (moving blocks, spikes).
#pragma once

namespace game::play {

class PlayerBehaviour;

class IPlatform {
public:
    virtual ~IPlatform() = default;
    virtual void OnStandUp(PlayerBehaviour& player) = 0;
    virtual void OnLeaveBack(PlayerBehaviour& player) = 0;
};

}  // namespace game::play
