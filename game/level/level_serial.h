// Field-visitor reading and writing of level records as ordered JSON; polymorphic factories and content
// records carry their concrete type name under "$type" and come only from a closed registry.
#pragma once

#include <functional>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/math.h"

namespace game::level {

using Json = nlohmann::ordered_json;

// Bad level data; the text names the file (when known) and the field.
struct LevelFormatError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Declared ahead because the registry's function signatures name both classes.
class JsonWriter;
class JsonReader;

// Maps type names to concrete types for one family, with a separate list for each Base. Writing
// finds an entry by dynamic type, reading by name.
template <class Base>
class TypeRegistry {
public:
    struct Entry {
        std::string name;
        std::type_index type;
        std::function<std::shared_ptr<Base>()> make;
        std::function<void(Base&, JsonWriter&)> write;
        std::function<void(Base&, JsonReader&)> read;
    };

    template <class Derived>
    static void Register(const std::string& name);
    // The result points into the vector, so a later Register that grows it makes the pointer
    // invalid. Null means the name is not registered.
    static const Entry* Find(const std::string& name) {
        for (auto& e : Entries())
            if (e.name == name) return &e;
        return nullptr;
    }
    static const Entry* Find(std::type_index type) {
        for (auto& e : Entries())
            if (e.type == type) return &e;
        return nullptr;
    }
    static std::vector<Entry>& Entries() {
        // A function-local static is built on first use, so registration also works from another
        // file's static initialisers.
        static std::vector<Entry> entries;
        return entries;
    }
};

template <class T, class = void>
struct HasFields : std::false_type {};
// Chosen when Fields can be instantiated for JsonWriter; otherwise the false case above applies.
template <class T>
struct HasFields<T, std::void_t<decltype(&T::template Fields<JsonWriter>)>> : std::true_type {};

template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};
template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {};

// Acts as the visitor a record's Fields calls: each call stores one member under its key, in the
// order Fields visits them, which the ordered JSON keeps. It only refers to the target object,
// which must outlive it.
class JsonWriter {
public:
    explicit JsonWriter(Json& out) : _out(out) {}
    template <class T>
    void operator()(const char* key, T& value) { _out[key] = Write(value); }

    // Takes a non-const reference because Fields, shared with reading, is a non-const method.
    template <class T>
    static Json Write(T& value);

private:
    Json& _out;
};

// The reading counterpart of JsonWriter, run through the same Fields. It looks up just the keys
// Fields asks for, so other keys, "$type" among them, are passed over here. The path grows with
// each step for error texts: path "lvl" and key "_value" give "lvl._value".
class JsonReader {
public:
    JsonReader(const Json& in, std::string path) : _in(in), _path(std::move(path)) {}
    // A missing key keeps the field's default.
    template <class T>
    void operator()(const char* key, T& value) {
        auto it = _in.find(key);
        if (it != _in.end()) Read(*it, value, _path + "." + key);
    }
    const std::string& Path() const { return _path; }

    template <class T>
    static void Read(const Json& j, T& value, const std::string& path);

private:
    // A reference, so the JSON must outlive the reader.
    const Json& _in;
    std::string _path;
};

// Names the registry family of a polymorphic record type (defined in level_types.h).
template <class T>
struct PolymorphicTraits;

template <class T>
Json JsonWriter::Write(T& value) {
    if constexpr (std::is_same_v<T, bool> || std::is_arithmetic_v<T> || std::is_same_v<T, std::string>) {
        return value;
    } else if constexpr (std::is_enum_v<T>) {
        // Enums are stored as their numbers, so renumbering an enumerator changes the meaning of
        // saved data.
        return static_cast<std::underlying_type_t<T>>(value);
    } else if constexpr (std::is_same_v<T, engine::Vector2>) {
        return Json{{"x", value.x}, {"y", value.y}};
    } else if constexpr (IsVector<T>::value) {
        Json arr = Json::array();
        for (auto& e : value) arr.push_back(Write(e));
        return arr;
    } else if constexpr (IsSharedPtr<T>::value) {
        if (!value) return nullptr;
        using Base = typename PolymorphicTraits<typename T::element_type>::Base;
        // typeid on the dereferenced pointer gives the concrete type, so a base pointer still
        // finds the entry of the object it holds.
        auto* entry = TypeRegistry<Base>::Find(std::type_index(typeid(*value)));
        if (!entry) throw LevelFormatError(std::string("unregistered type ") + typeid(*value).name());
        Json obj = Json::object();
        // Written before the fields, so it comes first in the object.
        obj["$type"] = entry->name;
        JsonWriter w(obj);
        entry->write(*value, w);
        return obj;
    } else {
        static_assert(HasFields<T>::value, "a record needs Fields");
        Json obj = Json::object();
        JsonWriter w(obj);
        value.Fields(w);
        return obj;
    }
}

