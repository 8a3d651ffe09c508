// Records to and from compact ordered JSON through their declared field lists.
//
// A record lists its saved fields once, in order:
//     template <class V> void Fields(V& v) { v("_sessionNumber", _sessionNumber); v("_levels", _levels); }
// A type that cannot hold a member may instead have a free `SerialFields(V& v, T& t)` found by lookup in
// its namespace (the engine's math types do). Supported field types: bool, integers (range-checked),
// float (written as the shortest text that reads back the same value), double, std::string, enums (as
// integers, or by name with EnumNames), std::vector, std::optional (null when empty), nested records, and
// std::shared_ptr / std::unique_ptr (null when empty). A pointer to a polymorphic type is written as
// {"$type":"Name", ...fields} and read only through the TypeRegistry of its root.
//
// A record may also declare `void AfterRead(SerialContext& ctx)`, run once its fields are read (the
// context's path is then the record's own): it can repair what the fields alone cannot check, reporting
// with ctx.Warn, or refuse the value with ctx.Fail.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/math.h"
#include "engine/serial/enum_names.h"
#include "engine/serial/json_cursor.h"
#include "engine/serial/json_parse.h"
#include "engine/serial/serial_error.h"
#include "engine/serial/type_registry.h"

namespace engine {

// The engine's value types are saved as small objects.
template <class V>
void SerialFields(V& v, Vector2& p) {
    v("x", p.x);
    v("y", p.y);
}
template <class V>
void SerialFields(V& v, Vector2Int& p) {
    v("x", p.x);
    v("y", p.y);
}
template <class V>
void SerialFields(V& v, Vector3& p) {
    v("x", p.x);
    v("y", p.y);
    v("z", p.z);
}
template <class V>
void SerialFields(V& v, Color& c) {
    v("r", c.r);
    v("g", c.g);
    v("b", c.b);
    v("a", c.a);
}
template <class V>
void SerialFields(V& v, Rect& r) {
    v("x", r.x);
    v("y", r.y);
    v("width", r.width);
    v("height", r.height);
}

}  // namespace engine

