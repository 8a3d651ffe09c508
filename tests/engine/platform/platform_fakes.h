// Test doubles for input: a platform that delivers queued events on given frames, and a handler recorder.
#pragma once

#include <fmt/format.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/time.h"
#include "engine/platform/platform_backend.h"
#include "engine/platform/pointer_handlers.h"

namespace testsupport {

// Stands in for the window and writes down what pointer handlers are told. QueuedPlatform looks up
// the current frame number in its queue and reports a screen size and density that a test may
// change between frames. PointerRecorder turns each callback into a line of text in the test's own
// log, so whole runs can be compared.
class QueuedPlatform final : public engine::platform::IPlatformBackend {
public:
    // Shared with the test, which keeps adding after the backend is installed.
    std::shared_ptr<std::map<int, std::vector<engine::platform::PlatformEvent>>> queue =
        std::make_shared<std::map<int, std::vector<engine::platform::PlatformEvent>>>();
    engine::Vector2Int size{450, 800};
    // 0 means that the display reports no density, and Screen then uses its fallback.
    float dpi = 0;

    void PollEvents(std::vector<engine::platform::PlatformEvent>& out) override {
        // Uses find because operator[] would add an empty list for each frame polled. The entry
        // stays in the queue, so the events are meant for one poll per frame.
        auto it = queue->find(engine::Time::FrameCount());
        if (it != queue->end()) out.insert(out.end(), it->second.begin(), it->second.end());
    }
    engine::Vector2Int ScreenSize() const override { return size; }
    float ReportedDpi() const override { return dpi; }
};

// Records every pointer event it receives as "<frame> <kind> <x>,<y>" lines.
class PointerRecorder : public engine::Component,
                        public engine::platform::IPointerDownHandler,
                        public engine::platform::IPointerUpHandler,
                        public engine::platform::IPointerClickHandler,
                        public engine::platform::IBeginDragHandler,
                        public engine::platform::IDragHandler,
                        public engine::platform::IEndDragHandler {
public:
    // Not owned, so it must outlive the callbacks; nothing is recorded while it is null.
    std::vector<std::string>* log = nullptr;
    // Starts each line when set, so that several recorders can share a log and still be told
    // apart.
    std::string tag;

    void OnPointerDown(const engine::platform::PointerEventData& d) override { Add("down", d); }
    void OnPointerUp(const engine::platform::PointerEventData& d) override { Add("up", d); }
    void OnPointerClick(const engine::platform::PointerEventData& d) override { Add("click", d); }
    void OnBeginDrag(const engine::platform::PointerEventData& d) override { Add("begin", d); }
    void OnDrag(const engine::platform::PointerEventData& d) override { Add("drag", d); }
    void OnEndDrag(const engine::platform::PointerEventData& d) override { Add("end", d); }

private:
    void Add(const char* kind, const engine::platform::PointerEventData& d) {
        if (!log) return;
        // The frame number makes a callback that comes a frame late show up as a difference.
        // ReplayTest searches for the kind with a space on both sides, so those spaces must stay.
        log->push_back(fmt::format("{}{} {} p{} {},{} d{},{} from {},{}", tag.empty() ? "" : tag + " ",
                                   engine::Time::FrameCount(), kind, d.pointerId, d.position.x, d.position.y,
                                   d.delta.x, d.delta.y, d.pressPosition.x, d.pressPosition.y));
    }
};

}  // namespace testsupport
