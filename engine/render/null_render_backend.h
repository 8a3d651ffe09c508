// Headless render backend: draws nothing, remembers what it was given so tests can check the pass.
#pragma once

#include "engine/render/render_backend.h"

namespace engine::render {

class NullRenderBackend final : public IRenderBackend {
public:
    void Draw(const DrawList& list) override {
        ++_frames;
        _last = list;
    }
    bool Capture(const std::string&, std::string& error) override {
        error = "a headless run has no pixels to save";
        return false;
    }
    void Present() override {}

    int Frames() const { return _frames; }
    // The most recent frame's list.
    const DrawList& LastFrame() const { return _last; }

private:
    int _frames = 0;
    DrawList _last;
};

}  // namespace engine::render
