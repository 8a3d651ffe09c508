// Cache of saved records keyed by record type, over a storage; saves only what changed.
#pragma once

#include <memory>
#include <stdexcept>
#include <vector>

#include "game/data/data_storage.h"

namespace game::data {

class GameData {
public:
    explicit GameData(std::shared_ptr<IDataStorage> storage) : _storage(std::move(storage)) {}

    // Loads the record of type T through the storage and caches it. Throws std::logic_error when T is
    // already cached (the first record stays); nothing is cached when the result carries an error.
    template <class T>
    LoadDataResult<T> Load(std::shared_ptr<T> defaultValue) {
        auto result = _storage->Load<T>(std::move(defaultValue));
        if (!result.Error) {
            if (Find(RecordType::Of<T>()))
                throw std::logic_error(std::string("A record of type ") + T::TypeName + " is already cached");
            _data.push_back({&RecordType::Of<T>(), result.Data});
        }
        return result;
    }

    // The cached record of type T, or null.
    template <class T>
    std::shared_ptr<T> Get() const {
        const Entry* e = Find(RecordType::Of<T>());
        return e ? std::static_pointer_cast<T>(e->record) : nullptr;
    }

    // Caches the record under T, replacing any record there (in its place in the save order).
    template <class T>
    void Add(std::shared_ptr<T> data) {
        if (Entry* e = Find(RecordType::Of<T>()))
            e->record = std::move(data);
        else
            _data.push_back({&RecordType::Of<T>(), std::move(data)});
    }

    template <class T>
    SaveDataResult AddAndSave(std::shared_ptr<T> data) {
        Add(data);
        return _storage->Save<T>(data);
    }

    // Writes the cached record of T; throws std::runtime_error when none is cached.
    template <class T>
    SaveDataResult Save() {
        const Entry* e = Find(RecordType::Of<T>());
        if (!e)
            throw std::runtime_error(std::string("The cached storage doesn't containce data with type ") +
                                     T::TypeName);
        return _storage->Save(std::static_pointer_cast<const void>(e->record), *e->type);
    }

    // Writes every dirty record (and every record without change tracking) in the order they were cached,
    // one after the other. A storage result that failed is logged and the walk goes on; a storage call that
    // throws stops the walk and the exception leaves SaveAll. Unwritten records stay dirty.
    void SaveAll();

private:
    struct Entry {
        const RecordType* type;
        std::shared_ptr<void> record;
    };
    Entry* Find(const RecordType& type) {
        for (auto& e : _data)
            if (*e.type == type) return &e;
        return nullptr;
    }
    const Entry* Find(const RecordType& type) const { return const_cast<GameData*>(this)->Find(type); }

    std::shared_ptr<IDataStorage> _storage;
    std::vector<Entry> _data;  // in the order added; never shrinks
};

}  // namespace game::data
