// Pairing of portals through their shared record and the registry of the level being built.
#include "game/level/portal_data.h"

#include <fmt/format.h>

#include <stdexcept>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/serial/serial_error.h"
#include "game/level/portals/portal_content.h"
#include "game/level/portals/portals_registry.h"

namespace game::level {

// Joins portals into pairs by id. One static map leads from an id to its portal, the other from an
// id to the partner's id, and both last until Clear. Both ends must go through Add before Setup
// runs on either, because Setup asks GetPair for the partner and stores the two portals in the
// record.
std::map<std::string, engine::Ref<PortalContent>> PortalsRegistry::_directData;
std::map<std::string, std::string> PortalsRegistry::_crossoverData;

// Passing null empties the reference but keeps the id, so the pair can still be found by id.
void PortalData::SetFirtsPortal(PortalContent* portal) {
    _firtsPortal = portal;
    if (portal) _firstID = portal->ID();
}

void PortalData::SetSecondPortal(PortalContent* portal) {
    _secondPortal = portal;
    if (portal) _secondID = portal->ID();
}

void PortalData::ResetID() {
    if (PortalContent* first = _firtsPortal.Get()) _firstID = first->ID();
    if (PortalContent* second = _secondPortal.Get()) _secondID = second->ID();
}

// With ids "a" and "b", portal "b" becomes the second end and the first is looked up as its pair.
// A failed lookup leaves that end null; a portal with neither id changes nothing.
void PortalData::Setup(PortalContent& portal) {
    if (portal.ID() == _firstID) {
        _firtsPortal = &portal;
        _secondPortal = PortalsRegistry::GetPair(portal);
    } else if (portal.ID() == _secondID) {
        _secondPortal = &portal;
        _firtsPortal = PortalsRegistry::GetPair(portal);
    }
}

// Compares object identity, not ids, so it depends on the ends having been set. The result is null
// when the other end is empty.
PortalContent* PortalData::GetOther(const PortalContent& portal) const {
    if (_firtsPortal.Get() == &portal) return _secondPortal.Get();
    if (_secondPortal.Get() == &portal) return _firtsPortal.Get();
    throw std::runtime_error("Wrong portal!");
}

// The reference points into this record, so it must not outlive the record.
const std::string& PortalData::GetOtherID(const std::string& id) const {
    if (id == _firstID) return _secondID;
    if (id == _secondID) return _firstID;
    throw std::runtime_error("Wrong portal ID!");
}

// The checks come before the first write, so a rejected portal leaves both maps as they were.
void PortalsRegistry::Add(PortalContent& portal) {
    using engine::serial::Excerpt;
    engine::Transform* parent = portal.GetTransform().Parent();
    const std::string cell = parent ? parent->GetGameObject().Name() : "no cell";
    if (!portal.Data())
        throw std::runtime_error(fmt::format("Wrong portal ID! The portal '{}' in {} has no pair record",
                                             Excerpt(portal.ID()), cell));
    const PortalData& pair = *portal.Data();
    if (portal.ID() != pair.FirstID() && portal.ID() != pair.SecondID())
        throw std::runtime_error(
            fmt::format("Wrong portal ID! The portal '{}' in {} is neither end of its pair ('{}' and '{}')",
                        Excerpt(portal.ID()), cell, Excerpt(pair.FirstID()), Excerpt(pair.SecondID())));
    const std::string& other = pair.GetOtherID(portal.ID());
    if (_directData.count(portal.ID()))
        throw std::runtime_error(
            fmt::format("Portal id is already registered: '{}' (again in {})", Excerpt(portal.ID()), cell));
    _directData[portal.ID()] = &portal;
    _crossoverData[portal.ID()] = other;
}

// Takes two steps: "a" gives "b" in the crossover map, and "b" gives the portal in the direct map.
// Failures are logged and return null instead of throwing.
PortalContent* PortalsRegistry::GetPair(const PortalContent& portal) {
    engine::Transform* parent = portal.GetTransform().Parent();
    const std::string cell = parent ? parent->GetGameObject().Name() : "";
    auto partner = _crossoverData.find(portal.ID());
    if (partner == _crossoverData.end()) {
        engine::Debug::LogError("[PORTALS DATA]: No data for id: " + portal.ID() + " cell: " + cell);
        return nullptr;
    }
    auto found = _directData.find(partner->second);
    // An entry can outlast its portal, so a dead reference counts as not found.
    if (found == _directData.end() || !found->second.IsAlive()) {
        engine::Debug::LogError("[PORTALS DATA]: No portal with id: " + partner->second + " cell: " + cell);
        return nullptr;
    }
    return found->second.Get();
}

void PortalsRegistry::Clear() {
    _directData.clear();
    _crossoverData.clear();
}

}  // namespace game::level
