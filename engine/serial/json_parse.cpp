// The streaming document builder behind ParseJsonAs.
#include "engine/serial/json_parse.h"

#include <fmt/format.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/serial/json_cursor.h"

namespace engine::serial {

namespace {

template <class J>
concept OrderedObject = requires {
    typename J::object_t::Container;
};

// Objects up to this size are searched for a repeated key by walking them; larger ones get an index.
constexpr std::size_t kLinearSearchMembers = 8;
// Members or elements a container has room for when it opens.
constexpr std::size_t kFirstRoom = 4;

// Builds the document from the parser's events, like the library's own builder, but appends members of
// an order-keeping object without its linear key search, finds repeated keys through an index of its own,
// and stops building (while still counting) below MaxJsonDepth.
template <class J>
class Builder {
public:
    using string_t = typename J::string_t;
    using binary_t = typename J::binary_t;

    explicit Builder(J& root) : _root(root) {}

    bool null() { return Value(nullptr); }
    bool boolean(bool v) { return Value(v); }
    bool number_integer(typename J::number_integer_t v) { return Value(v); }
    bool number_unsigned(typename J::number_unsigned_t v) { return Value(v); }
    bool number_float(typename J::number_float_t v, const string_t&) { return Value(v); }
    bool string(string_t& v) { return Value(std::move(v)); }
    bool binary(binary_t& v) { return Value(std::move(v)); }

    bool start_object(std::size_t) { return Open(J::value_t::object); }
    bool start_array(std::size_t) { return Open(J::value_t::array); }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }

    bool key(string_t& k) {
        if (_skipping) return true;
        Frame& f = _frames.back();
        auto& object = *f.node->template get_ptr<typename J::object_t*>();
        if constexpr (OrderedObject<J>) {
            auto& members = static_cast<typename J::object_t::Container&>(object);
            std::size_t found = members.size();
            if (f.index.empty() && members.size() < kLinearSearchMembers) {
                for (std::size_t i = 0; i < members.size(); ++i)
                    if (members[i].first == k) found = i;
            } else {
                if (f.index.empty())
                    for (std::size_t i = 0; i < members.size(); ++i) f.index.emplace(members[i].first, i);
                if (auto it = f.index.find(k); it != f.index.end()) found = it->second;
            }
            if (found < members.size()) {
                Repeated(k);
                _element = &members[found].second;
                *_element = nullptr;
            } else {
                if (!f.index.empty()) f.index.emplace(k, members.size());
                members.emplace_back(k, nullptr);
                _element = &members.back().second;
            }
        } else {
            auto [it, inserted] = object.emplace(k, nullptr);
            if (!inserted) {
                Repeated(k);
                it->second = nullptr;
            }
            _element = &it->second;
        }
        f.key = k;
        return true;
    }

    template <class E>
    bool parse_error(std::size_t offset, const std::string& lastToken, const E& e) {
        _error = true;
        _offset = offset;
        _lastToken = lastToken;
        _message = e.what();
        return false;
    }

    bool Failed() const { return _error; }
    std::size_t Depth() const { return _maxDepth; }
    bool TooDeep() const { return _maxDepth > MaxJsonDepth; }
    std::size_t ErrorOffset() const { return _offset; }
    const std::string& LastToken() const { return _lastToken; }
    const std::string& Message() const { return _message; }
    std::size_t Repeats() const { return _repeats; }
    const std::string& FirstRepeat() const { return _firstRepeat; }

private:
    struct Frame {
        J* node;
        std::size_t next = 0;  // arrays: the index of the next element
        string_t key;          // objects: the key of the member being read
        std::unordered_map<string_t, std::size_t> index;
    };

    template <class V>
    J* Place(V&& v) {
        if (_frames.empty()) {
            _root = J(std::forward<V>(v));
            return &_root;
        }
        Frame& f = _frames.back();
        if (f.node->is_array()) {
            auto& array = *f.node->template get_ptr<typename J::array_t*>();
            array.emplace_back(std::forward<V>(v));
            ++f.next;
            return &array.back();
        }
        *_element = J(std::forward<V>(v));
        return _element;
    }

