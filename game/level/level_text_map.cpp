// Text maps of levels: characters for kinds, field lines for everything else.
#include "game/level/level_text_map.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <sstream>

#include "game/level/all_content_factories.h"
#include "game/level/grid_behaviour.h"
#include "game/level/level_types.h"

namespace game::level {

namespace {

// Converts a level asset to editable text and back. Parse turns map characters into default
// factories through MakeFactory, then applies the queued field lines to the filled cells. Render
// picks characters with SymbolOf and writes only the fields that differ from MakeFactory's default
// for that character. MakeFactory, SymbolOf and Kinds therefore have to agree, and changing a
// default in MakeFactory changes both what an existing text means and what Render leaves out.
const char* kPortalSymbols = "123456789";

std::vector<std::string> Split(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// Text that parses as a number becomes that number; other text stays a string. So 90 turns into a
// number, while Gold fails to parse and [1] parses to an array, and both are kept as typed.
Json ParseValue(const std::string& text) {
    if (text == "true") return true;
    if (text == "false") return false;
    try {
        engine::serial::SerialContext ctx;
        Json j = engine::serial::ParseJson(text, ctx);
        if (j.is_number()) return j;
    } catch (const engine::serial::SerialError&) {
    }
    return text;
}

using engine::serial::Excerpt;

// Strings go out bare because ParseValue would keep quotes as part of the text.
std::string FormatValue(const Json& j) {
    return j.is_string() ? j.get<std::string>() : j.dump();
}

// Leaf fields of a factory's JSON by dotted path, skipping type tags.
void Flatten(const Json& j, const std::string& prefix, std::map<std::string, Json>& out) {
    // Only objects are descended into; an array is stored whole under its own path. With {"_data":
    // {"StartScores": 3}} the recursion reaches 3 with the prefix _data.StartScores.
    if (j.is_object()) {
        for (auto it = j.begin(); it != j.end(); ++it) {
            if (it.key() == "$type") continue;
            Flatten(it.value(), prefix.empty() ? it.key() : prefix + "." + it.key(), out);
        }
    } else {
        out[prefix] = j;
    }
}

// Makes an edited copy by a round trip: factory to JSON, assignments written into the JSON, JSON
// to a new factory. An empty assignment list still yields a separate object.
std::shared_ptr<BaseContentFactory<>> WithFields(const BaseContentFactory<>& factory,
                                                 const std::vector<std::string>& assignments,
                                                 const std::string& where) {
    std::shared_ptr<BaseContentFactory<>> copy;
    auto& self = const_cast<BaseContentFactory<>&>(factory);
    // Aliasing an empty shared_ptr gives a pointer that owns nothing, so dropping holder does not
    // delete the caller's factory.
    std::shared_ptr<BaseContentFactory<>> holder(std::shared_ptr<BaseContentFactory<>>(), &self);
    Json j = engine::serial::ToJsonValue(holder);
    for (const std::string& a : assignments) {
        // The first '=' splits, so a value may hold more of them: a=b=c sets a to b=c.
        const size_t eq = a.find('=');
        if (eq == std::string::npos || eq == 0)
            throw LevelFormatError(where + ": expected field=value, got '" + Excerpt(a) + "'");
        const std::string path = a.substr(0, eq);
        Json* node = &j;
        size_t start = 0;
        // For _data._pack._count this steps through _data and _pack and leaves _count for the code
        // below. Each step checks contains first, since operator[] would add a missing key and
        // hide a misspelt name.
        for (size_t dot; (dot = path.find('.', start)) != std::string::npos; start = dot + 1) {
            std::string key = path.substr(start, dot - start);
            if (!node->is_object() || !node->contains(key))
                throw LevelFormatError(where + ": no field '" + Excerpt(path) + "'");
            node = &(*node)[key];
        }
        const std::string last = path.substr(start);
        if (!node->is_object() || !node->contains(last))
            throw LevelFormatError(where + ": no field '" + Excerpt(path) + "'");
        (*node)[last] = ParseValue(a.substr(eq + 1));
    }
    try {
        // Assignments go into the JSON without a type check, so a value the field cannot take can
        // first be noticed here.
        engine::serial::FromJsonValue(j, copy, where);
    } catch (const engine::serial::SerialError& e) {
        throw LevelFormatError(e.what());
    }
    return copy;
}

std::map<std::string, Json> FieldsOf(const BaseContentFactory<>& factory) {
    auto& self = const_cast<BaseContentFactory<>&>(factory);
    std::shared_ptr<BaseContentFactory<>> holder(std::shared_ptr<BaseContentFactory<>>(), &self);
    std::map<std::string, Json> out;
    Flatten(engine::serial::ToJsonValue(holder), "", out);
    return out;
}

}  // namespace

// The factory names have to equal those in LevelTypes::RegisterAll, as SymbolOf compares them with
// LevelTypes::NameOf. Names listed twice are variants, which SymbolOf tells apart before searching
// here, because the search stops at the first match.
const std::vector<LevelTextMap::Kind>& LevelTextMap::Kinds() {
    static const std::vector<Kind> kinds = {
        {'#', "WallsContentFactory", "wall"},
        {'=', "WallsContentFactory", "wall of the secret style"},
        {'S', "SecretWallFactory", "secret wall (breakable)"},
        {'P', "PlayerContentFactory", "hero (start)"},
        {'F', "FinishContentFactory", "finish"},
        {'^', "SpikesContentFactory", "spikes"},
        {'v', "SpikesContentFactory", "half spikes"},
        {'~', "DynamicSpikesFactory", "dynamic spikes"},
        {'T', "ShooterWallContentFactory", "shooter wall"},
        {'M', "MovingBlockFactory", "moving block"},
        {'m', "MovingBlockFactory", "half moving block"},
        {'R', "RicochetContentFactory", "ricochet"},
        {'E', "DefaultEnemyContentFactory", "enemy"},
        {'W', "PatrolContentFactory", "patrol enemy"},
        {'C', "ChasingEnemyContentFactory", "chasing enemy"},
        {'X', "ShooterContentFactory", "shooter enemy"},
        {'$', "CoinsFactory", "coin"},
        {'k', "KeysFactory", "key"},
        {'c', "ChestFactory", "chest"},
        {'*', "StarLevelCollectablesFactory", "star"},
        {'b', "BerryLevelCollectablesFactory", "berry"},
        {'o', "GreenSphereFactory", "green sphere"},
        {'1', "PortalContentFactory", "portal with id 1 (also 2 to 9)"},
    };
    return kinds;
}

std::shared_ptr<BaseContentFactory<>> LevelTextMap::MakeFactory(char symbol) {
    using meta::CollectableResourceData;
    using meta::ResourcePack;
    using meta::ResourceTemplate;
    switch (symbol) {
        case '#':
            return std::make_shared<WallsContentFactory>();
        case '=':
            return std::make_shared<WallsContentFactory>(
                std::make_shared<WallContentData>(WallStyle::Secret));
        case 'S':
            return std::make_shared<SecretWallFactory>();
        case 'P':
            return std::make_shared<PlayerContentFactory>();
        case 'F':
            return std::make_shared<FinishContentFactory>();
        case '^':
            return std::make_shared<SpikesContentFactory>();
        case 'v': {
            auto f = std::make_shared<SpikesContentFactory>();
            f->ChangeMode(1);
            return f;
        }
        case '~':
            return std::make_shared<DynamicSpikesFactory>();
        case 'T':
            return std::make_shared<ShooterWallContentFactory>();
        case 'M':
            return std::make_shared<MovingBlockFactory>();
        // Mode 1 is odd and makes IsHalf true, which is how SymbolOf finds 'm' again. A block with
        // mode 3 also shows as 'm', and Render then adds _mode=3 because it differs from the 1 set
        // here.
        case 'm': {
            auto f = std::make_shared<MovingBlockFactory>();
            f->ChangeMode(1);
            return f;
        }
        case 'R':
            return std::make_shared<RicochetContentFactory>();
        case 'E':
            return std::make_shared<DefaultEnemyContentFactory>();
        case 'W':
            return std::make_shared<PatrolContentFactory>();
        case 'C':
            return std::make_shared<ChasingEnemyContentFactory>();
        case 'X':
            return std::make_shared<ShooterContentFactory>();
        case '$':
            // This record is the baseline for Render: a coin of 1 Gold needs no field line, one of
            // 5 gets _data._pack._count=5.
            return std::make_shared<CoinsFactory>(
                std::make_shared<CollectableResourceData>(ResourcePack(ResourceTemplate("Gold"), 1)));
        case 'k':
            return std::make_shared<KeysFactory>(
                std::make_shared<CollectableResourceData>(ResourcePack(ResourceTemplate("Keys"), 1)));
        case 'c':
            return std::make_shared<ChestFactory>(
                std::make_shared<CollectableResourceData>(ResourcePack(ResourceTemplate("Gold"), 1), 1));
        case '*':
            return std::make_shared<StarLevelCollectablesFactory>(LevelCollectableData::CreateStar());
        case 'b':
            return std::make_shared<BerryLevelCollectablesFactory>(LevelCollectableData::CreateBerry());
        case 'o':
            return std::make_shared<GreenSphereFactory>(LevelCollectableData::CreateDefault());
        default:
            break;
    }
    // The character itself becomes the ID, so '3' makes a portal with ID "3". Other characters end
    // in null, which Parse reports as unknown.
    if (symbol && std::string(kPortalSymbols).find(symbol) != std::string::npos) {
        auto f = std::make_shared<PortalContentFactory>();
        f->SetID(std::string(1, symbol));
        return f;
    }
    return nullptr;
}

// Kinds with variants are told apart by their state, the rest by registered type name, for which
// LevelTypes::RegisterAll must have run. '?' stands for a type Kinds does not list or a portal
// whose ID is not one digit from 1 to 9; MakeFactory returns null for it, so Parse rejects it.
char LevelTextMap::SymbolOf(const BaseContentFactory<>& factory) {
    if (auto* w = dynamic_cast<const WallsContentFactory*>(&factory)) {
        auto d = w->TypedData();
        return d && d->Style == WallStyle::Secret ? '=' : '#';
    }
    if (auto* s = dynamic_cast<const SpikesContentFactory*>(&factory)) return s->IsHalf() ? 'v' : '^';
    if (auto* m = dynamic_cast<const MovingBlockFactory*>(&factory)) return m->IsHalf() ? 'm' : 'M';
    if (auto* p = dynamic_cast<const PortalContentFactory*>(&factory)) {
        const std::string& id = p->ID();
        return id.size() == 1 && std::string(kPortalSymbols).find(id[0]) != std::string::npos ? id[0] : '?';
    }
    const std::string name = LevelTypes::NameOf(factory);
    for (const Kind& k : Kinds())
        if (name == k.factory) return k.symbol;
    return '?';
}

// The line loop only collects, because origin may stand after the map, and at, also and pair lines
// before it. Cells are filled once the whole text is read, then the collected lines run in their
// written order.
LevelDataAsset LevelTextMap::Parse(const std::string& text, const std::string& sourceName) {
    std::map<std::pair<int, int>, std::vector<std::shared_ptr<BaseContentFactory<>>>> cells;  // (row, column)
    std::vector<std::string> mapLines;
    int mapStartLine = 0;
    engine::Vector2Int origin{0, 0};
    struct Later {
        int line;
        std::vector<std::string> words;
    };
    std::vector<Later> later;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    bool inMap = false, sawMap = false;
    while (std::getline(in, line)) {
        ++number;
        // With CRLF line ends the '\r' would read as a map character and keep "end" from matching.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Map rows are taken before the comment test below, since '#' is a wall inside the map.
        // Only a line that is exactly "end" closes it; a blank line counts as an empty row.
        if (inMap) {
            if (line == "end") {
                inMap = false;
                continue;
            }
            mapLines.push_back(line);
            continue;
        }
        auto words = Split(line);
        if (words.empty() || words[0][0] == '#') continue;
        const std::string where = fmt::format("{}:{}", sourceName, number);
        if (words[0] == "map") {
            if (sawMap) throw LevelFormatError(where + ": a second map");
            inMap = sawMap = true;
            mapStartLine = number + 1;
        } else if (words[0] == "origin" && words.size() == 3) {
            try {
                origin = {std::stoi(words[1]), std::stoi(words[2])};
            } catch (const std::exception&) {
                throw LevelFormatError(where + ": origin needs two whole numbers");
            }
        } else if (words[0] == "at" || words[0] == "also" || words[0] == "pair") {
            later.push_back({number, words});
        } else {
            throw LevelFormatError(where + ": unknown line '" + Excerpt(words[0]) + "'");
        }
    }
    if (inMap) throw LevelFormatError(sourceName + ": map without 'end'");
    if (!sawMap) throw LevelFormatError(sourceName + ": no map");

    const int height = static_cast<int>(mapLines.size());
    for (int i = 0; i < height; ++i) {
        // The first text line is the highest row. With origin.y 1 and three lines, i = 0 gives row
        // 3 and i = 2 gives row 1.
        const int row = origin.y + (height - 1 - i);
        for (int col = 0; col < static_cast<int>(mapLines[i].size()); ++col) {
            const char ch = mapLines[i][col];
            // Skipped before the bounds check, so empty padding may reach past the grid.
            if (ch == '.' || ch == ' ') continue;
            const std::string where = fmt::format("{}:{}", sourceName, mapStartLine + i);
            auto factory = MakeFactory(ch);
            if (!factory) throw LevelFormatError(fmt::format("{}: unknown character '{}'", where, ch));
            const int x = origin.x + col;
            if (x < 0 || x >= GridBehaviour::SIZE.x || row < 0 || row >= GridBehaviour::SIZE.y)
                throw LevelFormatError(fmt::format("{}: cell ({}, {}) is off the grid", where, x, row));
            cells[{row, x}].push_back(factory);
        }
    }

    // The word count check also makes words.begin() + 3 valid for the at branch. Indexing creates
    // a list for a cell the map left empty: at refuses such a cell, while also fills it.
    auto cellAt = [&](const Later& l,
                      const std::string& where) -> std::vector<std::shared_ptr<BaseContentFactory<>>>& {
        if (l.words.size() < 3) throw LevelFormatError(where + ": expected a column and a row");
        int x = 0, y = 0;
        try {
            x = std::stoi(l.words[1]);
            y = std::stoi(l.words[2]);
        } catch (const std::exception&) {
            throw LevelFormatError(where + ": expected a column and a row");
        }
        if (x < 0 || x >= GridBehaviour::SIZE.x || y < 0 || y >= GridBehaviour::SIZE.y)
            throw LevelFormatError(fmt::format("{}: cell ({}, {}) is off the grid", where, x, y));
        return cells[{y, x}];
    };
    for (const Later& l : later) {
        const std::string where = fmt::format("{}:{}", sourceName, l.line);
        if (l.words[0] == "pair") {
            if (l.words.size() != 3) throw LevelFormatError(where + ": pair needs two portal ids");
            // Both portals get the same two IDs in the same order. The search sees only what is in
            // the cells by now, so an also line that adds a portal must come before its pair line.
            // Three matches, from a repeated ID, are an error just like one.
            int found = 0;
            for (auto& [pos, list] : cells)
                for (auto& f : list)
                    if (auto* p = dynamic_cast<PortalContentFactory*>(f.get()))
                        if (p->ID() == l.words[1] || p->ID() == l.words[2]) {
                            auto d = p->TypedData();
                            d->SetFirstID(l.words[1]);
                            d->SetSecondID(l.words[2]);
                            ++found;
                        }
            if (found != 2) throw LevelFormatError(where + ": pair names no two portals on the map");
        } else if (l.words[0] == "at") {
            auto& list = cellAt(l, where);
            if (list.empty()) throw LevelFormatError(where + ": the cell is empty on the map");
            list[0] = WithFields(*list[0], {l.words.begin() + 3, l.words.end()}, where);
        } else {
            if (l.words.size() < 4 || l.words[3].size() != 1)
                throw LevelFormatError(where + ": also needs a character");
            auto factory = MakeFactory(l.words[3][0]);
            if (!factory) throw LevelFormatError(where + ": unknown character '" + Excerpt(l.words[3]) + "'");
            auto& list = cellAt(l, where);
            list.push_back(WithFields(*factory, {l.words.begin() + 4, l.words.end()}, where));
        }
    }

    std::vector<LevelDataAsset::DataPair> data;
    for (auto& [pos, list] : cells)  // (row, column) order is the grid's enumeration order
        if (!list.empty())
            data.emplace_back(engine::Vector2(static_cast<float>(pos.second), static_cast<float>(pos.first)),
                              list);
    return LevelDataAsset(std::move(data));
}

// Pair lines are written last, since Parse runs these lines in order and a pair has to find the
// portals that also lines add.
std::string LevelTextMap::Render(const LevelDataAsset& asset, const std::string& title) {
    std::ostringstream out;
    if (!title.empty()) out << "# " << title << "\n";
    const auto& data = asset.Data();
    int minX = 64, minY = 64, maxX = -1, maxY = -1;
    std::map<std::pair<int, int>, const LevelDataAsset::DataPair*> at;
    for (std::size_t i = 0; i < data.size(); ++i) {
        const engine::Vector2 p = data[i].Position();
        // The map spans the records' bounding box: a record far off the grid would make it endless.
        if (!(p.x >= 0 && p.y >= 0 && p.x < static_cast<float>(GridBehaviour::SIZE.x) &&
              p.y < static_cast<float>(GridBehaviour::SIZE.y)))
            throw LevelFormatError(fmt::format("record {} at ({:.12g}, {:.12g}) is outside the {} x {} grid",
                                               i, static_cast<double>(p.x), static_cast<double>(p.y),
                                               GridBehaviour::SIZE.x, GridBehaviour::SIZE.y));
    }
    for (const auto& pair : data) {
        const int x = static_cast<int>(std::lround(pair.Position().x));
        const int y = static_cast<int>(std::lround(pair.Position().y));
        minX = std::min(minX, x);
        minY = std::min(minY, y);
        maxX = std::max(maxX, x);
        maxY = std::max(maxY, y);
        at[{x, y}] = &pair;
    }
    if (maxX < 0) {
        // Parse insists on a map block, so an empty level still gets one.
        out << "map\nend\n";
        return out.str();
    }
    // Records at (3, 2) and (5, 4) give origin 3 2 and three rows of three characters, the first
    // for y = 4. Parse adds the origin back.
    out << "origin " << minX << " " << minY << "\nmap\n";
    for (int y = maxY; y >= minY; --y) {
        std::string row;
        for (int x = minX; x <= maxX; ++x) {
            auto it = at.find({x, y});
            row += (it == at.end() || it->second->Content().empty() || !it->second->Content()[0])
                       ? '.'
                       : SymbolOf(*it->second->Content()[0]);
        }
        out << row << "\n";
    }
    out << "end\n";
    // Both portals of a pair hold the same two IDs, so the set reduces them to one line.
    std::set<std::pair<std::string, std::string>> pairs;
    for (const auto& pair : data) {
        const int x = static_cast<int>(std::lround(pair.Position().x));
        const int y = static_cast<int>(std::lround(pair.Position().y));
        bool first = true;
        for (const auto& f : pair.Content()) {
            if (!f) continue;
            const char symbol = SymbolOf(*f);
            auto base = MakeFactory(symbol);
            std::map<std::string, Json> mine = FieldsOf(*f);
            // '?' has no base factory; the empty map then makes the other fields count as
            // different, so they are written out.
            std::map<std::string, Json> plain = base ? FieldsOf(*base) : std::map<std::string, Json>{};
            std::string fields;
            for (auto& [path, value] : mine) {
                if (auto* p = dynamic_cast<PortalContentFactory*>(f.get());
                    p && (path == "_data._firstID" || path == "_data._secondID")) {
                    // A portal without a pair has no pair line: "pair" needs two ids.
                    auto d = p->TypedData();
                    if (!d->FirstID().empty() && !d->SecondID().empty())
                        pairs.insert({d->FirstID(), d->SecondID()});
                    continue;
                }
                auto it = plain.find(path);
                if (it == plain.end() || it->second != value) fields += " " + path + "=" + FormatValue(value);
            }
            // The first content already shows in the map and needs a line only when it differs
            // from the default. Further contents have no character there, so their line is written
            // even without fields.
            if (first) {
                if (!fields.empty()) out << "at " << x << " " << y << fields << "\n";
            } else {
                out << "also " << x << " " << y << " " << symbol << fields << "\n";
            }
            first = false;
        }
    }
    for (auto& [a, b] : pairs) out << "pair " << a << " " << b << "\n";
    return out.str();
}

}  // namespace game::level
