// Loading the level catalogue asset.
#include "game/data/data_content_service.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "engine/core/application.h"
#include "game/data/record_json.h"

namespace game::data {

namespace fs = std::filesystem;

DataContentService::DataContentService() : _source(ReadAssetFile) {}

DataContentService::DataContentService(AssetTextSource source) : _source(std::move(source)) {}

std::string DataContentService::ReadAssetFile(const std::string& address) {
    if (address.empty() || address.find('\\') != std::string::npos || fs::path(address).is_absolute() ||
        address.find("..") != std::string::npos)
        throw std::runtime_error("Asset address \"" + address + "\" is not a relative key");
    fs::path base = fs::path(engine::Application::AssetsPath()) / address;
    std::error_code ec;
    fs::path file = fs::is_regular_file(base, ec) ? base : fs::path(base.string() + ".json");
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("Asset \"" + address + "\" not found (" + file.string() + ")");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::shared_ptr<LevelsConfig> DataContentService::ParseConfig(const std::string& address,
                                                              const std::string& text) {
    json::Json j = json::Json::parse(text, nullptr, false);
    if (j.is_discarded()) throw std::runtime_error("Asset \"" + address + "\" is not JSON");
    auto type = j.is_object() ? j.find("$type") : j.end();
    if (!j.is_object() || type == j.end() || !type->is_string() || *type != LevelsConfig::TypeName)
        throw std::runtime_error("Asset \"" + address + "\" is not a LevelsConfig");
    auto config = std::make_shared<LevelsConfig>();
    std::string error;
    json::ReadNotes notes;
    if (!json::Read(text, *config, error, notes))
        throw std::runtime_error("Asset \"" + address + "\": " + error);
    return config;
}

void DataContentService::LoadAndSetConfig() {
    _config = nullptr;
    _config = ParseConfig(LevelsConfig::PATH, _source(LevelsConfig::PATH));
}

std::vector<std::shared_ptr<Level>> DataContentService::Levels() {
    LoadAndSetConfig();
    return _config->GetLevels();
}

}  // namespace game::data
