// One grid cell: the ordered content factories of that cell and whether they block a slide.
#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <typeindex>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/tasks/task.h"
#include "game/level/base_content_factory.h"

namespace game::level {

class LevelBehaviour;
class GridBehaviour;

// A lazy walk over a cell's list that saw the list change under it.
struct ContentChangedDuringWalk : std::logic_error {
    using std::logic_error::logic_error;
};

class CellBehaviour final : public engine::Component {
public:
    using FactoryPtr = std::shared_ptr<BaseContentFactory<>>;

    // Walks the live list on demand; yields each factory (Objects false) or created object (Objects true)
    // that is a T. Adding or removing content of the cell during the walk ends it with
    // ContentChangedDuringWalk.
    template <class T, bool Objects>
    class Walk {
    public:
        using Value = std::conditional_t<Objects, T*, std::shared_ptr<T>>;
        class iterator {
        public:
            using value_type = Value;
            using difference_type = std::ptrdiff_t;
            iterator() = default;
            iterator(const Walk* walk, size_t index) : _walk(walk), _index(index) { Settle(); }
            Value operator*() const { return _value; }
            iterator& operator++() {
                ++_index;
                Settle();
                return *this;
            }
            void operator++(int) { ++*this; }
            bool operator==(const iterator& o) const { return AtEnd() == o.AtEnd(); }

        private:
            bool AtEnd() const { return !_walk || _index == SIZE_MAX; }
            void Settle();
            const Walk* _walk = nullptr;
            size_t _index = SIZE_MAX;
            Value _value{};
        };

        explicit Walk(const CellBehaviour& cell)
            : _cell(const_cast<CellBehaviour*>(&cell)), _version(cell._version) {}
        iterator begin() const { return iterator(this, 0); }
        iterator end() const { return iterator(); }

    private:
        engine::Ref<CellBehaviour> _cell;
        uint64_t _version;
    };

    const std::vector<FactoryPtr>& Content() const { return cellContents; }
    engine::Rect Rect() const { return _rect; }
    void SetRect(engine::Rect rect) { _rect = rect; }
    // The world position of the cell's object: the centre of its rect.
    engine::Vector3 Position() const { return GetTransform().Position(); }

    // Starts every factory's initialisation in list order and awaits them all; a failure is logged as the
    // cell's name followed by its text, and the task fails with it.
    engine::tasks::Task<void> Init(LevelBehaviour& level, GridBehaviour& grid);
    // Appends unless a factory of exactly the same concrete type is there (then drops it silently).
    void Add(FactoryPtr factory);
    bool IsBlocked() const;
    // A factory of exactly this concrete type is present.
    bool Contains(std::type_index type) const;

    template <class T>
    bool Contains() const {
        return Get<T>() != nullptr;
    }
    template <class T>
    std::shared_ptr<T> Get() const {
        for (auto& f : cellContents)
            if (auto t = std::dynamic_pointer_cast<T>(f)) return t;
        return nullptr;
    }
    template <class T>
    T* GetObject() const {
        for (auto& f : cellContents)
            if (BaseContentBehaviour<>* obj = f->CurrentObject())
                if (auto* t = dynamic_cast<T*>(obj)) return t;
        return nullptr;
    }
    template <class T>
    Walk<T, true> GetObjects() const {
        return Walk<T, true>(*this);
    }
    template <class T>
    Walk<T, false> GetFactories() const {
        return Walk<T, false>(*this);
    }
    template <class T>
    void Remove() {
        for (auto it = cellContents.begin(); it != cellContents.end(); ++it)
            if (std::dynamic_pointer_cast<T>(*it)) {
                FactoryPtr f = *it;
                cellContents.erase(it);
                ++_version;
                f->Clear();
                return;
            }
    }

    // Authoring: whether the factory may go into this cell.
    bool IsSuitableFactory(const FactoryPtr& factory) const;
    // Authoring: drops empty and invalid entries (and, when none is left, the child objects); returns how
    // many entries and objects went.
    int ValideteContent();
    // Authoring: clears every factory and empties the list.
    void Clear();
    // Authoring: a copy of each factory, in list order.
    std::vector<FactoryPtr> CopyContent() const;

private:
    friend class GridBehaviour;
    std::vector<FactoryPtr> cellContents;
    engine::Rect _rect;
    engine::Vector2Int _madeAt{-1, -1};  // column and row given by the grid that made it
    uint64_t _version = 0;
};

template <class T, bool Objects>
void CellBehaviour::Walk<T, Objects>::iterator::Settle() {
    if (AtEnd()) return;
    CellBehaviour* cell = _walk->_cell.Get();
    if (!cell) {
        _index = SIZE_MAX;
        return;
    }
    if (cell->_version != _walk->_version)
        throw ContentChangedDuringWalk(cell->GetGameObject().Name() + ": content changed during a walk");
    const auto& list = cell->cellContents;
    for (; _index < list.size(); ++_index) {
        if constexpr (Objects) {
            if (BaseContentBehaviour<>* obj = list[_index]->CurrentObject())
                if (auto* t = dynamic_cast<T*>(obj)) {
                    _value = t;
                    return;
                }
        } else {
            if (auto t = std::dynamic_pointer_cast<T>(list[_index])) {
                _value = std::move(t);
                return;
            }
        }
    }
    _index = SIZE_MAX;
}

}  // namespace game::level
