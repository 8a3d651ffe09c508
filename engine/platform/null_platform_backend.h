// Window-less platform for headless runs and tests: a fixed screen and no events of its own.
#pragma once

#include "engine/platform/platform_backend.h"

namespace engine::platform {

class NullPlatformBackend final : public IPlatformBackend {
public:
    explicit NullPlatformBackend(Vector2Int size = {450, 800}, float dpi = 0) : _size(size), _dpi(dpi) {}
    void PollEvents(std::vector<PlatformEvent>&) override {}
    Vector2Int ScreenSize() const override { return _size; }
    float ReportedDpi() const override { return _dpi; }
    void SetScreenSize(Vector2Int size) { _size = size; }
    void SetReportedDpi(float dpi) { _dpi = dpi; }

private:
    Vector2Int _size;
    float _dpi;
};

}  // namespace engine::platform
