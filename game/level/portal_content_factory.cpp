// Portal ids from the asset to the object and its record.
#include "game/level/portal_content_factory.h"

namespace game::level {

// Keeps a portal's id the same in the factory, the portal object and the matching end of the pair
// record, generating one only when the factory has none.
void PortalContentFactory::ResetID() {
    PortalContent* portal = Item();
    if (_id.empty() && portal) _id = std::to_string(portal->GetInstanceID());
    if (!portal) return;
    portal->SetID(_id);
    const std::shared_ptr<PortalData>& record = _data;
    if (!record) return;
    if (record->FirtsPortal() == portal)
        record->SetFirstID(_id);
    else if (record->SecondPortal() == portal)
        record->SetSecondID(_id);
}

std::shared_ptr<BaseContentFactory<>> PortalContentFactory::Copy() const {
    // Settles the id first, so the original and its copy carry the same one. The cast is needed
    // because ResetID writes to the factory.
    const_cast<PortalContentFactory*>(this)->ResetID();
    auto f = CopyAs<PortalContentFactory>();
    f->_id = _id;
    return f;
}

}  // namespace game::level
