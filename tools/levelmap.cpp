// Level authoring: converts text maps to level assets and level assets back to text maps.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "engine/core/engine.h"
#include "game/game_setup.h"
#include "game/level/level_data_asset.h"
#include "game/level/level_text_map.h"

namespace fs = std::filesystem;
using game::level::LevelDataAsset;
using game::level::LevelTextMap;

namespace {

// Converts text maps to level assets and back, one subcommand a run. After parsing the command
// line, main installs the game in an engine and runs the chosen branch. Both to-asset and
// build-all go through ToAsset, which reads the whole map, parses it and saves the result.
// Failures travel as exceptions to main, which prints them and returns 1.
std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw game::level::LevelFormatError(path + ": cannot be read");
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void ToAsset(const std::string& in, const std::string& out) {
    LevelTextMap::Parse(ReadText(in), in).SaveFile(out);
    std::cout << in << " -> " << out << "\n";
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Level authoring: text maps <-> level assets"};
    // Exactly one subcommand must be given, so just one of the branches below runs.
    app.require_subcommand(1);

    std::string in, out;
    auto* toAsset = app.add_subcommand("to-asset", "convert a text map to a level asset");
    toAsset->add_option("map", in, "text map")->required();
    toAsset->add_option("asset", out, "level asset to write")->required();

    std::string assetIn, textOut;
    auto* toText = app.add_subcommand("to-text", "render a level asset as a text map");
    toText->add_option("asset", assetIn, "level asset")->required();
    toText->add_option("map", textOut, "text map to write (standard output when absent)");

    std::string levels = "assets/Levels";
    auto* all = app.add_subcommand("build-all",
                                   "convert every src/Level_NN.txt of a levels folder to Level_NN.asset");
    all->add_option("folder", levels, "levels folder (default assets/Levels)");

    auto* legend = app.add_subcommand("legend", "list the map characters");

    CLI11_PARSE(app, argc, argv);
    engine::Engine engine;
    game::GameSetup::Install(engine);
    try {
        // A subcommand converts to true when it was named on the command line.
        if (*toAsset) ToAsset(in, out);
        if (*toText) {
            std::string text;
            try {
                text = LevelTextMap::Render(LevelDataAsset::LoadFile(assetIn),
                                            fs::path(assetIn).stem().string());
            } catch (const game::level::LevelFormatError& e) {
                // Loading names the file already; rendering does not.
                const std::string what = e.what();
                // rfind from position 0 tests for a prefix only. For a.asset, a message "a.asset:
                // bad cell" stays as it is, while "bad cell" becomes "a.asset: bad cell".
                throw game::level::LevelFormatError(what.rfind(assetIn, 0) == 0 ? what
                                                                                : assetIn + ": " + what);
            }
            if (textOut.empty())
                std::cout << text;
            else
                std::ofstream(textOut, std::ios::binary) << text;
        }
        if (*all) {
            std::vector<fs::path> maps;
            for (auto& e : fs::directory_iterator(fs::path(levels) / "src"))
                if (e.path().extension() == ".txt") maps.push_back(e.path());
            std::sort(maps.begin(), maps.end());
            // The asset lands one folder above its map: assets/Levels/src/Level_03.txt gives
            // assets/Levels/Level_03.asset. A map that throws ends the loop, leaving the assets of
            // the maps sorted before it already written.
            for (auto& m : maps) ToAsset(m.string(), (fs::path(levels) / m.stem()).string() + ".asset");
        }
        if (*legend)
            for (auto& k : LevelTextMap::Kinds())
                std::cout << "  " << k.symbol << "  " << k.doc << "  (" << k.factory << ")\n";
    } catch (const std::exception& e) {
        std::cerr << "levelmap: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
