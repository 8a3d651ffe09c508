// The interface of every cell content's data record, as stored with its factory in a level asset.
#pragma once

#include <memory>

namespace game::level {

class IContentData {
public:
    // Records are saved by their concrete type through one registry.
    using SerialRoot = IContentData;
    virtual ~IContentData() = default;
    // A new, independent record with the same field values.
    virtual std::shared_ptr<IContentData> Copy() const = 0;
    // False for null; otherwise same class and the fields that matter compare equal.
    virtual bool Equals(const IContentData* other) const = 0;
};

}  // namespace game::level
