// Records to and from JSON: every field type, declaration order, unknown keys, polymorphic values, errors.
#include "engine/serial/json.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace engine;
using namespace engine::serial;

namespace {

// Writes records to JSON and reads them back, checking values, exact text, warnings and error
// messages. A record lists its fields in one Fields template, which serves both directions, and
// may add an AfterRead hook to repair or refuse what was read. Pointer fields to IContent types
// carry a "$type" name that is looked up in a registry, so the fixture registers those names
// before its tests run. The records come first, each shaped for a particular rule, and the tests
// that use them follow.
enum class Mode { Full = 0, Half = 1 };
enum class Side { Left, Right };

}  // namespace

// The unnamed namespace is closed around this because a specialization must be declared in a
// namespace that encloses the template. It can still name Side, which is visible throughout the
// file.
template <>
struct engine::serial::EnumNames<Side> {
    // These strings are what appears in the JSON: Side::Right is written as "Right", and a name
    // outside the table, such as "Up", is refused when read.
    static constexpr std::pair<Side, std::string_view> values[] = {{Side::Left, "Left"},
                                                                   {Side::Right, "Right"}};
};

namespace {

struct Item {
    bool _isCompleted = false;
    int _rank = 0;
    // The visitor decides whether a field is read or written, so one list covers both. The order
    // of the calls is the order of the keys in the text, and the strings are the stored names:
    // changing one orphans the values saved under it.
    template <class V>
    void Fields(V& v) {
        v("_isCompleted", _isCompleted);
        v("_rank", _rank);
    }
    // Lets EXPECT_EQ compare whole items, and vectors of them, in the round trip.
    bool operator==(const Item&) const = default;
};

// The virtual destructor makes deleting through a base pointer well defined and allows the
// dynamic_cast checks below. Derived types inherit SerialRoot, so it names IContent from WallData
// as well.
struct IContent {
    virtual ~IContent() = default;
    using SerialRoot = IContent;
};
struct WallData : IContent {
    int _hp = 1;
    template <class V>
    void Fields(V& v) {
        v("_hp", _hp);
    }
};
struct PortalData : IContent {
    std::string _id;
    std::vector<Vector2Int> _links;
    template <class V>
    void Fields(V& v) {
        v("_id", _id);
        v("_links", _links);
    }
};
// Absent from the registration in SetUpTestSuite, so there is no name to write for it and saving
// one must throw.
struct Unregistered : IContent {
    template <class V>
    void Fields(V&) {}
};

// Covers the field types in one record. Several initial values, such as true, 7 and "default",
// differ from those set by Filled, so a field left out of reading shows up as a mismatch. A field
// added here also needs a line in Fields, a value in Filled and a check in the round trip.
struct Everything {
    bool _flag = true;
    int32_t _count = 7;
    int64_t _big = 0;
    int64_t _small = 0;
    uint32_t _unsigned = 0;
    float _ratio = 0;
    double _precise = 0;
    std::string _name = "default";
    Mode _mode = Mode::Full;
    Side _side = Side::Left;
    Vector2 _position;
    Vector2Int _cell;
    Vector3 _offset;
    Color _tint;
    Rect _area;
    std::vector<int> _numbers;
    std::vector<bool> _switches;
    std::vector<Item> _items;
    Item _nested;
    std::optional<int> _maybe;
    std::shared_ptr<IContent> _content;
    // The unique_ptr makes the whole record impossible to copy, so reading and writing must work
    // without copying it.
    std::unique_ptr<IContent> _owned;
    std::vector<std::shared_ptr<IContent>> _contents;
    std::shared_ptr<WallData> _wall;

