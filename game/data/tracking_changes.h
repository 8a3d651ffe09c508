// Change tracking of a saved record: the store writes only records that changed since their last write.
#pragma once

namespace game::data {

class ITrackingChanges {
public:
    virtual ~ITrackingChanges() = default;
    // The record changed since its last successful write.
    virtual bool IsDirty() const = 0;
    // Called by the store after the record was written successfully.
    virtual void NotifyOnSave() = 0;
};

}  // namespace game::data
