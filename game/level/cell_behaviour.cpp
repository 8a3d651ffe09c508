// Cell content: adding, blocking, initialisation and the authoring operations.
#include "game/level/cell_behaviour.h"

#include <exception>
#include <typeinfo>

#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/tasks/when_all.h"

namespace game::level {

// Runs one cell's list of content factories: it starts them, answers questions about blocking and
// type, and lets authoring code prune, clear or copy them. Code that changes the list also raises
// _version, because the lazy walks compare it to notice a change under them; new code that edits
// the list must do the same. Init works on a snapshot of the list and waits for all the starts
// together.
engine::tasks::Task<void> CellBehaviour::Init(LevelBehaviour& level, GridBehaviour& grid) {
    // A cell whose content was never created keeps no factories.
    if (GetTransform().ChildCount() == 0 && !cellContents.empty()) {
        cellContents.clear();
        ++_version;
    }
    // Read before the wait, because the log line needs it when the cell may no longer exist.
    const std::string name = GetGameObject().Name();
    // A copy: content may register factories in other cells (or this one) while it initialises.
    const std::vector<FactoryPtr> factories = cellContents;
    std::vector<engine::tasks::Task<void>> inits;
    for (const FactoryPtr& f : factories) {
        try {
            inits.push_back(f->InitObject(level, grid, *this));
        } catch (...) {
            // A throw from the call itself becomes a failed task, so the remaining factories still
            // start and the error surfaces at the joint wait.
            inits.push_back(engine::tasks::FromException<void>(std::current_exception()));
        }
    }
    // Nothing of this cell is touched after the wait: it may be gone by then.
    try {
        co_await engine::tasks::WhenAll(std::move(inits));
    } catch (const std::exception& e) {
        engine::Debug::LogError(name + e.what());
        throw;
    }
}

void CellBehaviour::Add(FactoryPtr factory) {
    // The null test has to come first, since typeid reads the object. A rejected factory leaves
    // _version alone, so walks in progress carry on.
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
    // With two non-blocking entries A and B, another A is suitable but a C is not; with only A
    // present, either is.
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
        // More than a question: a typed factory may pick up its created object again here and hand
        // it the record anew.
        if (!f->IsValid(*this)) {
            engine::Debug::LogFormat("Invalid content: {} in {}", f->ObstaclePath(), GetGameObject().Name());
            f->Clear();
            ++removed;
            continue;
        }
        kept.push_back(f);
    }
    cellContents = std::move(kept);
    // Raised even when nothing was dropped, so a walk begun earlier cannot continue past this
    // check.
    ++_version;
    if (cellContents.empty()) {
        // With no factory left, nothing accounts for the children, so they go too. An empty list
        // with two stray children returns 2.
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
