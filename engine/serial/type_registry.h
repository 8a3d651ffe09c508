// Closed registry of the concrete types a polymorphic saved field may hold, by their saved names.
#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/serial/serial_error.h"

namespace engine::serial {

namespace detail {
class PlainReader;
template <class T>
void WriteFields(const T& record, nlohmann::ordered_json& out, SerialContext& ctx);
template <class T>
void ReadFields(const nlohmann::ordered_json& in, T& record, SerialContext& ctx);
template <class T>
void ReadPlainMembers(PlainReader& in, T& record, SerialContext& ctx, bool first);
}  // namespace detail

// One registry per root type. A field `std::shared_ptr<T>` or `std::unique_ptr<T>` with a polymorphic T
// uses the registry of T::SerialRoot when T declares one, else that of T itself; only names registered
// there can be loaded. Register types at start-up, before anything is loaded.
template <class Root>
class TypeRegistry {
public:
    struct Entry {
        std::string name;
        std::type_index type;
        std::unique_ptr<Root> (*create)();
        void (*write)(const Root&, nlohmann::ordered_json&, SerialContext&);
        void (*read)(Root&, const nlohmann::ordered_json&, SerialContext&);
        // The members after "$type", straight from plain text (see TryReadPlain).
        void (*readPlain)(Root&, detail::PlainReader&, SerialContext&);
    };

    // Registers Derived (default-constructible, with Fields) under its saved name. Registering the same
    // pair again is harmless; a name or a type already taken by another registration is a logic error.
    template <class Derived>
    requires std::is_base_of_v<Root, Derived> && std::is_default_constructible_v<Derived>
    static void Register(std::string name) {
        for (const Entry& e : Entries()) {
            bool sameName = e.name == name, sameType = e.type == std::type_index(typeid(Derived));
            if (sameName && sameType) return;
            if (sameName || sameType)
                throw std::logic_error("serial type registry: '" + name + "' clashes with '" + e.name + "'");
        }
        Entries().push_back(Entry{
            std::move(name),
            std::type_index(typeid(Derived)),
            []() -> std::unique_ptr<Root> { return std::make_unique<Derived>(); },
            [](const Root& r, nlohmann::ordered_json& out, SerialContext& ctx) {
                detail::WriteFields(dynamic_cast<const Derived&>(r), out, ctx);
            },
            [](Root& r, const nlohmann::ordered_json& in, SerialContext& ctx) {
                detail::ReadFields(in, dynamic_cast<Derived&>(r), ctx);
            },
            [](Root& r, detail::PlainReader& in, SerialContext& ctx) {
                detail::ReadPlainMembers(in, dynamic_cast<Derived&>(r), ctx, false);
            },
        });
    }

    static const Entry* Find(std::string_view name) {
        for (const Entry& e : Entries())
            if (e.name == name) return &e;
        return nullptr;
    }
    static const Entry* Find(std::type_index type) {
        for (const Entry& e : Entries())
            if (e.type == type) return &e;
        return nullptr;
    }
    // A fresh default object of the named type, or null for an unknown name.
    static std::unique_ptr<Root> Create(std::string_view name) {
        const Entry* e = Find(name);
        return e ? e->create() : nullptr;
    }
    static std::vector<std::string> Names() {
        std::vector<std::string> out;
        for (const Entry& e : Entries()) out.push_back(e.name);
        return out;
    }

private:
    static std::vector<Entry>& Entries() {
        static std::vector<Entry> entries;
        return entries;
    }
};

}  // namespace engine::serial
