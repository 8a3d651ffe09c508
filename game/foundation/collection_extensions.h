// Operations on sequences, lists and arrays: walks, positions, neighbours, random picks, removal.
#pragma once

#include <concepts>
#include <cstddef>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/random.h"
#include "game/foundation/i_weighable_item.h"

namespace game::foundation {

// Positions out of range throw std::out_of_range. Random draws come from engine::Random: an integer
// in [0, count), a float in [0, total] with both ends.
class CollectionExtensions {
public:
    // Calls the action with each element in order; returns the sequence for chaining.
    template <class Range, class F>
    static Range& Foreach(Range& collection, F&& action) {
        for (auto& item : collection) action(item);
        return collection;
    }
    template <class Range, class F>
    static const Range& Foreach(const Range& collection, F&& action) {
        for (const auto& item : collection) action(item);
        return collection;
    }

    // From the last element to the first.
    template <class List, class F>
    static void ReversedForeach(const List& list, F&& action) {
        for (std::ptrdiff_t i = std::ssize(list) - 1; i >= 0; --i) action(list[static_cast<size_t>(i)]);
    }

    // The element at the position, counting along the walk.
    template <class Range>
    static const auto& Index(const Range& collection, int index) {
        int i = 0;
        for (const auto& item : collection) {
            if (index >= 0 && i == index) return item;
            ++i;
        }
        throw std::out_of_range("index " + std::to_string(index) + " is outside the sequence");
    }

    // Position of the first element equal to the item (by its own equality, else the same object),
    // or -1.
    template <class Range, class T>
    static int IndexOf(const Range& collection, const T& item) {
        int i = 0;
        for (const auto& element : collection) {
            if (Same(element, item)) return i;
            ++i;
        }
        return -1;
    }

    // Every element except the one at the position; an index outside leaves the sequence whole.
    template <class Range>
    static auto ExceptIndex(const Range& collection, int index) {
        std::vector<std::decay_t<decltype(*std::begin(collection))>> out;
        int i = 0;
        for (const auto& item : collection)
            if (i++ != index) out.push_back(item);
        return out;
    }

    // The element after current (after the last: the first; current absent: the first).
    template <class List, class T>
    static const auto& GetNext(const List& list, const T& current) {
        CheckNotEmpty(list);
        const int i = IndexOf(list, current);
        return list[static_cast<size_t>((i + 1) % static_cast<int>(std::size(list)))];
    }
    // The element before current (before the first: the last; current absent: the last).
    template <class List, class T>
    static const auto& GetPrev(const List& list, const T& current) {
        CheckNotEmpty(list);
        int i = IndexOf(list, current) - 1;
        if (i < 0) i = static_cast<int>(std::size(list)) - 1;
        return list[static_cast<size_t>(i)];
    }

    template <class Range>
    static const auto& GetRandom(const Range& collection) {
        const int count = static_cast<int>(std::distance(std::begin(collection), std::end(collection)));
        if (count == 0) throw std::out_of_range("random element of an empty sequence");
        return Index(collection, engine::Random::Range(0, count));
    }

    // `length` picks with replacement (an element may come more than once); none for length <= 0.
    template <class List>
    static auto GetRandomPiece(const List& list, int length) {
        std::vector<std::decay_t<decltype(list[0])>> out;
        if (length <= 0) return out;
        CheckNotEmpty(list);
        for (int i = 0; i < length; ++i)
            out.push_back(
                list[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(std::size(list))))]);
        return out;
    }

    // A pick by weight: a draw r in [0, total], the first item whose running sum reaches r (the last
    // one when rounding leaves none). Items are pointers (or smart pointers) to IWeighableItem.
    template <class Range>
    static auto GetRandomByWeight(const Range& items) {
        float total = 0.0f;
        for (const auto& item : items) total += item->Weight();
        const float r = engine::Random::Range(0.0f, total);
        float sum = 0.0f;
        const auto* last = static_cast<std::decay_t<decltype(*std::begin(items))>*>(nullptr);
        for (const auto& item : items) {
            sum += item->Weight();
            if (r <= sum) return item;
            last = &item;
        }
        if (!last) throw std::out_of_range("weighted pick from an empty sequence");
        return *last;
    }

    // Removes the matching elements, keeping the order of the rest; returns how many went. When none
    // matches the vector is left untouched.
    template <class T, class Pred>
    static int RemoveAll(std::vector<T>& items, Pred&& match) {
        size_t free = 0;
        while (free < items.size() && !match(items[free])) ++free;
        if (free == items.size()) return 0;
        const size_t oldLength = items.size();
        for (size_t i = free + 1; i < oldLength; ++i)
            if (!match(items[i])) items[free++] = std::move(items[i]);
        items.resize(free);
        items.shrink_to_fit();
        return static_cast<int>(oldLength - free);
    }

    // Removes and returns the last element (the list as a stack).
    template <class T>
    static T Dequeue(std::vector<T>& list) {
        if (list.empty()) throw std::out_of_range("Dequeue from an empty list");
        T last = std::move(list.back());
        list.pop_back();
        return last;
    }

    template <class List>
    static int GetLastIndex(const List& list) {
        return static_cast<int>(std::size(list)) - 1;
    }

private:
    template <class A, class B>
    static bool Same(const A& a, const B& b) {
        if constexpr (std::equality_comparable_with<const A&, const B&>)
            return a == b;
        else
            return static_cast<const void*>(std::addressof(a)) == static_cast<const void*>(std::addressof(b));
    }
    template <class List>
    static void CheckNotEmpty(const List& list) {
        if (std::size(list) == 0) throw std::out_of_range("the list is empty");
    }
};

}  // namespace game::foundation