namespace engine::serial {

using Json = nlohmann::ordered_json;

// The key that carries the concrete type of a polymorphic value.
inline constexpr std::string_view TypeKey = "$type";

// Parses text (see ParseJsonAs): an empty, malformed or too deeply nested text is a SerialError naming the
// source. The first form leaves its warnings (repeated keys) in ctx; the second drops them.
Json ParseJson(std::string_view text, SerialContext& ctx);
Json ParseJson(std::string_view text, std::string_view source);
// Compact form, keys in insertion order; invalid UTF-8 in strings is replaced rather than thrown.
std::string DumpCompact(const Json& value);

namespace detail {

// The double whose shortest text equals the shortest text that reads back as f.
double FloatToJsonNumber(float f);
// The float nearest to the number's decimal text (rounded once, not through a double); false when the
// number is beyond the float range.
bool JsonNumberToFloat(const Json& number, float& out);
// "number 1.5", "string \"abc\"", "an array", ...: the found value in error texts.
std::string Describe(const Json& j);
std::string IntegerTypeName(bool isSigned, size_t size);

class FieldWriter {
public:
    static constexpr bool IsReading = false;
    FieldWriter(Json& out, SerialContext& ctx) : _out(out), _ctx(ctx) {}
    template <class F>
    void operator()(std::string_view key, const F& field);

private:
    Json& _out;
    SerialContext& _ctx;
};

class FieldReader {
public:
    static constexpr bool IsReading = true;
    FieldReader(const Json& in, SerialContext& ctx) : _in(in), _ctx(ctx) {}
    // A missing key keeps the field's current (constructor) value.
    template <class F>
    void operator()(std::string_view key, F& field);

private:
    const Json& _in;
    SerialContext& _ctx;
};

// Collects a record's field names (string literals of its Fields list) without touching the fields.
class FieldNames {
public:
    static constexpr bool IsReading = true;
    template <class F>
    void operator()(std::string_view key, F&) {
        names.push_back(key);
    }
    std::vector<std::string_view> names;
};

// Notes in the context every key of the object that none of the names reads ("$type" aside).
void NoteUnknownKeys(const Json& in, const std::vector<std::string_view>& names, SerialContext& ctx);

template <class T>
concept HasMemberFields = requires(T& t, FieldWriter& w, FieldReader& r) {
    t.Fields(w);
    t.Fields(r);
};
template <class T>
concept HasFreeFields = requires(T& t, FieldWriter& w, FieldReader& r) {
    SerialFields(w, t);
    SerialFields(r, t);
};
template <class T>
concept RecordType = HasMemberFields<T> || HasFreeFields<T>;

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <class T>
struct PointerElement {
    using type = void;
};
template <class T>
struct PointerElement<std::shared_ptr<T>> {
    using type = T;
};
template <class T, class D>
struct PointerElement<std::unique_ptr<T, D>> {
    using type = T;
};
template <class T>
concept SmartPointer = !std::is_void_v<typename PointerElement<T>::type>;

template <class T>
struct RootOf {
    using type = T;
};
template <class T>
requires requires {
    typename T::SerialRoot;
}
struct RootOf<T> {
    using type = typename T::SerialRoot;
};

template <class T>
void VisitFields(T& record, auto& visitor) {
    if constexpr (HasMemberFields<T>)
        record.Fields(visitor);
    else
        SerialFields(visitor, record);
}

template <class T>
void WriteFields(const T& record, Json& out, SerialContext& ctx) {
    if (!out.is_object()) out = Json::object();
    FieldWriter w(out, ctx);
    // Fields() is one non-const template for reading and writing; the writer only reads the fields.
    VisitFields(const_cast<T&>(record), w);
}

template <class T>
void ReadFields(const Json& in, T& record, SerialContext& ctx) {
    if (!in.is_object()) ctx.Fail("expected an object, got " + Describe(in));
    // The object's own unknown keys are noted before its fields (and the records inside them) are read.
    FieldNames names;
    VisitFields(record, names);
    NoteUnknownKeys(in, names.names, ctx);
    FieldReader r(in, ctx);
    VisitFields(record, r);
    if constexpr (requires { record.AfterRead(ctx); }) record.AfterRead(ctx);
}

template <class I>
void ReadInteger(const Json& j, I& out, SerialContext& ctx) {
    auto outOfRange = [&](const std::string& text) {
        ctx.Fail("number " + text + " is out of range for " +
                 IntegerTypeName(std::is_signed_v<I>, sizeof(I)));
    };
    if (j.is_number_unsigned()) {
        auto v = j.get<uint64_t>();
        if (!std::in_range<I>(v)) outOfRange(std::to_string(v));
        out = static_cast<I>(v);
    } else if (j.is_number_integer()) {
        auto v = j.get<int64_t>();
        if (!std::in_range<I>(v)) outOfRange(std::to_string(v));
        out = static_cast<I>(v);
    } else if (j.is_number_float()) {
        double d = j.get<double>();
        if (std::isfinite(d) && std::floor(d) == d &&
            (d < static_cast<double>(std::numeric_limits<I>::min()) ||
             d > static_cast<double>(std::numeric_limits<I>::max())))
            outOfRange(j.dump());
        ctx.Fail("expected an integer, got " + Describe(j));
    } else {
        ctx.Fail("expected an integer, got " + Describe(j));
    }
}

template <class T>
void WriteValue(const T& value, Json& out, SerialContext& ctx);
template <class T>
void ReadValue(const Json& in, T& value, SerialContext& ctx);

template <class T>
void WritePointer(const T& ptr, Json& out, SerialContext& ctx) {
    using E = typename PointerElement<T>::type;
    if (!ptr) {
        out = nullptr;
        return;
    }
    if constexpr (std::is_polymorphic_v<E>) {
        using Root = typename RootOf<E>::type;
        const Root& root = *ptr;
        auto* entry = TypeRegistry<Root>::Find(std::type_index(typeid(root)));
        if (!entry) ctx.Fail(std::string("type ") + typeid(root).name() + " is not registered for saving");
        out = Json::object();
        out[std::string(TypeKey)] = entry->name;
        entry->write(root, out, ctx);
    } else {
        WriteValue(*ptr, out, ctx);
    }
}

template <class T>
void ReadPointer(const Json& in, T& ptr, SerialContext& ctx) {
    using E = typename PointerElement<T>::type;
    if (in.is_null()) {
        ptr.reset();
        return;
    }
    if constexpr (std::is_polymorphic_v<E>) {
        using Root = typename RootOf<E>::type;
        if (!in.is_object()) ctx.Fail("expected an object, got " + Describe(in));
        auto it = in.find(TypeKey);
        if (it == in.end()) ctx.Fail("missing \"$type\"");
        if (!it->is_string()) ctx.Fail("\"$type\" must be a string, got " + Describe(*it));
        const std::string& name = it->template get_ref<const std::string&>();
        auto* entry = TypeRegistry<Root>::Find(name);
        if (!entry) ctx.Fail("unknown type '" + Excerpt(name) + "'");
        std::unique_ptr<Root> made = entry->create();
        E* typed = dynamic_cast<E*>(made.get());
        if (!typed) ctx.Fail("type '" + name + "' does not fit this field");
        entry->read(*made, in, ctx);
        made.release();
        ptr = T(typed);
    } else {
        auto made = std::make_unique<E>();
        ReadValue(in, *made, ctx);
        ptr = T(made.release());
    }
}

template <class T>
void WriteValue(const T& value, Json& out, SerialContext& ctx) {
    if constexpr (std::is_same_v<T, bool>) {
        out = value;
    } else if constexpr (std::is_integral_v<T>) {
        if constexpr (std::is_signed_v<T>)
            out = static_cast<int64_t>(value);
        else
            out = static_cast<uint64_t>(value);
    } else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>) {
        if (!std::isfinite(value)) ctx.Fail("cannot save the non-finite number " + std::to_string(value));
        if constexpr (std::is_same_v<T, float>)
            out = FloatToJsonNumber(value);
        else
            out = value;
    } else if constexpr (std::is_same_v<T, std::string>) {
        out = value;
    } else if constexpr (NamedEnum<T>) {
        for (auto& [v, name] : EnumNames<T>::values)
            if (v == value) {
                out = std::string(name);
                return;
            }
        ctx.Fail("enum value " + std::to_string(static_cast<int64_t>(value)) + " has no saved name");
    } else if constexpr (std::is_enum_v<T>) {
        WriteValue(static_cast<std::underlying_type_t<T>>(value), out, ctx);
    } else if constexpr (IsVector<T>::value) {
        out = Json::array();
        size_t i = 0;
        for (const auto& element : value) {
            ctx.PushIndex(i++);
            Json item;
            if constexpr (std::is_same_v<typename T::value_type, bool>)
                WriteValue(static_cast<bool>(element), item, ctx);
            else
                WriteValue(element, item, ctx);
            out.push_back(std::move(item));
            ctx.Pop();
        }
    } else if constexpr (IsOptional<T>::value) {
        if (value)
            WriteValue(*value, out, ctx);
        else
            out = nullptr;
    } else if constexpr (SmartPointer<T>) {
        WritePointer(value, out, ctx);
    } else if constexpr (RecordType<T>) {
        WriteFields(value, out, ctx);
    } else {
        static_assert(sizeof(T) == 0, "this field type cannot be saved: give it Fields() or SerialFields()");
    }
}

template <class T>
void ReadValue(const Json& in, T& value, SerialContext& ctx) {
    if constexpr (std::is_same_v<T, bool>) {
        if (!in.is_boolean()) ctx.Fail("expected a boolean, got " + Describe(in));
        value = in.get<bool>();
    } else if constexpr (std::is_integral_v<T>) {
        ReadInteger(in, value, ctx);
    } else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>) {
        if (!in.is_number()) ctx.Fail("expected a number, got " + Describe(in));
        if constexpr (std::is_same_v<T, float>) {
            if (!JsonNumberToFloat(in, value)) ctx.Fail("number " + in.dump() + " is out of range for float");
        } else {
            value = in.get<double>();
        }
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!in.is_string()) ctx.Fail("expected a string, got " + Describe(in));
        value = in.get<std::string>();
    } else if constexpr (NamedEnum<T>) {
        if (!in.is_string()) ctx.Fail("expected a name, got " + Describe(in));
        const auto& text = in.get_ref<const std::string&>();
        for (auto& [v, name] : EnumNames<T>::values)
            if (name == text) {
                value = v;
                return;
            }
        ctx.Fail("unknown value '" + Excerpt(text) + "'");
    } else if constexpr (std::is_enum_v<T>) {
        std::underlying_type_t<T> raw{};
        ReadInteger(in, raw, ctx);
        value = static_cast<T>(raw);
    } else if constexpr (IsVector<T>::value) {
        if (!in.is_array()) ctx.Fail("expected an array, got " + Describe(in));
        T out;
        out.reserve(in.size());
        for (size_t i = 0; i < in.size(); ++i) {
            ctx.PushIndex(i);
            typename T::value_type element{};
            ReadValue(in[i], element, ctx);
            out.push_back(std::move(element));
            ctx.Pop();
        }
        value = std::move(out);
    } else if constexpr (IsOptional<T>::value) {
        if (in.is_null()) {
            value.reset();
        } else {
            typename T::value_type inner{};
            ReadValue(in, inner, ctx);
            value = std::move(inner);
        }
    } else if constexpr (SmartPointer<T>) {
        ReadPointer(in, value, ctx);
    } else if constexpr (RecordType<T>) {
        ReadFields(in, value, ctx);
    } else {
        static_assert(sizeof(T) == 0, "this field type cannot be loaded: give it Fields() or SerialFields()");
    }
}