    template <class V>
    bool Value(V&& v) {
        if (!_skipping) Place(std::forward<V>(v));
        return true;
    }

    bool Open(typename J::value_t type) {
        ++_depth;
        _maxDepth = std::max(_maxDepth, _depth);
        if (_depth > MaxJsonDepth) _skipping = true;  // counted on, never built
        if (_skipping) return true;
        J* node = Place(type);
        // Room for a small record at once: growing one member at a time costs an allocation per doubling.
        if (type == J::value_t::array)
            node->template get_ptr<typename J::array_t*>()->reserve(kFirstRoom);
        else if constexpr (OrderedObject<J>)
            node->template get_ptr<typename J::object_t*>()->reserve(kFirstRoom);
        _frames.push_back(Frame{node, 0, {}, {}});
        return true;
    }

    bool Close() {
        if (!_skipping) _frames.pop_back();
        --_depth;
        return true;
    }

    // The path of the innermost object, in the form of field paths: _data[3]._content[0].
    std::string Path() const {
        std::string out;
        for (std::size_t i = 0; i + 1 < _frames.size(); ++i) {
            const Frame& f = _frames[i];
            if (f.node->is_array()) {
                out += fmt::format("[{}]", f.next - 1);
            } else {
                if (!out.empty()) out += '.';
                out += Excerpt(f.key);
            }
        }
        return out;
    }

    void Repeated(const string_t& k) {
        if (_repeats++ == 0) {
            const std::string where = Path();
            _firstRepeat = fmt::format("\"{}\"{}", Excerpt(k), where.empty() ? "" : " in " + where);
        }
    }

    J& _root;
    std::vector<Frame> _frames;
    J* _element = nullptr;
    std::size_t _depth = 0, _maxDepth = 0;
    bool _skipping = false;
    bool _error = false;
    std::size_t _offset = 0;
    std::string _lastToken, _message;
    std::size_t _repeats = 0;
    std::string _firstRepeat;
};

// "[json.exception.parse_error.101] parse error at line 2, column 7: syntax error ... last read: 'tru'"
// becomes "line 2, column 7: syntax error ... last read: 'tru'", and a long echo of the input is cut short.
// Errors that carry no position of their own (a number too large) get the one of the offset.
std::string DescribeParseError(std::string_view text, std::size_t offset, std::string message,
                               const std::string& lastToken) {
    if (auto close = message.find("] ");
        message.rfind("[json.exception", 0) == 0 && close != std::string::npos)
        message.erase(0, close + 2);
    if (const std::string cut = Excerpt(lastToken); cut.size() < lastToken.size())
        if (auto at = message.find(lastToken); at != std::string::npos)
            message.replace(at, lastToken.size(), cut);
    constexpr std::string_view kAt = "parse error at ";
    if (message.rfind(kAt, 0) == 0) return message.substr(kAt.size());
    offset = std::min(offset, text.size());
    const std::string_view before = text.substr(0, offset);
    const std::size_t line = 1 + static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n'));
    const std::size_t newline = before.rfind('\n');
    const std::size_t column = offset - (newline == std::string_view::npos ? 0 : newline + 1);
    return fmt::format("line {}, column {}: {}", line, column, message);
}

// The repeated keys of a document, as one warning.
template <class J>
void Warn(const Builder<J>& builder, SerialContext& ctx) {
    if (builder.Repeats() > 0)
        ctx.Warn(builder.Repeats() == 1
                     ? fmt::format("the key {} appears twice; the last value is used", builder.FirstRepeat())
                     : fmt::format("{} keys appear more than once in their object, the first {}; the last "
                                   "value of each is used",
                                   builder.Repeats(), builder.FirstRepeat()));
}

// The game's own files are plain ASCII JSON. This reads them through JsonCursor, much faster than the
// library's lexer, and gives the builder the very events the library would. Whatever the cursor does not
// take (see json_cursor.h), or too deep a nesting, makes it give up, and the library reads the text again
// from the start: so the document, the warnings and every error message are the library's own.
template <class J, class Sax>
class FastReader {
public:
    FastReader(std::string_view text, Sax& sax) : _text(text), _sax(sax) {}