    template <class V>
    void Fields(V& v) {
        v("_flag", _flag);
        v("_count", _count);
        v("_big", _big);
        v("_small", _small);
        v("_unsigned", _unsigned);
        v("_ratio", _ratio);
        v("_precise", _precise);
        v("_name", _name);
        v("_mode", _mode);
        v("_side", _side);
        v("_position", _position);
        v("_cell", _cell);
        v("_offset", _offset);
        v("_tint", _tint);
        v("_area", _area);
        v("_numbers", _numbers);
        v("_switches", _switches);
        v("_items", _items);
        v("_nested", _nested);
        v("_maybe", _maybe);
        v("_content", _content);
        v("_owned", _owned);
        v("_contents", _contents);
        v("_wall", _wall);
    }
};

struct Counter {
    int _sessionNumber = 0;
    int _levelsPlayed = 0;
    bool _hasReview = false;
    int64_t _lastSpinTime = 0;
    template <class V>
    void Fields(V& v) {
        v("_sessionNumber", _sessionNumber);
        v("_levelsPlayed", _levelsPlayed);
        v("_hasReview", _hasReview);
        v("_lastSpinTime", _lastSpinTime);
    }
};

// Nests lists, records and polymorphic values so that error paths such as _data[1]._content[1]
// have several steps to name.
struct Level {
    struct Pair {
        Vector2 _position;
        std::vector<std::shared_ptr<IContent>> _content;
        template <class V>
        void Fields(V& v) {
            v("_position", _position);
            v("_content", _content);
        }
    };
    std::vector<Pair> _data;
    template <class V>
    void Fields(V& v) {
        v("_data", _data);
    }
};

// Holds fields with narrow limits or strict types, each of which a malformed input can break on
// its own.
struct Narrow {
    int32_t _i = 0;
    uint8_t _b = 0;
    float _f = 0;
    bool _flag = false;
    std::string _s;
    Side _side = Side::Left;
    std::vector<int> _list;
    template <class V>
    void Fields(V& v) {
        v("_i", _i);
        v("_b", _b);
        v("_f", _f);
        v("_flag", _flag);
        v("_s", _s);
        v("_side", _side);
        v("_list", _list);
    }
};

struct Floats {
    // Values whose printed form is easy to get wrong: 0.1f must come out as 0.1 rather than the
    // longer digits of its double value, and 1.0f must keep its decimal point.
    float a = 0.1f, b = 1.0f, c = 3.4028235e38f, d = -2.5e-8f;
    std::vector<std::shared_ptr<IContent>> content{std::make_shared<WallData>()};
    std::optional<int> none;
    Side side = Side::Right;
    template <class V>
    void Fields(V& v) {
        v("a", a);
        v("b", b);
        v("c", c);
        v("d", d);
        v("content", content);
        v("none", none);
        v("side", side);
    }
};

// The initial values are neither zero nor empty, so a missing key that reset its field would be
// noticed.
struct Defaults {
    int _a = 5;
    bool _sound = true;
    std::string _s = "x";
    template <class V>
    void Fields(V& v) {
        v("_a", _a);
        v("_sound", _sound);
        v("_s", _s);
    }
};

struct Holder {
    // The field's static type is the concrete WallData, so a registered PortalData is a known type
    // that still cannot go here.
    std::shared_ptr<WallData> _wall;
    template <class V>
    void Fields(V& v) {
        v("_wall", _wall);
    }
};

struct Saving {
    std::shared_ptr<IContent> _c = std::make_shared<Unregistered>();
    template <class V>
    void Fields(V& v) {
        v("_c", _c);
    }
};

struct F {
    // JSON has no number for NaN, so saving this record must fail.
    float _f = std::numeric_limits<float>::quiet_NaN();
    template <class V>
    void Fields(V& v) {
        v("_f", _f);
    }
};

// Two lists that must match: the check runs after the fields are read.
struct Pairs {
    std::vector<int> _keys;
    std::vector<int> _values;
    template <class V>
    void Fields(V& v) {
        v("_keys", _keys);
        v("_values", _values);
    }
    // Leaves both lists equally long or refuses the record. With three keys and one value it warns
    // "dropped 2" and keeps one of each.
    void AfterRead(SerialContext& ctx) {
        // Comes before the length comparison, so four keys fail outright without a mismatch
        // warning first.
        if (_keys.size() > 3) ctx.Fail("too many keys");
        if (_keys.size() == _values.size()) return;
        ctx.Warn("dropped " + std::to_string(_keys.size() > _values.size() ? _keys.size() - _values.size()
                                                                           : _values.size() - _keys.size()));
        // Once the keys are cut to the shorter length, their size is the length the values need
        // too.
        _keys.resize(std::min(_keys.size(), _values.size()));
        _values.resize(_keys.size());
    }
};

// Cannot be moved or copied: its address is known elsewhere.
struct Pinned {
    Pinned() = default;
    Pinned(const Pinned&) = delete;
    Pinned& operator=(const Pinned&) = delete;
    // Set to the object's own address at construction. With copying deleted, and no move in its
    // place, the reader has to fill the existing object.
    const Pinned* self = this;
    int _n = 0;
    Pairs _pairs;
    std::vector<Pairs> _list;
    template <class V>
    void Fields(V& v) {
        v("_n", _n);
        v("_pairs", _pairs);
        v("_list", _list);
    }
};

class SerialJsonTest : public ::testing::Test {
protected:
    // GoogleTest runs this once before the first test of the suite. Records holding these types
    // can be read or written by name only after it.
    static void SetUpTestSuite() {
        TypeRegistry<IContent>::Register<WallData>("WallData");
        TypeRegistry<IContent>::Register<PortalData>("PortalData");
    }
};

}  // namespace