template <class F>
void FieldWriter::operator()(std::string_view key, const F& field) {
    _ctx.PushKey(key);
    Json item;
    WriteValue(field, item, _ctx);
    _out[std::string(key)] = std::move(item);
    _ctx.Pop();
}

template <class F>
void FieldReader::operator()(std::string_view key, F& field) {
    auto it = _in.find(key);
    if (it == _in.end()) return;
    _ctx.PushKey(key);
    ReadValue(*it, field, _ctx);
    _ctx.Pop();
}

// Reads records straight from plain text, without a document, for text the document path would read
// without a word: any error, warning, unknown or repeated key, "$type" not first in its object, or
// text the cursor does not take makes it give up (NotPlain), and the caller reads the text again through
// the document. So it needs no field path and no care for messages.
struct NotPlain {};

class PlainReader {
public:
    explicit PlainReader(std::string_view text) : _text(text) {}

    JsonCursor& Text() { return _text; }
    static void Need(bool ok) {
        if (!ok) throw NotPlain{};
    }
    // Takes the opening '{' or '[' of a container, counting its depth.
    void Open(char c) { Need(_text.Take(c) && ++_depth <= MaxJsonDepth); }
    void Closed() { --_depth; }
    // A member's key, or the name of a type or an enum value, in one buffer for the whole read: each is
    // done with before the next value is read.
    const std::string& Key() {
        Need(_text.Key(_word));
        return _word;
    }
    const std::string& Name() {
        Need(_text.String(_word));
        return _word;
    }
    void Number(JsonCursor::Number& out) { Need(_text.ReadNumber(out)); }

private:
    JsonCursor _text;
    std::size_t _depth = 0;
    std::string _word;
};