template <class T>
void JsonReader::Read(const Json& j, T& value, const std::string& path) {
    // Always throws, so the code after each check can rely on the condition it tested.
    auto fail = [&](const char* what) { throw LevelFormatError(path + ": " + what); };
    // Must precede the integral case, since bool is an integral type as well.
    if constexpr (std::is_same_v<T, bool>) {
        if (!j.is_boolean()) fail("expected true or false");
        value = j.get<bool>();
    } else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) {
        // The trait is picked first and its ::type taken afterwards, because underlying_type is
        // not valid for a non-enum. The range check uses that integer type: 3000000000 is refused
        // for a 32-bit int, while an enum accepts a number that has no enumerator.
        if (!j.is_number_integer()) fail("expected a whole number");
        using I = std::conditional_t<std::is_enum_v<T>, std::underlying_type<T>, std::type_identity<T>>;
        const int64_t v = j.get<int64_t>();
        using U = typename I::type;
        if (v < static_cast<int64_t>(std::numeric_limits<U>::min()) || v > static_cast<int64_t>(std::numeric_limits<U>::max()))
            fail("number out of range");
        value = static_cast<T>(static_cast<U>(v));
    } else if constexpr (std::is_floating_point_v<T>) {
        // Whole numbers pass too, so 3 reads as 3.0.
        if (!j.is_number()) fail("expected a number");
        value = static_cast<T>(j.get<double>());
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!j.is_string()) fail("expected text");
        value = j.get<std::string>();
    } else if constexpr (std::is_same_v<T, engine::Vector2>) {
        if (!j.is_object() || !j.contains("x") || !j.contains("y")) fail("expected {\"x\", \"y\"}");
        Read(j["x"], value.x, path + ".x");
        Read(j["y"], value.y, path + ".y");
    } else if constexpr (IsVector<T>::value) {
        if (!j.is_array()) fail("expected an array");
        // The array replaces the old elements instead of adding to them. If an element fails,
        // those read before it stay in the vector.
        value.clear();
        for (size_t i = 0; i < j.size(); ++i) {
            typename T::value_type e{};
            Read(j[i], e, path + "[" + std::to_string(i) + "]");
            value.push_back(std::move(e));
        }
    } else if constexpr (IsSharedPtr<T>::value) {
        using Elem = typename T::element_type;
        using Base = typename PolymorphicTraits<Elem>::Base;
        if (j.is_null()) {
            value.reset();
            return;
        }
        if (!j.is_object()) fail("expected an object");
        auto type = j.find("$type");
        if (type == j.end() || !type->is_string()) fail("missing \"$type\"");
        auto* entry = TypeRegistry<Base>::Find(type->get<std::string>());
        if (!entry) throw LevelFormatError(path + ": unknown type \"" + type->get<std::string>() + "\"");
        std::shared_ptr<Base> made = entry->make();
        // Checked before any field is read, so a registered type of the wrong kind is refused by
        // name. The target pointer is replaced only at the end, so an error in the fields leaves
        // it as it was.
        std::shared_ptr<Elem> typed = std::dynamic_pointer_cast<Elem>(made);
        if (!typed) throw LevelFormatError(path + ": type \"" + entry->name + "\" does not fit here");
        JsonReader r(j, path);
        entry->read(*made, r);
        value = std::move(typed);
    } else {
        if (!j.is_object()) fail("expected an object");
        JsonReader r(j, path);
        value.Fields(r);
    }
}

template <class Base>
template <class Derived>
void TypeRegistry<Base>::Register(const std::string& name) {
    // A name already taken keeps its first type. One type under two names gets two entries: both
    // can be read, but the first is the one written.
    if (Find(name)) return;
    Entries().push_back(Entry{
        name, std::type_index(typeid(Derived)),
        [] {
            // A type with a static Instance() yields that object instead of a new one. The casts
            // in the lambdas below rely on each entry being used only with objects of its own
            // Derived, which the lookup by exact type and make ensure.
            if constexpr (requires { Derived::Instance(); })
                return std::static_pointer_cast<Base>(Derived::Instance());
            else
                return std::static_pointer_cast<Base>(std::make_shared<Derived>());
        },
        [](Base& b, JsonWriter& w) { static_cast<Derived&>(b).Fields(w); },
        [](Base& b, JsonReader& r) { static_cast<Derived&>(b).Fields(r); }});
}

}  // namespace game::level
