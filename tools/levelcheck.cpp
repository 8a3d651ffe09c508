// Checks level assets: every file named, or every .asset of the levels folder (Levels/ of the assets folder).
#include <CLI/CLI.hpp>
#include <algorithm>
#include <filesystem>
#include <iostream>

#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "game/game_setup.h"
#include "game/level/level_check.h"

namespace fs = std::filesystem;

// Gathers level files, runs LevelCheck::CheckFile on each and prints its result, then a total. The
// assets path is set and the game installed before the first check. The result is 0 only when at
// least one file was checked and none had problems, 1 otherwise, and 2 when the levels folder is
// not there.
int main(int argc, char** argv) {
    CLI::App app{"Level check: loads, one hero and one finish, order, portals, finish reachable"};
    std::vector<std::string> files;
    std::string assets = "assets", folder;
    app.add_option("files", files, "level assets (default: every .asset in --folder)");
    app.add_option("--assets", assets, "the game's assets folder");
    app.add_option("--folder", folder, "levels folder (default: Levels in --assets)");
    CLI11_PARSE(app, argc, argv);
    // Worked out after parsing so that it follows --assets: with --assets data the folder becomes
    // data/Levels.
    if (folder.empty()) folder = (fs::path(assets) / "Levels").string();
    engine::Application::SetAssetsPath(assets);
    engine::Engine engine;
    game::GameSetup::Install(engine);

    if (files.empty()) {
        if (!fs::is_directory(folder)) {
            std::cerr << "levelcheck: no folder " << folder << "\n";
            return 2;
        }
        for (auto& e : fs::directory_iterator(folder))
            if (e.path().extension() == ".asset") files.push_back(e.path().string());
        // Directory iteration has no specified order; sorting keeps the report the same between
        // runs.
        std::sort(files.begin(), files.end());
    }
    int bad = 0;
    for (const std::string& f : files) {
        auto problems = game::level::LevelCheck::CheckFile(f);
        if (problems.empty()) std::cout << "ok   " << f << "\n";
        for (auto& p : problems) std::cout << "FAIL " << p << "\n";
        // Counts files, not problems: three FAIL lines for one file add 1.
        bad += problems.empty() ? 0 : 1;
    }
    std::cout << files.size() - static_cast<size_t>(bad) << " of " << files.size() << " levels pass\n";
    return bad == 0 && !files.empty() ? 0 : 1;
}