template <class T>
void ReadPlainValue(PlainReader& in, T& value, SerialContext& ctx);

// Reads the member named key into its field, once per object. The key is the reader's buffer, which the
// field's value overwrites: it is compared only until the member is found.
class PlainMember {
public:
    static constexpr bool IsReading = true;
    PlainMember(PlainReader& in, SerialContext& ctx, const std::string& key, std::uint64_t& seen)
        : _in(in), _ctx(ctx), _key(key), _seen(seen) {}
    template <class F>
    void operator()(std::string_view name, F& field) {
        const std::uint64_t bit = std::uint64_t{1} << (_index++ & 63);
        if (_found || name != _key) return;
        _found = true;
        PlainReader::Need(_index <= 64 && !(_seen & bit));
        _seen |= bit;
        ReadPlainValue(_in, field, _ctx);
    }
    bool Found() const { return _found; }

private:
    PlainReader& _in;
    SerialContext& _ctx;
    const std::string& _key;
    std::uint64_t& _seen;
    std::size_t _index = 0;
    bool _found = false;
};

// The members of a record's object up to its '}': right after the '{' (first), or after a "$type".
template <class T>
void ReadPlainMembers(PlainReader& in, T& record, SerialContext& ctx, bool first) {
    std::uint64_t seen = 0;
    bool more = !in.Text().Take('}');
    if (more && !first) PlainReader::Need(in.Text().Take(','));
    while (more) {
        PlainMember member(in, ctx, in.Key(), seen);
        VisitFields(record, member);
        PlainReader::Need(member.Found());
        more = in.Text().Take(',');
        if (!more) PlainReader::Need(in.Text().Take('}'));
    }
    in.Closed();
    if constexpr (requires { record.AfterRead(ctx); }) record.AfterRead(ctx);
}

