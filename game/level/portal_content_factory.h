// Creates a portal and hands it its id from the level asset.
#pragma once

#include <string>

#include "game/level/base_content_factory.h"
#include "game/level/portal_data.h"
#include "game/level/portals/portal_content.h"

namespace game::level {

class PortalContentFactory final : public BaseContentFactory<PortalContent, PortalData> {
public:
    PortalContentFactory() : PortalContentFactory(DefaultData()) {}
    explicit PortalContentFactory(std::shared_ptr<PortalData> data) : BaseContentFactory(std::move(data)) {}

    const std::string& ID() const { return _id; }
    void SetID(std::string id) { _id = std::move(id); }
    std::string PathCategory() const override { return "Specials"; }
    std::string PathObjectName() const override { return "Portal"; }
    void OnObjectCreated(engine::GameObject& object) override {
        BaseContentFactory::OnObjectCreated(object);
        ResetID();
    }
    // Without an id the portal object's instance id gives one; the id is handed to the portal and, for the
    // end of the record this portal is, to the record.
    void ResetID();
    std::shared_ptr<BaseContentFactory<>> Copy() const override;

    template <class V>
    void Fields(V& v) {
        BaseContentFactory::Fields(v);
        v("_id", _id);
    }

private:
    std::string _id;
};

}  // namespace game::level