namespace {

// A value in every field, a non-ASCII name among them.
Everything Filled() {
    Everything e;
    e._flag = false;
    // Written as a subtraction because 2147483648 does not fit an int, so negating that literal
    // would not be an int expression.
    e._count = -2147483647 - 1;
    e._big = std::numeric_limits<int64_t>::max();
    e._small = std::numeric_limits<int64_t>::min();
    // Above the largest signed 32-bit value, 2147483647, so handling the field as signed would
    // break it.
    e._unsigned = 4000000000u;
    e._ratio = 0.1f;
    e._precise = 0.1;
    // Contains quotes that need escaping, and the two UTF-8 bytes of é.
    e._name = "Wall \"A\" \xc3\xa9";
    e._mode = Mode::Half;
    e._side = Side::Right;
    e._position = {0.5f, -63.0f};
    e._cell = {12, 63};
    e._offset = {1.25f, 2.5f, -3.75f};
    e._tint = {0.2f, 0.4f, 0.6f, 0.8f};
    e._area = {1, 2, 3, 4};
    e._numbers = {3, 1, 2};
    e._switches = {true, false, true};
    e._items = {{true, 3}, {false, 0}};
    e._nested = {true, 2};
    e._maybe = 5;
    auto portal = std::make_shared<PortalData>();
    portal->_id = "p1";
    portal->_links = {{1, 2}, {3, 4}};
    e._content = portal;
    e._owned = std::make_unique<WallData>();
    // The null in the middle must keep its place, or the portal would move from index 2 to index
    // 1.
    e._contents = {std::make_shared<WallData>(), nullptr, std::make_shared<PortalData>()};
    e._wall = std::make_shared<WallData>();
    e._wall->_hp = 9;

    return e;
}

}  // namespace

TEST_F(SerialJsonTest, EveryFieldTypeRoundTrips) {
    Everything e = Filled();
    // Borrowed from the record, which still owns the portal; valid while e keeps its content.
    auto* portal = dynamic_cast<PortalData*>(e._content.get());
    std::string text = ToJson(e);
    Everything back;
    // Starts with a different value, so the 5 checked below must have replaced it.
    back._maybe = 1;
    FromJson(text, back, "everything.json");

    EXPECT_FALSE(back._flag);
    EXPECT_EQ(back._count, std::numeric_limits<int32_t>::min());
    EXPECT_EQ(back._big, 9223372036854775807LL);
    EXPECT_EQ(back._small, std::numeric_limits<int64_t>::min());
    EXPECT_EQ(back._unsigned, 4000000000u);
    EXPECT_EQ(back._ratio, 0.1f);
    EXPECT_EQ(back._precise, 0.1);
    EXPECT_EQ(back._name, e._name);
    EXPECT_EQ(back._mode, Mode::Half);
    EXPECT_EQ(back._side, Side::Right);
    EXPECT_EQ(back._position.x, 0.5f);
    EXPECT_EQ(back._position.y, -63.0f);
    EXPECT_EQ(back._cell, Vector2Int(12, 63));
    EXPECT_EQ(back._offset.z, -3.75f);
    EXPECT_EQ(back._tint, e._tint);
    EXPECT_EQ(back._area, e._area);
    EXPECT_EQ(back._numbers, e._numbers);
    EXPECT_EQ(back._switches, e._switches);
    EXPECT_EQ(back._items, e._items);
    EXPECT_EQ(back._nested, e._nested);
    EXPECT_EQ(back._maybe, 5);
    auto* p = dynamic_cast<PortalData*>(back._content.get());
    // Stops the test here on a wrong type, since the next lines dereference the pointer.
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->_id, "p1");
    EXPECT_EQ(p->_links, portal->_links);
    EXPECT_NE(dynamic_cast<WallData*>(back._owned.get()), nullptr);
    ASSERT_EQ(back._contents.size(), 3u);
    EXPECT_NE(dynamic_cast<WallData*>(back._contents[0].get()), nullptr);
    EXPECT_EQ(back._contents[1], nullptr);
    EXPECT_NE(dynamic_cast<PortalData*>(back._contents[2].get()), nullptr);
    ASSERT_NE(back._wall, nullptr);
    EXPECT_EQ(back._wall->_hp, 9);

    // A second trip gives the same text: nothing drifts.
    EXPECT_EQ(ToJson(back), text);
}

