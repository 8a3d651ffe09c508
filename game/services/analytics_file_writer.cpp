// Appends one JSON line per analytics record to a file.
#include "game/services/analytics_file_writer.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "engine/core/log.h"

namespace game::services {

// Opens the file when the first record arrives, then keeps it open and flushes after each line. A
// failed open or write goes through Fail, which drops the handle so that the next Append opens the
// file anew.
AnalyticsFileWriter::AnalyticsFileWriter(std::string path) : _path(std::move(path)) {}

AnalyticsFileWriter::~AnalyticsFileWriter() {
    if (_file) std::fclose(_file);
}

void AnalyticsFileWriter::Fail(const std::string& why) {
    if (_file) {
        std::fclose(_file);
        _file = nullptr;
    }
    // Nothing resets the flag, so later failures stay silent even if writes succeeded in between.
    if (_failureLogged) return;
    _failureLogged = true;
    engine::Debug::LogErrorFormat("[ANALYTICS]: Cannot write analytics events to {}: {}", _path, why);
}

bool AnalyticsFileWriter::Append(const nlohmann::ordered_json& record) {
    if (!_file) {
        std::error_code ec;
        auto parent = std::filesystem::path(_path).parent_path();
        // The error code overload reports through ec instead of throwing; if the directory is
        // still absent, fopen below fails and that is logged.
        if (!parent.empty()) std::filesystem::create_directories(parent, ec);
        _file = std::fopen(_path.c_str(), "ab");
        if (!_file) {
            Fail(std::strerror(errno));
            return false;
        }
    }
    // Invalid UTF-8 is replaced, as dump would otherwise throw. Line breaks inside strings are
    // escaped, so a record stays on one line.
    std::string line = record.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    line += '\n';
    if (std::fwrite(line.data(), 1, line.size(), _file) != line.size() || std::fflush(_file) != 0) {
        Fail(std::strerror(errno));
        return false;
    }
    return true;
}

}  // namespace game::services
