// The clock of the shop and the wheel: local and UTC time as date-time ticks.
#pragma once

#include <cstdint>

namespace game::meta {

class IDataTimeService {
public:
    virtual ~IDataTimeService() = default;
    virtual int64_t Now() const = 0;     // local time
    virtual int64_t UtcNow() const = 0;  // UTC
};

// The device clock.
class DeviceDateTimeService final : public IDataTimeService {
public:
    int64_t Now() const override;
    int64_t UtcNow() const override;
};

}  // namespace game::meta
