// Cell content: adding, blocking, initialisation and the authoring operations.
#include "game/level/cell_behaviour.h"

#include <exception>
#include <typeinfo>

#include "engine/core/log.h"
#include "engine/core/transform.h"

namespace game::level {

void CellBehaviour::Init(LevelBehaviour& level, GridBehaviour& grid) {
    // A cell whose content was never created keeps no factories.
    if (GetTransform().ChildCount() == 0 && !cellContents.empty()) {
        cellContents.clear();
        ++_version;
    }
    std::exception_ptr failure;
    // A copy: content may register factories in other cells (or this one) while it initialises.
    const std::vector<FactoryPtr> factories = cellContents;
    for (const FactoryPtr& f : factories) {
        try {
            f->InitObject(level, grid, *this);
        } catch (const std::exception& e) {
            engine::Debug::LogError(GetGameObject().Name() + e.what());
            if (!failure) failure = std::current_exception();
        }
    }
    if (failure) std::rethrow_exception(failure);
}

void CellBehaviour::Add(FactoryPtr factory) {
    if (!factory || Contains(std::type_index(typeid(*factory)))) return;
    cellContents.push_back(std::move(factory));
    ++_version;
}

bool CellBehaviour::IsBlocked() const {
    for (const FactoryPtr& f : cellContents)
        if (f->IsBlock()) return true;
    return false;
}

bool CellBehaviour::Contains(std::type_index type) const {
    for (const FactoryPtr& f : cellContents)
        if (std::type_index(typeid(*f)) == type) return true;
    return false;
}

bool CellBehaviour::IsSuitableFactory(const FactoryPtr& factory) const {
    if (!factory) return false;
    if (cellContents.empty()) return true;
    if (IsBlocked()) return false;
    return Contains(std::type_index(typeid(*factory))) || cellContents.size() < 2;
}

int CellBehaviour::ValideteContent() {
    int removed = 0;
    std::vector<FactoryPtr> kept;
    for (FactoryPtr& f : cellContents) {
        if (!f) {
            ++removed;
            continue;
        }
        if (!f->IsValid(*this)) {
            engine::Debug::LogFormat("Invalid content: {} in {}", f->ObstaclePath(), GetGameObject().Name());
            f->Clear();
            ++removed;
            continue;
        }
        kept.push_back(f);
    }
    cellContents = std::move(kept);
    ++_version;
    if (cellContents.empty()) {
        for (engine::Transform* child : GetTransform().Children()) {
            engine::Object::Destroy(&child->GetGameObject());
            ++removed;
        }
    }
    return removed;
}

void CellBehaviour::Clear() {
    for (const FactoryPtr& f : cellContents) f->Clear();
    cellContents.clear();
    ++_version;
}

std::vector<CellBehaviour::FactoryPtr> CellBehaviour::CopyContent() const {
    std::vector<FactoryPtr> out;
    for (const FactoryPtr& f : cellContents) out.push_back(f->Copy());
    return out;
}

}  // namespace game::level
