// Resolution of the per-user data directory.
#include "engine/platform/data_directory.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace engine::platform {

bool ResolveDataDirectory(const std::string& override, std::string& path, std::string& error) {
    namespace fs = std::filesystem;
    std::string chosen = override;
    // A variable that is set but empty counts as unset, here and for the two below.
    if (chosen.empty())
        if (const char* env = std::getenv("SLIDEMAZE_DATA_DIR"); env && *env) chosen = env;
    if (chosen.empty()) {
        // Without XDG_DATA_HOME and HOME, the last choice is a relative name, which depends on the
        // working directory.
        if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
            chosen = std::string(xdg) + "/slidemaze";
        else if (const char* home = std::getenv("HOME"); home && *home)
            chosen = std::string(home) + "/.local/share/slidemaze";
        else
            chosen = "slidemaze-data";
    }
    std::error_code ec;
    // An already existing directory is not an error, and missing parents are created too.
    fs::create_directories(chosen, ec);
    if (ec || !fs::is_directory(chosen)) {
        error =
            "cannot create the data directory '" + chosen + "': " + (ec ? ec.message() : "not a directory");
        return false;
    }
    // Assigned only on success, so a failed call leaves the caller's path as it was.
    path = chosen;
    return true;
}

}  // namespace engine::platform