TEST_F(SerialJsonTest, PlainTextIsReadStraightIntoRecordsOnlyWhereTheDocumentWouldSayNothing) {
    Everything ascii = Filled();
    // The é from Filled would send the text to the document path, so the name becomes pure ASCII
    // that still needs escapes: quotes, a backslash and a tab.
    ascii._name = "Wall \"A\" \\ /\t";
    const std::string compact = ToJson(ascii);
    // Compact and indented text must both be taken, and both must give a record that writes the
    // same compact text.
    for (const std::string& text : {compact, ToJsonValue(ascii).dump(2)}) {
        Everything plain;
        ASSERT_TRUE(TryReadPlain(text, plain, "e.json")) << text;
        EXPECT_EQ(ToJson(plain), compact);
    }

    // What the document path warns about or refuses, and the shapes the straight reader does not take,
    // are left to the document.
    struct Case {
        const char* name;
        std::string text;
    };
    // Each row must give false rather than an exception. Several are valid JSON that the document
    // path would accept with a warning, such as the repeated key.
    const Case refused[] = {
        {"a byte outside ASCII", ToJson(Filled())},
        {"a repeated key", R"({"_count":1,"_count":2})"},
        {"an unknown key", R"({"_count":1,"_other":2})"},
        {"\"$type\" not first", R"({"_content":{"_hp":2,"$type":"WallData"}})"},
        {"\"$type\" in a record without one", R"({"_nested":{"$type":"Item"}})"},
        {"an unknown type", R"({"_content":{"$type":"Foo"}})"},
        {"a type that does not fit", R"({"_wall":{"$type":"PortalData"}})"},
        {"an unknown name", R"({"_side":"Up"})"},
        {"a fraction into an integer", R"({"_count":1.5})"},
        {"below an unsigned field", R"({"_unsigned":-1})"},
        {"null into a record", R"({"_nested":null})"},
        {"text after the end", compact + " {}"},
        {"no text", " "},
    };
    for (const Case& c : refused) {
        // A new record for each row, so nothing read from one can affect the next.
        Everything fresh;
        EXPECT_FALSE(TryReadPlain(c.text, fresh, "e.json")) << c.name;
    }
    // The hook decides these three: equal lengths pass, two keys against one value would warn, and
    // four keys exceed the limit of three.
    Pairs kept, repaired, failed;
    EXPECT_TRUE(TryReadPlain(R"({"_keys":[1],"_values":[2]})", kept, "p.json"));
    EXPECT_EQ(kept._values, std::vector<int>{2});
    EXPECT_FALSE(TryReadPlain(R"({"_keys":[1,2],"_values":[2]})", repaired, "p.json"));  // warns
    EXPECT_FALSE(TryReadPlain(R"({"_keys":[1,2,3,4]})", failed, "p.json"));
}

