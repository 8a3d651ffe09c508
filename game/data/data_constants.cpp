// Save paths and numbered names.
#include "game/data/data_constants.h"

#include <fmt/format.h>

#include <charconv>
#include <vector>

#include "engine/core/application.h"

namespace game::data {

// Read at every call, so that a test (or the command line) can point it elsewhere before start-up.
std::string DataConstants::SaveDirectory() {
    // Builds the file paths of saved records from the application's data directory, and derives a
    // copy's name by counting up the number at its end.
    return engine::Application::PersistentDataPath();
}

std::string DataConstants::GetSavePath(const std::string& fileName) {
    return fmt::format("{0}/{1}{2}", SaveDirectory(), fileName, DataExtension);
}

std::string DataConstants::GetDublicateName(const std::string& name) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    // Runs one past the end so that the last piece is stored too; "Level_" gives "Level" and an
    // empty piece.
    for (std::size_t i = 0; i <= name.size(); ++i)
        if (i == name.size() || name[i] == '_') {
            parts.push_back(name.substr(start, i - start));
            start = i + 1;
        }
    if (parts.size() < 2) return fmt::format(DUBLICATE_NAME_FORMAT, name, 1);
    const std::string& last = parts.back();
    long long n = 0;
    auto [end, ec] = std::from_chars(last.data(), last.data() + last.size(), n);
    // The last piece must be a whole number that can still grow by one; otherwise the full name is
    // kept and gets 0.
    if (last.empty() || ec != std::errc() || end != last.data() + last.size() ||
        n == std::numeric_limits<long long>::max())
        return fmt::format(DUBLICATE_NAME_FORMAT, name, 0);
    std::string head;
    // The pieces are joined without their underscores.
    for (std::size_t i = 0; i + 1 < parts.size(); ++i) head += parts[i];
    return fmt::format(DUBLICATE_NAME_FORMAT, head, n + 1);
}

}  // namespace game::data