// The float the document path makes of a number: the nearest to the double's shortest text, which is
// the double rounded to float unless the double lies exactly between two floats (or beyond their range).
inline float PlainFloat(const JsonCursor::Number& n) {
    if (n.kind == JsonCursor::Number::Kind::Unsigned) return static_cast<float>(n.u);
    if (n.kind == JsonCursor::Number::Kind::Signed) return static_cast<float>(n.i);
    const double d = n.d;
    PlainReader::Need(d == 0 || (std::fabs(d) >= std::numeric_limits<float>::min() &&
                                 std::fabs(d) <= std::numeric_limits<float>::max()));
    const float f = static_cast<float>(d);
    if (static_cast<double>(f) != d) {
        constexpr float kFar = std::numeric_limits<float>::infinity();
        const float other = std::nextafter(f, d > static_cast<double>(f) ? kFar : -kFar);
        PlainReader::Need((static_cast<double>(f) + static_cast<double>(other)) / 2 != d);
    }
    return f;
}

template <class T>
void ReadPlainValue(PlainReader& in, T& value, SerialContext& ctx) {
    using Kind = JsonCursor::Number::Kind;
    JsonCursor& text = in.Text();
    if constexpr (std::is_same_v<T, bool>) {
        value = text.Literal("true");
        if (!value) PlainReader::Need(text.Literal("false"));
    } else if constexpr (std::is_integral_v<T>) {
        JsonCursor::Number n;
        in.Number(n);
        PlainReader::Need(n.kind == Kind::Unsigned ? std::in_range<T>(n.u)
                                                   : n.kind == Kind::Signed && std::in_range<T>(n.i));
        value = n.kind == Kind::Unsigned ? static_cast<T>(n.u) : static_cast<T>(n.i);
    } else if constexpr (std::is_same_v<T, float>) {
        JsonCursor::Number n;
        in.Number(n);
        value = PlainFloat(n);
    } else if constexpr (std::is_same_v<T, double>) {
        JsonCursor::Number n;
        in.Number(n);
        value = n.kind == Kind::Float    ? n.d
                : n.kind == Kind::Signed ? static_cast<double>(n.i)
                                         : static_cast<double>(n.u);
    } else if constexpr (std::is_same_v<T, std::string>) {
        PlainReader::Need(text.String(value));
    } else if constexpr (NamedEnum<T>) {
        const std::string& name = in.Name();
        for (auto& [v, n] : EnumNames<T>::values)
            if (n == name) {
                value = v;
                return;
            }
        throw NotPlain{};
    } else if constexpr (std::is_enum_v<T>) {
        std::underlying_type_t<T> raw{};
        ReadPlainValue(in, raw, ctx);
        value = static_cast<T>(raw);
    } else if constexpr (IsVector<T>::value) {
        in.Open('[');
        T out;
        if (!text.Take(']')) {
            do {
                typename T::value_type element{};
                ReadPlainValue(in, element, ctx);
                out.push_back(std::move(element));
            } while (text.Take(','));
            PlainReader::Need(text.Take(']'));
        }
        in.Closed();
        value = std::move(out);
    } else if constexpr (IsOptional<T>::value) {
        if (text.Literal("null")) {
            value.reset();
        } else {
            typename T::value_type inner{};
            ReadPlainValue(in, inner, ctx);
            value = std::move(inner);
        }
    } else if constexpr (SmartPointer<T>) {
        using E = typename PointerElement<T>::type;
        if (text.Literal("null")) {
            value.reset();
        } else if constexpr (std::is_polymorphic_v<E>) {
            using Root = typename RootOf<E>::type;
            in.Open('{');
            PlainReader::Need(in.Key() == TypeKey);
            auto* entry = TypeRegistry<Root>::Find(in.Name());
            PlainReader::Need(entry != nullptr);
            std::unique_ptr<Root> made = entry->create();
            E* typed = dynamic_cast<E*>(made.get());
            PlainReader::Need(typed != nullptr);
            entry->readPlain(*made, in, ctx);
            made.release();
            value = T(typed);
        } else {
            auto made = std::make_unique<E>();
            ReadPlainValue(in, *made, ctx);
            value = T(made.release());
        }
    } else if constexpr (RecordType<T>) {
        in.Open('{');
        ReadPlainMembers(in, value, ctx, true);
    } else {
        static_assert(sizeof(T) == 0, "this field type cannot be loaded: give it Fields() or SerialFields()");
    }
}

}  // namespace detail

