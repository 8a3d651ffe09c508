// Runtime key of a saved record type: its simple name (which names its file) and how to read and write it.
#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/serial/json.h"
#include "game/data/tracking_changes.h"

namespace game::data {

// A record type T names itself with `static constexpr const char* TypeName` and declares Fields().
struct RecordType {
    std::type_index id;
    const char* name;
    std::shared_ptr<void> (*create)();
    std::string (*write)(const void* record);
    // Reads the parsed file into a fresh record, in place (records may hold subscriptions to their own
    // members); throws engine::serial::SerialError, and leaves what it repaired in the context's warnings.
    void (*read)(const engine::serial::Json& json, void* record, engine::serial::SerialContext& ctx);
    ITrackingChanges* (*tracking)(void* record);  // null for records without change tracking

    bool operator==(const RecordType& other) const { return id == other.id; }

    template <class T>
    static const RecordType& Of() {
        static const RecordType type{
            typeid(T),
            T::TypeName,
            []() -> std::shared_ptr<void> { return std::make_shared<T>(); },
            [](const void* record) {
                return engine::serial::ToJson(*static_cast<const T*>(record), T::TypeName);
            },
            [](const engine::serial::Json& json, void* record, engine::serial::SerialContext& ctx) {
                engine::serial::ReadInPlace(json, *static_cast<T*>(record), ctx);
            },
            [](void* record) -> ITrackingChanges* {
                if constexpr (std::is_base_of_v<ITrackingChanges, T>)
                    return static_cast<T*>(record);
                else
                    return nullptr;
            },
        };
        return type;
    }
};

}  // namespace game::data
