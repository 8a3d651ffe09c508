// Appends one JSON line per analytics record to a file; a failure is logged once and never stops the game.
#pragma once

#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>

namespace game::services {

class AnalyticsFileWriter {
public:
    explicit AnalyticsFileWriter(std::string path);
    ~AnalyticsFileWriter();
    AnalyticsFileWriter(const AnalyticsFileWriter&) = delete;
    AnalyticsFileWriter& operator=(const AnalyticsFileWriter&) = delete;

    const std::string& Path() const { return _path; }
    // Returns false when the line could not be written (the file is tried again at the next line).
    bool Append(const nlohmann::ordered_json& record);

private:
    void Fail(const std::string& why);

    std::string _path;
    std::FILE* _file = nullptr;
    bool _failureLogged = false;
};

}  // namespace game::services
