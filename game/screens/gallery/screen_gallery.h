// Each screen on its own with sample data, for pictures: `slidemaze --gallery NAME --screenshot FILE`.
#pragma once

#include <string>
#include <vector>

namespace game::screens {

class ScreenGallery {
public:
    static constexpr const char* kSceneName = "Gallery";
    // Prints the names instead of opening one.
    static constexpr const char* kList = "list";

    // The screens the gallery can open, in a fixed order.
    static std::vector<std::string> Names();
    // Starts, without waiting, a run that opens the named screen in its own scene over sample player
    // data kept in memory (nothing is read from or written to the data folder). "list" prints the names,
    // one a line, and ends the run. False, doing nothing, for any other name.
    static bool Open(const std::string& name);
};

}  // namespace game::screens
