// A small saveable map kept as two parallel lists, keys in first-set order; raises Changed on every set.
#pragma once

#include <fmt/format.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/core/event.h"
#include "engine/serial/serial_error.h"

namespace game::data {

template <class TKey, class KValue>
class DumpDictionary {
public:
    DumpDictionary() = default;
    // Copies hold the entries, never the other's subscribers.
    DumpDictionary(const DumpDictionary& other) : _keys(other._keys), _values(other._values) {}
    DumpDictionary& operator=(const DumpDictionary& other) {
        _keys = other._keys;
        _values = other._values;
        return *this;
    }

    template <class V>
    void Fields(V& v) {
        v("_keys", _keys);
        v("_values", _values);
    }

    // A damaged file may hold lists of unequal length: the unmatched tail has no partner and is dropped.
    // A key listed twice is kept as it is (nothing is lost), but only its first entry is ever read.
    void AfterRead(engine::serial::SerialContext& ctx) {
        if (_keys.size() != _values.size()) {
            ctx.Warn(
                fmt::format("holds {} keys and {} values; the {} unmatched entries were dropped",
                            _keys.size(), _values.size(),
                            std::max(_keys.size(), _values.size()) - std::min(_keys.size(), _values.size())));
            std::size_t n = std::min(_keys.size(), _values.size());
            _keys.resize(n);
            _values.resize(n);
        }
        std::unordered_set<TKey> seen;
        std::size_t repeats = 0;
        const TKey* first = nullptr;
        for (const TKey& k : _keys)
            if (!seen.insert(k).second && repeats++ == 0) first = &k;
        if (first)
            ctx.Warn(
                fmt::format("lists {} key(s) more than once, the first {}; each is read from its first entry",
                            repeats, DescribeKey(*first)));
    }

    int Count() const { return static_cast<int>(_keys.size()); }

    bool TryGetValue(const TKey& id, KValue& value) const {
        value = KValue{};
        auto i = IndexOf(id);
        if (i < 0) return false;
        value = _values[static_cast<std::size_t>(i)];
        return true;
    }

    void SetValue(const TKey& id, const KValue& value) {
        auto i = IndexOf(id);
        if (i < 0) {
            _keys.push_back(id);
            _values.push_back(value);
        } else {
            _values[static_cast<std::size_t>(i)] = value;
        }
        Changed.Invoke(id, value);
    }

    // The pairs in first-set order. The walk re-reads the count at every step, so entries added while
    // walking are visited too.
    class ContentRange {
    public:
        struct End {};
        class Iterator {
        public:
            Iterator(const DumpDictionary* d, std::size_t i) : _d(d), _i(i) {}
            std::pair<TKey, KValue> operator*() const { return {_d->_keys[_i], _d->_values[_i]}; }
            Iterator& operator++() {
                ++_i;
                return *this;
            }
            bool operator!=(End) const { return _i < _d->_keys.size(); }

        private:
            const DumpDictionary* _d;
            std::size_t _i;
        };
        explicit ContentRange(const DumpDictionary* d) : _d(d) {}
        Iterator begin() const { return {_d, 0}; }
        End end() const { return {}; }

    private:
        const DumpDictionary* _d;
    };
    ContentRange Content() const { return ContentRange(this); }

    engine::Event<TKey, KValue> Changed;

private:
    static std::string DescribeKey(const TKey& k) {
        if constexpr (std::is_convertible_v<const TKey&, std::string_view>)
            return "'" + engine::serial::Excerpt(k) + "'";
        else
            return fmt::format("{}", k);
    }

    long IndexOf(const TKey& id) const {
        for (std::size_t i = 0; i < _keys.size(); ++i)
            if (_keys[i] == id) return static_cast<long>(i);
        return -1;
    }

    std::vector<TKey> _keys;
    std::vector<KValue> _values;
};

}  // namespace game::data