TEST_F(SerialJsonTest, CompactTextKeepsDeclarationOrderAndExactNumbers) {
    Counter c;
    c._sessionNumber = 1;
    // Needs more than 32 bits and must be printed as a plain integer, without an exponent.
    c._lastSpinTime = 638400000000000000LL;
    EXPECT_EQ(
        ToJson(c),
        R"({"_sessionNumber":1,"_levelsPlayed":0,"_hasReview":false,"_lastSpinTime":638400000000000000})");

    Floats extremes;
    extremes.a = std::numeric_limits<float>::max();
    // The smallest positive float, which becomes zero if subnormal values are lost on the way. The
    // line below takes the normal value nearest zero on the negative side.
    extremes.b = std::numeric_limits<float>::denorm_min();
    extremes.c = -std::numeric_limits<float>::min();
    Floats back;
    FromJson(ToJson(extremes), back, "floats.json");
    EXPECT_EQ(back.a, extremes.a);
    EXPECT_EQ(back.b, extremes.b);
    EXPECT_EQ(back.c, extremes.c);
    // The empty optional is written as null instead of being left out, and "$type" comes before
    // the fields of the value it describes.
    EXPECT_EQ(ToJson(Floats{}),
              R"({"a":0.1,"b":1.0,"c":3.4028235e+38,"d":-2.5e-08,"content":[{"$type":"WallData","_hp":1}],)"
              R"("none":null,"side":"Right"})");
}

TEST_F(SerialJsonTest, UnknownKeysAreIgnoredAndMissingKeysKeepConstructorValues) {
    // The unknown _future holds nested values, which must be skipped whole for _s after it to be
    // read.
    auto d = FromJson<Defaults>(R"({"_future":[1,{"x":2}],"_s":"y","IsDirty":true})", "Settings.json");
    EXPECT_EQ(d._a, 5);
    EXPECT_TRUE(d._sound);
    EXPECT_EQ(d._s, "y");
}

TEST_F(SerialJsonTest, PolymorphicValueOfTheWrongConcreteTypeIsRefused) {
    Holder h;
    try {
        FromJson(R"({"_wall":{"$type":"PortalData"}})", h, "h.json");
        FAIL() << "a portal was accepted as a wall";
    } catch (const SerialError& e) {
        EXPECT_STREQ(e.what(), "h.json: _wall: type 'PortalData' does not fit this field");
    }

    EXPECT_THROW(ToJson(Saving{}), SerialError);
}

TEST_F(SerialJsonTest, MalformedInputGivesAClearErrorAndLeavesTheRecordAlone) {
    struct Case {
        const char* text;
        const char* expected;
    };
    // Numbers sit just past a limit where that matters: -2147483649 is one below int32, and 256
    // one above uint8. 1e20 is whole, so it is reported as out of range, while 1.5 is not an
    // integer at all. For cut-off text the column is one past the end: {"_i":1 has seven
    // characters and the error is at column 8.
    const Case narrowCases[] = {
        {R"({"_i":3000000000})", "Narrow.json: _i: number 3000000000 is out of range for int32"},
        {R"({"_i":-2147483649})", "Narrow.json: _i: number -2147483649 is out of range for int32"},
        {R"({"_i":1.5})", "Narrow.json: _i: expected an integer, got number 1.5"},
        {R"({"_i":1e20})", "Narrow.json: _i: number 1e+20 is out of range for int32"},
        {R"({"_i":"3"})", "Narrow.json: _i: expected an integer, got a string \"3\""},
        {R"({"_b":256})", "Narrow.json: _b: number 256 is out of range for uint8"},
        {R"({"_b":-1})", "Narrow.json: _b: number -1 is out of range for uint8"},
        {R"({"_f":1e300})", "Narrow.json: _f: number 1e+300 is out of range for float"},
        {R"({"_f":true})", "Narrow.json: _f: expected a number, got true"},
        {R"({"_flag":1})", "Narrow.json: _flag: expected a boolean, got number 1"},
        {R"({"_s":null})", "Narrow.json: _s: expected a string, got null"},
        {R"({"_side":"Up"})", "Narrow.json: _side: unknown value 'Up'"},
        {R"({"_list":{}})", "Narrow.json: _list: expected an array, got an object"},
        {R"({"_list":[1,2,false]})", "Narrow.json: _list[2]: expected an integer, got false"},
        {R"([1,2])", "Narrow.json: expected an object, got an array"},
        {"", "Narrow.json: the file is empty"},
        {R"({"_i":1,"_s":"ab)",
         "Narrow.json: invalid JSON at line 1, column 17: syntax error while parsing value - "
         "invalid string: missing closing quote; last read: '\"ab'"},
        {R"({"_i":1)",
         "Narrow.json: invalid JSON at line 1, column 8: syntax error while parsing object - "
         "unexpected end of input; expected '}'"},
    };
    for (const Case& c : narrowCases) {
        Narrow n;
        // None of the inputs contains 42, so finding it afterwards shows that the failed load did
        // not write to the field.
        n._i = 42;
        try {
            FromJson(c.text, n, "Narrow.json");
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const SerialError& e) {
            EXPECT_EQ(std::string(e.what()), c.expected) << c.text;
        }
        EXPECT_EQ(n._i, 42) << "changed by a failed load: " << c.text;
    }

    // Paths join keys with dots and count list items from zero. In the first row the walls are
    // accepted and the second item of the second entry is the one named.
    const Case levelCases[] = {
        {R"({"_data":[{"_position":{"x":0,"y":0},"_content":[{"$type":"WallData"}]},)"
         R"({"_position":{"x":1,"y":0},"_content":[{"$type":"WallData"},{"$type":"Foo"}]}]})",
         "Levels/Level_03.asset: _data[1]._content[1]: unknown type 'Foo'"},
        {R"({"_data":[{"_content":[{"_hp":3}]}]})",
         "Levels/Level_03.asset: _data[0]._content[0]: missing \"$type\""},
        {R"({"_data":[{"_content":[{"$type":7}]}]})",
         "Levels/Level_03.asset: _data[0]._content[0]: \"$type\" must be a string, got number 7"},
        {R"({"_data":[{"_content":[{"$type":"PortalData","_links":[{"x":1,"y":"2"}]}]}]})",
         "Levels/Level_03.asset: _data[0]._content[0]._links[0].y: expected an integer, got a string \"2\""},
        {R"({"_data":[{"_position":[0,0]}]})",
         "Levels/Level_03.asset: _data[0]._position: expected an object, got an array"},
    };
    for (const Case& c : levelCases) {
        Level level;
        try {
            FromJson(c.text, level, "Levels/Level_03.asset");
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const SerialError& e) {
            EXPECT_EQ(std::string(e.what()), c.expected) << c.text;
            EXPECT_EQ(e.Source(), "Levels/Level_03.asset");
        }
    }
}

