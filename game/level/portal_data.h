// The record of a portal pair, shared by both portals: the two ids and, once paired, the two portals.
#pragma once

#include <memory>
#include <string>

#include "engine/core/object.h"
#include "game/level/i_content_data.h"

namespace game::level {

class PortalContent;

class PortalData final : public IContentData {
public:
    enum class PortalType { Enter, Exit };

    PortalData() = default;
    PortalData(std::string firstID, std::string secondID)
        : _firstID(std::move(firstID)), _secondID(std::move(secondID)) {}

    PortalContent* FirtsPortal() const { return _firtsPortal.Get(); }
    PortalContent* SecondPortal() const { return _secondPortal.Get(); }
    // Setting a portal also takes its id.
    void SetFirtsPortal(PortalContent* portal);
    void SetSecondPortal(PortalContent* portal);
    const std::string& FirstID() const { return _firstID; }
    const std::string& SecondID() const { return _secondID; }
    void SetFirstID(std::string id) { _firstID = std::move(id); }
    void SetSecondID(std::string id) { _secondID = std::move(id); }

    // Takes the portal as the end its id names and finds the other end through the registry.
    void Setup(PortalContent& portal);
    // Throws "Wrong portal!" for a portal of neither end.
    PortalContent* GetOther(const PortalContent& portal) const;
    // Throws "Wrong portal ID!" for an id of neither end.
    const std::string& GetOtherID(const std::string& id) const;
    bool Contains(const PortalContent& portal) const {
        return _firtsPortal.Get() == &portal || _secondPortal.Get() == &portal;
    }
    bool IsEmpty() const { return !_firtsPortal && !_secondPortal; }
    bool IsValid() const {
        return _firtsPortal && _secondPortal && _firtsPortal.Get() != _secondPortal.Get();
    }
    // Both ids read from the two portals.
    void ResetID();
    PortalType GetType(const PortalContent& portal) const {
        return _firtsPortal.Get() == &portal ? PortalType::Enter : PortalType::Exit;
    }

    std::shared_ptr<IContentData> Copy() const override {
        return std::make_shared<PortalData>(_firstID, _secondID);
    }
    bool Equals(const IContentData* other) const override {
        auto* o = dynamic_cast<const PortalData*>(other);
        return o && o->_firtsPortal == _firtsPortal && o->_secondPortal == _secondPortal;
    }
    template <class V>
    void Fields(V& v) {
        v("_firstID", _firstID);
        v("_secondID", _secondID);
    }

private:
    engine::Ref<PortalContent> _firtsPortal;
    engine::Ref<PortalContent> _secondPortal;
    std::string _firstID;
    std::string _secondID;
};

}  // namespace game::level
