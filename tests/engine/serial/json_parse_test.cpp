// Untrusted JSON text: nesting depth, repeated keys, many keys, positions of errors, short echoes.
#include "engine/serial/json_parse.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/serial/json.h"

namespace {

using namespace engine::serial;

std::string Nested(std::size_t depth, char open, char close) {
    return std::string(depth, open) + std::string(depth, close);
}

template <class J>
std::string ErrorOf(const std::string& text) {
    SerialContext ctx("deep.json");
    try {
        ParseJsonAs<J>(text, ctx);
    } catch (const SerialError& e) {
        return e.what();
    }
    return "accepted";
}

template <class J>
class JsonParseTest : public ::testing::Test {};
using DocumentTypes = ::testing::Types<nlohmann::json, nlohmann::ordered_json>;
TYPED_TEST_SUITE(JsonParseTest, DocumentTypes);

TYPED_TEST(JsonParseTest, NestingBeyondTheBoundIsRefusedWithTheDepthBeforeAnythingRecurses) {
    // The deep cases would overflow the stack of any recursive walk (copy, print, read) of the document.
    struct Case {
        std::string text;
        std::string error;  // empty: accepted
    };
    const std::string deepObject = [] {
        std::string s;
        for (int i = 0; i < 100000; ++i) s += "{\"a\":";
        return s + "1" + std::string(100000, '}');
    }();
    const Case cases[] = {
        {Nested(MaxJsonDepth, '[', ']'), ""},
        {Nested(MaxJsonDepth + 1, '[', ']'), "deep.json: nests 65 levels deep; at most 64 are read"},
        {Nested(100000, '[', ']'), "deep.json: nests 100000 levels deep; at most 64 are read"},
        {deepObject, "deep.json: nests 100000 levels deep; at most 64 are read"},
        {std::string(90000, '['), "deep.json: nests at least 90000 levels deep; at most 64 are read"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 20));
        const std::string error = ErrorOf<TypeParam>(c.text);
        EXPECT_EQ(error, c.error.empty() ? "accepted" : c.error);
    }
}

TYPED_TEST(JsonParseTest, ARepeatedKeyKeepsItsLastValueAndWarnsOnceNamingWhere) {
    SerialContext ctx("User.json");
    auto doc =
        ParseJsonAs<TypeParam>(R"({"_levels":[{"_rank":1},{"_rank":2,"_rank":3}],"_x":1,"_x":2})", ctx);
    EXPECT_EQ(doc["_levels"][1]["_rank"], 3);
    EXPECT_EQ(doc["_levels"][1].size(), 1u);
    EXPECT_EQ(doc["_x"], 2);
    EXPECT_EQ(doc.size(), 2u);
    EXPECT_EQ(ctx.Warnings(),
              (std::vector<std::string>{"User.json: 2 keys appear more than once in their object, the first "
                                        "\"_rank\" in _levels[1]; the last value of each is used"}));
}

TYPED_TEST(JsonParseTest, ManyKeysAreAllKeptInOrderAndRepeatsAmongThemFound) {
    // Objects past a few members are searched through an index: it must agree with a walk.
    std::string text = "{";
    for (int i = 0; i < 5000; ++i) text += "\"k" + std::to_string(i) + "\":" + std::to_string(i) + ",";
    text += "\"k4999\":-1,\"k17\":-2}";
    SerialContext ctx("big.json");
    auto doc = ParseJsonAs<TypeParam>(text, ctx);
    ASSERT_EQ(doc.size(), 5000u);
    EXPECT_EQ(doc["k0"], 0);
    EXPECT_EQ(doc["k17"], -2);
    EXPECT_EQ(doc["k4999"], -1);
    if constexpr (std::is_same_v<TypeParam, nlohmann::ordered_json>) {
        int expected = 0;
        for (auto it = doc.begin(); it != doc.end(); ++it, ++expected)
            ASSERT_EQ(it.key(), "k" + std::to_string(expected));
    }
    ASSERT_EQ(ctx.Warnings().size(), 1u);
    EXPECT_NE(ctx.Warnings()[0].find("2 keys appear more than once in their object, the first \"k4999\""),
              std::string::npos)
        << ctx.Warnings()[0];
}

TYPED_TEST(JsonParseTest, ErrorsGiveLineAndColumnAndCutLongEchoesShort) {
    const std::string digits(100000, '1');
    struct Case {
        std::string text;
        std::string error;
    };
    const Case cases[] = {
        {"{\n  \"a\": 1,\n  \"b\": tru }",
         "deep.json: invalid JSON at line 3, column 11: syntax error while parsing value - invalid literal; "
         "last "
         "read: '\"b\": tru '"},
        {"[" + digits + "e9]", "deep.json: invalid JSON at line 1, column 100003: number overflow parsing '" +
                                   digits.substr(0, 40) + "...'"},
        {"[\"" + digits,
         "deep.json: invalid JSON at line 1, column 100003: syntax error while parsing value - invalid "
         "string: "
         "missing closing quote; last read: '\"" +
             digits.substr(0, 39) + "...'"},
        {" \n\t", "deep.json: the file is empty"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 20));
        EXPECT_EQ(ErrorOf<TypeParam>(c.text), c.error);
    }
}

