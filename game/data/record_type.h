// Runtime key of a saved record type: its simple name (which names its file) and how to read and write it.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "game/data/record_json.h"
#include "game/data/tracking_changes.h"

namespace game::data {

// A record type T names itself with `static constexpr const char* TypeName` and declares Fields().
struct RecordType {
    std::type_index id;
    const char* name;
    std::shared_ptr<void> (*create)();
    std::string (*write)(const void* record);
    bool (*read)(std::string_view text, void* record, std::string& error, json::ReadNotes& notes);
    ITrackingChanges* (*tracking)(void* record);  // null for records without change tracking

    bool operator==(const RecordType& other) const { return id == other.id; }

    template <class T>
    static const RecordType& Of() {
        static const RecordType type{
            typeid(T),
            T::TypeName,
            []() -> std::shared_ptr<void> { return std::make_shared<T>(); },
            [](const void* record) { return json::Write(*static_cast<const T*>(record)); },
            [](std::string_view text, void* record, std::string& error, json::ReadNotes& notes) {
                return json::Read(text, *static_cast<T*>(record), error, notes);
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
