// Helpers of the saved-data tests: file text, record JSON, a storage that records or fails.
#pragma once

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/serial/json.h"
#include "game/data/data_storage.h"

namespace datatest {

inline std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void WriteText(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

template <class T>
std::string ToJson(const T& record) {
    return engine::serial::ToJson(record);
}

// Reads text into a fresh record the way the file storage does; throws engine::serial::SerialError.
template <class T>
void ReadInto(const std::string& text, T& record) {
    engine::serial::SerialContext ctx("test");
    engine::serial::ReadInPlace(engine::serial::ParseJson(text, "test"), record, ctx);
}

// Counts what is written and fails the writes it is told to fail.
class RecordingStorage final : public game::data::IDataStorage {
public:
    using IDataStorage::Load;
    using IDataStorage::Save;
    std::vector<std::string> written;         // type names, in write order
    std::vector<std::string> failWithResult;  // these return Success false
    std::vector<std::string> failWithThrow;   // these throw

    game::data::LoadDataResult<void> Load(std::shared_ptr<void> defaultValue,
                                          const game::data::RecordType&) override {
        return {std::move(defaultValue), nullptr};
    }
    game::data::SaveDataResult Save(std::shared_ptr<const void>,
                                    const game::data::RecordType& type) override {
        auto has = [&](const std::vector<std::string>& v) {
            return std::find(v.begin(), v.end(), type.name) != v.end();
        };
        if (has(failWithThrow)) throw std::runtime_error(std::string("disk full writing ") + type.name);
        if (has(failWithResult))
            return {false, std::make_exception_ptr(std::runtime_error(std::string("refused ") + type.name))};
        written.push_back(type.name);
        return {true, nullptr};
    }
};

}  // namespace datatest