TEST_F(SerialJsonTest, NonFiniteNumbersAreNotSaved) {
    try {
        ToJson(F{}, "f.json");
        FAIL();
    } catch (const SerialError& e) {
        // FieldPath gives the path alone, without the source name that what() puts in front.
        EXPECT_EQ(e.FieldPath(), "_f");
    }
}

TEST_F(SerialJsonTest, ReadInPlaceRunsAfterReadHooksAndKeepsTheirWarnings) {
    Pinned pinned;
    SerialContext ctx("pinned.json");
    // Of the three records with lists, only the middle one matches: _pairs has three keys to one
    // value, and the last has two values and no keys.
    ReadInPlace(ParseJson(R"({"_n":4,"_pairs":{"_keys":[1,2,3],"_values":[10]},)"
                          R"("_list":[{"_keys":[1],"_values":[2]},{"_values":[7,8]}]})",
                          "pinned.json"),
                pinned, ctx);
    // Shows that the object was filled where it stands.
    EXPECT_EQ(pinned.self, &pinned);
    EXPECT_EQ(pinned._n, 4);
    EXPECT_EQ(pinned._pairs._keys, (std::vector<int>{1}));
    EXPECT_EQ(pinned._pairs._values, (std::vector<int>{10}));
    ASSERT_EQ(pinned._list.size(), 2u);
    EXPECT_EQ(pinned._list[0]._keys, (std::vector<int>{1}));
    // With no keys the shorter length is zero, so both values are dropped.
    EXPECT_TRUE(pinned._list[1]._values.empty());
    // Warnings keep the order of reading and carry the path of the record whose hook raised them;
    // the matching _list[0] adds none.
    EXPECT_EQ(ctx.Warnings(), (std::vector<std::string>{"pinned.json: _pairs: dropped 2",
                                                        "pinned.json: _list[1]: dropped 2"}));

    // A hook may refuse the value too, naming where.
    Pinned refused;
    SerialContext failing("pinned.json");
    try {
        // Four keys and no values also mismatch, but the limit is checked first, so the error is
        // about too many keys.
        ReadInPlace(ParseJson(R"({"_list":[{"_keys":[1,2,3,4]}]})", "pinned.json"), refused, failing);
        FAIL();
    } catch (const SerialError& e) {
        EXPECT_STREQ(e.what(), "pinned.json: _list[0]: too many keys");
    }
}
