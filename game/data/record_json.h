// Field-visitor JSON for saved records and data assets: records declare their fields once, in order.
//
// A record declares `template <class V> void Fields(V& v) { v("_key", _field); ... }`. Writing gives a
// compact object with the keys in declaration order; reading ignores unknown keys, keeps the constructor's
// value for a missing key and refuses a value of the wrong type with the path of the field.
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace game::data::json {

using Json = nlohmann::ordered_json;

// What a read noticed but could repair; each line names the field.
struct ReadNotes {
    std::vector<std::string> warnings;
};

// Thrown inside a read; Read() turns it into its error text.
class ReadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace detail {

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};

inline std::string Join(std::string_view path, std::string_view key) {
    return path.empty() ? std::string(key) : std::string(path) + "." + std::string(key);
}

[[noreturn]] inline void Fail(const std::string& path, std::string_view expected, const Json& found) {
    std::string where = path.empty() ? std::string("the top level") : "field \"" + path + "\"";
    throw ReadError(where + ": expected " + std::string(expected) + ", found " +
                    std::string(found.type_name()));
}

template <class T>
Json ToValue(const T& value);

class Writer {
public:
    Json out = Json::object();
    template <class T>
    void operator()(const char* key, const T& value) {
        out[key] = ToValue(value);
    }
};

template <class T>
Json ToValue(const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        return value;
    } else if constexpr (std::is_integral_v<T>) {
        return static_cast<std::int64_t>(value);
    } else if constexpr (std::is_same_v<T, std::string>) {
        return value;
    } else if constexpr (IsVector<T>::value) {
        Json array = Json::array();
        for (const auto& element : value)
            array.push_back(ToValue(static_cast<const typename T::value_type&>(element)));
        return array;
    } else if constexpr (IsSharedPtr<T>::value) {
        return value ? ToValue(*value) : Json();
    } else {
        Writer w;
        // Fields() is one template for reading and writing; the writer only reads through it.
        const_cast<T&>(value).Fields(w);
        return std::move(w.out);
    }
}

template <class T>
void FromValue(const Json& j, T& value, ReadNotes& notes, const std::string& path);

class Reader {
public:
    Reader(const Json& object, ReadNotes& notes, std::string path)
        : _object(object), _notes(notes), _path(std::move(path)) {}
    template <class T>
    void operator()(const char* key, T& value) {
        auto it = _object.find(key);
        if (it == _object.end()) return;  // a file from another version: the constructor's value stays
        FromValue(*it, value, _notes, Join(_path, key));
    }

private:
    const Json& _object;
    ReadNotes& _notes;
    std::string _path;
};

template <class T>
void FromValue(const Json& j, T& value, ReadNotes& notes, const std::string& path) {
    if constexpr (std::is_same_v<T, bool>) {
        if (!j.is_boolean()) Fail(path, "true or false", j);
        value = j.get<bool>();
    } else if constexpr (std::is_integral_v<T>) {
        if (!j.is_number_integer()) Fail(path, "a whole number", j);
        if (j.is_number_unsigned() && j.get<std::uint64_t>() > std::uint64_t(std::numeric_limits<T>::max()))
            throw ReadError("field \"" + path + "\": " + j.dump() + " is out of range");
        if (j.is_number_unsigned()) {
            value = static_cast<T>(j.get<std::uint64_t>());
            return;
        }
        auto v = j.get<std::int64_t>();
        if (v < std::int64_t(std::numeric_limits<T>::min()) ||
            v > std::int64_t(std::numeric_limits<T>::max()))
            throw ReadError("field \"" + path + "\": " + j.dump() + " is out of range");
        value = static_cast<T>(v);
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!j.is_string()) Fail(path, "a string", j);
        value = j.get<std::string>();
    } else if constexpr (IsVector<T>::value) {
        if (!j.is_array()) Fail(path, "an array", j);
        T result;
        for (std::size_t i = 0; i < j.size(); ++i) {
            typename T::value_type element{};
            FromValue(j[i], element, notes, path + "[" + std::to_string(i) + "]");
            result.push_back(std::move(element));
        }
        value = std::move(result);
    } else if constexpr (IsSharedPtr<T>::value) {
        auto made = std::make_shared<typename T::element_type>();
        FromValue(j, *made, notes, path);
        value = std::move(made);
    } else {
        if (!j.is_object()) Fail(path, "an object", j);
        Reader r(j, notes, path);
        value.Fields(r);
        if constexpr (requires { value.AfterRead(notes, path); }) value.AfterRead(notes, path);
    }
}

}  // namespace detail

// Compact JSON of a record, keys in declaration order.
template <class T>
std::string Write(const T& record) {
    return detail::ToValue(record).dump();
}

// Reads text into a record built by its constructor. False with the reason in error (the record may then
// be partly read; callers throw it away).
template <class T>
bool Read(std::string_view text, T& record, std::string& error, ReadNotes& notes) {
    try {
        Json j = Json::parse(text);
        detail::FromValue(j, record, notes, "");
        return true;
    } catch (const Json::parse_error& e) {
        // Drop the library's bracketed id; keep the position and the reason.
        std::string what = e.what();
        auto end = what.find("] ");
        error = "not JSON: " + (end == std::string::npos ? what : what.substr(end + 2));
    } catch (const ReadError& e) {
        error = e.what();
    }
    return false;
}

}  // namespace game::data::json
