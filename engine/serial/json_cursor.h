// A fast cursor over plain JSON text: the tokens of the game's own files, nothing more.
//
// It takes printable ASCII, the short escapes (\" \\ \/ \b \f \n \r \t), integers within 64 bits and
// numbers within a double's range. Anything else (a byte outside printable ASCII, a \u escape, a number
// it cannot hold exactly as the library would, any syntax error) makes a call return false without
// saying why: its callers then read the text again through the library, whose messages are the ones
// reported.
#pragma once

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine::serial {

class JsonCursor {
public:
    struct Number {
        enum class Kind { Unsigned, Signed, Float } kind = Kind::Unsigned;
        std::uint64_t u = 0;
        std::int64_t i = 0;
        double d = 0;
        std::string_view text;  // as written
    };

    explicit JsonCursor(std::string_view text) : _at(text.data()), _end(text.data() + text.size()) {}

    // Skips white space; true when nothing else is left.
    bool AtEnd() {
        SkipSpace();
        return _at == _end;
    }
    // Skips white space and takes c when it comes next.
    bool Take(char c) {
        SkipSpace();
        if (_at == _end || *_at != c) return false;
        ++_at;
        return true;
    }
    // Skips white space and takes the word (true, false, null) when it comes next.
    bool Literal(std::string_view word) {
        SkipSpace();
        if (static_cast<std::size_t>(_end - _at) < word.size() || std::string_view(_at, word.size()) != word)
            return false;
        _at += word.size();
        return true;
    }
    // The next byte after white space, or 0 at the end.
    char Peek() {
        SkipSpace();
        return _at == _end ? '\0' : *_at;
    }

    // A quoted string, unescaped into out.
    bool String(std::string& out) {
        if (!Take('"')) return false;
        out.clear();
        for (;;) {
            const char* run = _at;
            while (_at != _end && *_at != '"' && *_at != '\\' && static_cast<unsigned char>(*_at) >= 0x20 &&
                   static_cast<unsigned char>(*_at) < 0x80)
                ++_at;
            out.append(run, _at);
            if (_at == _end) return false;
            if (*_at == '"') {
                ++_at;
                return true;
            }
            if (*_at != '\\' || ++_at == _end) return false;
            const char escaped = Unescape(*_at++);
            if (escaped == '\0') return false;  // \u and anything invalid
            out += escaped;
        }
    }

    // A member's key and its colon.
    bool Key(std::string& out) { return String(out) && Take(':'); }

    // -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?, as the library reads it: integers as signed (with a
    // minus) or unsigned, the rest as the nearest double.
    bool ReadNumber(Number& out) {
        SkipSpace();
        const char* start = _at;
        const bool negative = _at != _end && *_at == '-';
        if (negative) ++_at;
        if (_at == _end || !Digit(*_at)) return false;
        if (*_at == '0')
            ++_at;
        else
            while (_at != _end && Digit(*_at)) ++_at;
        bool integer = true;
        if (_at != _end && *_at == '.') {
            integer = false;
            if (++_at == _end || !Digit(*_at)) return false;
            while (_at != _end && Digit(*_at)) ++_at;
        }
        if (_at != _end && (*_at == 'e' || *_at == 'E')) {
            integer = false;
            if (++_at != _end && (*_at == '+' || *_at == '-')) ++_at;
            if (_at == _end || !Digit(*_at)) return false;
            while (_at != _end && Digit(*_at)) ++_at;
        }
        out.text = std::string_view(start, static_cast<std::size_t>(_at - start));
        std::from_chars_result r{};
        if (integer && negative) {
            out.kind = Number::Kind::Signed;
            r = std::from_chars(start, _at, out.i);
        } else if (integer) {
            out.kind = Number::Kind::Unsigned;
            r = std::from_chars(start, _at, out.u);
        } else {
            out.kind = Number::Kind::Float;
            r = std::from_chars(start, _at, out.d);
            if (r.ec == std::errc() && !std::isfinite(out.d)) return false;
        }
        return r.ec == std::errc() && r.ptr == _at;
    }

private:
    void SkipSpace() {
        while (_at != _end && (*_at == ' ' || *_at == '\t' || *_at == '\n' || *_at == '\r')) ++_at;
    }

    static bool Digit(char c) { return c >= '0' && c <= '9'; }

    static char Unescape(char c) {
        switch (c) {
            case '"':
            case '\\':
            case '/':
                return c;
            case 'b':
                return '\b';
            case 'f':
                return '\f';
            case 'n':
                return '\n';
            case 'r':
                return '\r';
            case 't':
                return '\t';
            default:
                return '\0';
        }
    }

    const char* _at;
    const char* _end;
};

}  // namespace engine::serial