// The JSON value of a record (or of any supported value). Throws SerialError (e.g. an unregistered type).
template <class T>
Json ToJsonValue(const T& value, std::string_view source = {}) {
    SerialContext ctx{std::string(source)};
    Json out;
    detail::WriteValue(value, out, ctx);
    return out;
}

// Compact JSON text, keys in declaration order.
template <class T>
std::string ToJson(const T& value, std::string_view source = {}) {
    return DumpCompact(ToJsonValue(value, source));
}

// Reads into a fresh default value and moves it into `value`; on error `value` is left untouched.
// Unknown keys are ignored; a missing key keeps the constructor's value. Warnings of the read are not
// kept: read with ReadInPlace and a context of your own to report them.
template <class T>
void FromJsonValue(const Json& json, T& value, std::string_view source) {
    SerialContext ctx{std::string(source)};
    T fresh{};
    detail::ReadValue(json, fresh, ctx);
    value = std::move(fresh);
}

// Reads straight into `value`, for a record that cannot be moved (one holding subscriptions to its own
// members, say). Give it a fresh object and drop that object when this throws: it may be partly read.
// The context names the source and keeps the read's warnings.
template <class T>
void ReadInPlace(const Json& json, T& value, SerialContext& ctx) {
    detail::ReadValue(json, value, ctx);
}

template <class T>
void FromJson(std::string_view text, T& value, std::string_view source) {
    FromJsonValue(ParseJson(text, source), value, source);
}

// Reads plain text straight into `value`, without a document, when the document path (ParseJson, then
// ReadInPlace) would read it without an error or a warning; false otherwise, and then `value` may be
// partly read: give it a fresh object, and read the text through the document when this says false, so
// every message is that path's own. Catches and drops what the read throws.
template <class T>
bool TryReadPlain(std::string_view text, T& value, std::string_view source) {
    SerialContext ctx{std::string(source)};
    detail::PlainReader in(text);
    try {
        detail::ReadPlainValue(in, value, ctx);
        return in.Text().AtEnd() && ctx.Warnings().empty();
    } catch (const detail::NotPlain&) {
        return false;
    } catch (const std::exception&) {
        return false;
    }
}

template <class T>
T FromJson(std::string_view text, std::string_view source) {
    T value{};
    FromJson(text, value, source);
    return value;
}

}  // namespace engine::serial