TYPED_TEST(JsonParseTest, EveryDocumentReadsAsTheLibraryReadsIt) {
    // Plain ASCII documents take a faster path; anything else is read by the library itself. Either way
    // the document is the library's, numbers of the same kind and keys in the same order.
    const std::string cases[] = {
        "{\n\t\"_data\": [\n\t\t{\"x\": 0.0, \"y\": 63.0}\r\n\t]\n}",
        R"({"a":{},"b":[],"c":[[],{}],"d":null,"e":true,"f":false})",
        R"([0, -0, 7, -7, 18446744073709551615, -9223372036854775808, 1.5, -0.0, 2e3, 2E-3, 1.25e+2])",
        R"([18446744073709551616, -9223372036854775809, 1e-400, 0.1, 3.4028235e38])",
        R"(["", "a b", "q\"q", "\\ \/ \b \f \n \r \t", "\u00e9\ud83d\ude00", "cafÃ©", ""])",
        R"({"k":1,"k":2,"z":{"y":[1,{"x":"w"}]}})",
        "  \"just a string\"  ",
        "12",
    };
    for (const std::string& text : cases) {
        SCOPED_TRACE(text);
        SerialContext ctx("doc.json");
        const TypeParam doc = ParseJsonAs<TypeParam>(text, ctx);
        const TypeParam expected = TypeParam::parse(text);
        EXPECT_EQ(doc.dump(), expected.dump());
        EXPECT_EQ(doc, expected);
        // Equal numbers of different kinds compare equal and print alike: compare the kinds too.
        const TypeParam flat = doc.flatten(), expectedFlat = expected.flatten();
        for (auto it = expectedFlat.begin(); it != expectedFlat.end(); ++it)
            EXPECT_EQ(flat.at(it.key()).type(), it->type()) << it.key();
    }
    // What only the library may judge is judged by it, with its own message.
    const std::string refused[] = {"[1 2]", "[01]",     "{\"a\" 1}", "[1,]",       "[tru]",   "[1.]",
                                   "[-]",   "\"\x01\"", "[\"\\x\"]", "{\"a\":1}x", "[1e999]", "[\"\xff\"]"};
    for (const std::string& text : refused) {
        SCOPED_TRACE(text);
        std::string error;
        try {
            [[maybe_unused]] const TypeParam parsed = TypeParam::parse(text);
        } catch (const nlohmann::json::parse_error& e) {
            error = e.what();
        } catch (const nlohmann::json::out_of_range& e) {
            error = e.what();
        }
        ASSERT_FALSE(error.empty());
        EXPECT_NE(ErrorOf<TypeParam>(text).find("deep.json: invalid JSON at line 1, column "),
                  std::string::npos)
            << ErrorOf<TypeParam>(text);
    }
}

struct Settings {
    bool _sound = true;
    int _volume = 0;
    struct Inner {
        int _a = 0;
        template <class V>
        void Fields(V& v) {
            v("_a", _a);
        }
    } _inner;
    template <class V>
    void Fields(V& v) {
        v("_sound", _sound);
        v("_volume", _volume);
        v("_inner", _inner);
    }
};

TEST(RecordKeys, UnknownKeysMakeOneWarningWithTheFirstFewByPath) {
    struct Case {
        const char* text;
        std::vector<std::string> warnings;
    };
    const std::string longKey(500, 'z');
    const Case cases[] = {
        {R"({"_sound":false,"_volume":3,"_inner":{"_a":1}})", {}},
        {R"({"_sound":false,"_vibro":true})", {"Settings.json: ignored an unknown key: _vibro"}},
        {R"({"x1":1,"_inner":{"_a":1,"y":2,"z":3},"x2":4,"x3":5})",
         {"Settings.json: ignored 5 unknown keys: x1, x2, x3, ..."}},
        {R"({"_inner":{"y":2}})", {"Settings.json: ignored an unknown key: _inner.y"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Settings s;
        SerialContext ctx("Settings.json");
        ReadInPlace(ParseJson(c.text, ctx), s, ctx);
        EXPECT_EQ(ctx.Warnings(), c.warnings);
    }
    Settings s;
    SerialContext ctx("Settings.json");
    ReadInPlace(ParseJson("{\"" + longKey + "\":1}", ctx), s, ctx);
    EXPECT_EQ(ctx.Warnings(), (std::vector<std::string>{"Settings.json: ignored an unknown key: " +
                                                        longKey.substr(0, 40) + "..."}));
}

struct Shape {
    virtual ~Shape() = default;
    template <class V>
    void Fields(V&) {}
};

TEST(RecordKeys, EchoedNamesAreCutShort) {
    const std::string name(100000, 'Q');
    std::shared_ptr<Shape> value;
    try {
        FromJson("{\"$type\":\"" + name + "\"}", value, "L.asset");
        ADD_FAILURE() << "accepted";
    } catch (const SerialError& e) {
        EXPECT_EQ(std::string(e.what()), "L.asset: unknown type '" + name.substr(0, 40) + "...'");
    }
    // A cut never splits a character: "é" is two bytes, and the cut falls between them.
    EXPECT_EQ(Excerpt(std::string(39, 'a') + "\xc3\xa9" + "bbb"), std::string(39, 'a') + "...");
    EXPECT_EQ(Excerpt("short"), "short");
}

}  // namespace
