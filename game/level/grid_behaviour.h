// The 64 x 64 grid of a level: its rows of cells, lookups by position and content, and the slide search.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/tasks/task.h"
#include "game/level/cell_behaviour.h"
#include "game/level/sliding_search.h"

namespace game::level {

class MeshGenerator;
class SecretLevelPartController;
class PlayerContentFactory;
class FinishContentFactory;

class GridBehaviour final : public engine::Component {
public:
    static constexpr engine::Vector2Int SIZE{64, 64};

    // One row; the index is the column.
    struct Line {
        std::vector<engine::Ref<CellBehaviour>> Cells;
        CellBehaviour* operator[](int i) const { return Cells[static_cast<size_t>(i)].Get(); }
    };

    // The cells a slide passes, examined one by one as the caller walks (a cell's blocking is read when
    // the walk reaches it).
    class TargetCells {
    public:
        class iterator {
        public:
            using value_type = CellBehaviour*;
            using difference_type = std::ptrdiff_t;
            iterator() = default;
            explicit iterator(TargetCells* seq) : _seq(seq) { ++*this; }
            CellBehaviour* operator*() const { return _cell; }
            iterator& operator++();
            void operator++(int) { ++*this; }
            bool operator==(const iterator& o) const { return _cell == o._cell; }

        private:
            TargetCells* _seq = nullptr;
            CellBehaviour* _cell = nullptr;
        };
        TargetCells(const GridBehaviour& grid, std::optional<engine::Vector2Int> from,
                    SlidingSearch::Axis axis)
            : _grid(const_cast<GridBehaviour*>(&grid)), _walk(grid.Size(), from, axis) {}
        // Single pass: begin() continues where the walk stands.
        iterator begin() { return iterator(this); }
        iterator end() { return iterator(); }
        std::vector<CellBehaviour*> ToVector();

    private:
        engine::Ref<GridBehaviour> _grid;
        SlidingSearch::Walk _walk;
    };

    // Builds the rows and cells (on a grid without rows).
    void Create(engine::Vector2Int size, engine::Vector2 cellSize);
    // Creates the secret part's cover object under the grid's parent; fails with an error naming the address.
    engine::tasks::Task<void> CreateMeshGenerator();
    // Sets up the secret part once every cell is initialised: collects it, covers it and reveals it when
    // a secret wall is crushed.
    void Init();
    // The secret part, once Init has run.
    const SecretLevelPartController* SecretPart() const { return _secretPart.get(); }

    const std::vector<Line>& Rows() const { return grid; }
    engine::Vector2Int Size() const { return currentSize; }
    engine::Vector2 CellSize() const { return currentCellSize; }
    MeshGenerator* SecretMeshGenerator() const { return _secretMeshGenerator.Get(); }
    // Authoring: whether a new size or cell size asks for a rebuild.
    bool IsNeedRecreate(engine::Vector2Int size, engine::Vector2 cellSize) const {
        return !(size == currentSize) || cellSize != currentCellSize;
    }

    // The cell whose rect holds the point (lower and left edges inside), or null.
    CellBehaviour* GetCellByPosition(engine::Vector2 point) const;
    // Column and row of a cell, found by walking the rows; none for a cell of no row.
    std::optional<engine::Vector2Int> CoordinatesOf(const CellBehaviour& cell) const;
    CellBehaviour* CellAt(engine::Vector2Int c) const { return grid[static_cast<size_t>(c.y)][c.x]; }

    CellBehaviour* GetTargetCell(const CellBehaviour& from, engine::Vector2 direction) const;
    TargetCells GetTargetCells(const CellBehaviour& from, engine::Vector2 direction) const;
    TargetCells FindInLine(const CellBehaviour& from, bool isRight) const;
    TargetCells FindInColumns(const CellBehaviour& from, bool isUp) const;

    CellBehaviour* Start() const;
    CellBehaviour* Finish() const;

    // Grid queries in enumeration order. They return snapshots, so a caller may change cells while
    // walking the result.
    template <class T>
    CellBehaviour* GetCellByContentType() const {
        for (CellBehaviour* c : *this)
            if (c && c->Get<T>()) return c;
        return nullptr;
    }
    template <class T>
    std::vector<CellBehaviour*> GetCellsByContentType() const {
        std::vector<CellBehaviour*> out;
        for (CellBehaviour* c : *this)
            if (c && c->Contains<T>()) out.push_back(c);
        return out;
    }
    template <class T>
    std::vector<T*> GetObjectsOfType() const {
        std::vector<T*> out;
        for (CellBehaviour* c : *this)
            if (c && !c->Content().empty())
                for (T* o : c->GetObjects<T>()) out.push_back(o);
        return out;
    }
    template <class T>
    std::vector<std::shared_ptr<T>> GetFactoriesOfType() const {
        std::vector<std::shared_ptr<T>> out;
        for (CellBehaviour* c : *this)
            if (c && !c->Content().empty())
                for (auto f : c->GetFactories<T>()) out.push_back(f);
        return out;
    }

    // Enumeration: row 0 from column 0, then row 1, and so on.
    class const_iterator {
    public:
        using value_type = CellBehaviour*;
        using difference_type = std::ptrdiff_t;
        const_iterator() = default;
        explicit const_iterator(std::vector<engine::Ref<CellBehaviour>>::const_iterator it) : _it(it) {}
        CellBehaviour* operator*() const { return _it->Get(); }
        const_iterator& operator++() {
            ++_it;
            return *this;
        }
        bool operator==(const const_iterator& o) const { return _it == o._it; }

    private:
        std::vector<engine::Ref<CellBehaviour>>::const_iterator _it;
    };
    const_iterator begin() const { return const_iterator(_cells.begin()); }
    const_iterator end() const { return const_iterator(_cells.end()); }
    size_t CellCount() const { return _cells.size(); }

private:
    static std::string CellName(size_t row, size_t column);

    std::vector<Line> grid;
    std::vector<engine::Ref<CellBehaviour>> _cells;  // the rows flattened in enumeration order
    engine::Vector2Int currentSize;
    engine::Vector2 currentCellSize;
    engine::Ref<MeshGenerator> _secretMeshGenerator;
    std::shared_ptr<SecretLevelPartController> _secretPart;
};

}  // namespace game::level