    // False when it gave up; the builder then holds a partial document.
    bool Read() {
        std::vector<char> open;  // '{' or '[' for each container around the value being read
        for (;;) {
            // A value.
            const char c = _text.Peek();
            if (c == '{' || c == '[') {
                if (open.size() >= MaxJsonDepth) return false;
                _text.Take(c);
                const bool object = c == '{';
                if (object ? !_sax.start_object(kUnknownSize) : !_sax.start_array(kUnknownSize)) return false;
                if (_text.Take(object ? '}' : ']')) {
                    if (object ? !_sax.end_object() : !_sax.end_array()) return false;
                } else {
                    open.push_back(c);
                    if (object && !Key()) return false;
                    continue;
                }
            } else if (!Scalar(c)) {
                return false;
            }
            // What follows a value: a comma and the next member, or the end of containers.
            for (;;) {
                if (open.empty()) return _text.AtEnd();
                const bool object = open.back() == '{';
                if (_text.Take(',')) {
                    if (object && !Key()) return false;
                    break;
                }
                if (!_text.Take(object ? '}' : ']')) return false;
                open.pop_back();
                if (object ? !_sax.end_object() : !_sax.end_array()) return false;
            }
        }
    }

private:
    static constexpr std::size_t kUnknownSize = static_cast<std::size_t>(-1);

    bool Key() { return _text.Key(_string) && _sax.key(_string); }

    bool Scalar(char c) {
        switch (c) {
            case '"':
                return _text.String(_string) && _sax.string(_string);
            case 't':
                return _text.Literal("true") && _sax.boolean(true);
            case 'f':
                return _text.Literal("false") && _sax.boolean(false);
            case 'n':
                return _text.Literal("null") && _sax.null();
            default:
                break;
        }
        JsonCursor::Number n;
        if (!_text.ReadNumber(n)) return false;
        switch (n.kind) {
            case JsonCursor::Number::Kind::Signed:
                return _sax.number_integer(n.i);
            case JsonCursor::Number::Kind::Unsigned:
                return _sax.number_unsigned(n.u);
            case JsonCursor::Number::Kind::Float:
                _number.assign(n.text);
                return _sax.number_float(n.d, _number);
        }
        return false;
    }

    JsonCursor _text;
    Sax& _sax;
    typename J::string_t _string, _number;
};

}  // namespace

template <class J>
J ParseJsonAs(std::string_view text, SerialContext& ctx) {
    if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) ctx.Fail("the file is empty");
    {
        J root;
        Builder<J> builder(root);
        FastReader<J, Builder<J>> fast(text, builder);
        if (fast.Read() && !builder.TooDeep()) {
            Warn(builder, ctx);
            return root;
        }
    }
    J root;
    Builder<J> builder(root);
    J::sax_parse(text.begin(), text.end(), &builder);
    if (builder.TooDeep())
        ctx.Fail(fmt::format("nests {}{} levels deep; at most {} are read",
                             builder.Failed() ? "at least " : "", builder.Depth(), MaxJsonDepth));
    if (builder.Failed())
        ctx.Fail("invalid JSON at " +
                 DescribeParseError(text, builder.ErrorOffset(), builder.Message(), builder.LastToken()));
    Warn(builder, ctx);
    return root;
}

template <class J>
bool TryParseJsonAs(std::string_view text, const std::string& source, J& out, std::string& error) {
    SerialContext ctx(source);
    try {
        out = ParseJsonAs<J>(text, ctx);
        return true;
    } catch (const SerialError& e) {
        error = e.what();
        return false;
    }
}

template nlohmann::json ParseJsonAs<nlohmann::json>(std::string_view, SerialContext&);
template nlohmann::ordered_json ParseJsonAs<nlohmann::ordered_json>(std::string_view, SerialContext&);
template bool TryParseJsonAs<nlohmann::json>(std::string_view, const std::string&, nlohmann::json&,
                                             std::string&);
template bool TryParseJsonAs<nlohmann::ordered_json>(std::string_view, const std::string&,
                                                     nlohmann::ordered_json&, std::string&);

}  // namespace engine::serial
