// Reading and writing record files, with the fallback to defaults.
#include "game/data/loacal_data_storage.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "engine/core/log.h"
#include "engine/platform/atomic_file.h"
#include "engine/serial/json.h"
#include "game/data/data_constants.h"

namespace game::data {

namespace fs = std::filesystem;

// Maps a record type to a file path, then reads or writes that one JSON file. Load goes through
// LoadData, which waits for a pending write, parses the text into a fresh record and falls back to
// the caller's default; a file that fails is first handed to KeepAside, so that the next save does
// not replace it. Save goes through SaveData and the injected writer, and a failed write leaves as
// an exception, not as a result.
std::string ErrorText(const std::exception_ptr& error) {
    if (!error) return {};
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown error";
    }
}

LoacalDataStorage::LoacalDataStorage()
    : _writer([](const std::string& path, const std::string& text, std::string& error) {
          return engine::platform::WriteFileAtomically(path, text, error);
      }) {}

LoacalDataStorage::LoacalDataStorage(FileWriter writer) : _writer(std::move(writer)) {}

std::string LoacalDataStorage::GetPath(const RecordType& type) {
    return DataConstants::GetSavePath(type.name);
}

LoadDataResult<void> LoacalDataStorage::Load(std::shared_ptr<void> defaultValue, const RecordType& type) {
    return {LoadData(GetPath(type), std::move(defaultValue), type), nullptr};
}

SaveDataResult LoacalDataStorage::Save(std::shared_ptr<const void> data, const RecordType& type) {
    SaveData(GetPath(type), data.get(), type);
    // Reached only when SaveData returned without throwing, so this result has no failure to
    // carry.
    return {true, nullptr};
}

std::string LoacalDataStorage::KeepAside(const std::string& filePath, std::string& error) {
    std::error_code ec;
    const std::string bad = filePath + ".bad";
    // Example: with a.json.bad and a.json.bad.1 present, a.json.bad moves to a.json.bad.2, then
    // a.json takes the freed name a.json.bad.
    if (fs::exists(bad, ec)) {
        std::string older;
        for (int n = 1;; ++n) {
            older = bad + "." + std::to_string(n);
            // With an error code, exists() gives false on failure too, so a lookup error ends the
            // loop.
            if (!fs::exists(older, ec)) break;
        }
        fs::rename(bad, older, ec);
        if (ec) {
            error = "cannot rename " + bad + ": " + ec.message();
            return {};
        }
    }
    fs::rename(filePath, bad, ec);
    if (ec) {
        error = "cannot rename it: " + ec.message();
        return {};
    }
    return bad;
}

// The fallback is defaultValue itself, not a copy, so a null default comes back as null.
std::shared_ptr<void> LoacalDataStorage::LoadData(const std::string& filePath,
                                                  std::shared_ptr<void> defaultValue,
                                                  const RecordType& type) {
    engine::platform::WaitForPendingWrite(filePath);  // a save still landing is read as saved
    std::error_code ec;
    if (!fs::exists(filePath, ec)) return defaultValue;
    const std::string fileName = fs::path(filePath).filename().string();

    std::string text, error;
    bool readOk = false;
    // Tested before opening, because on some platforms a stream opens a directory and fails only
    // when it is read.
    if (fs::is_directory(filePath, ec)) {
        error = "it is a directory";
    } else if (std::ifstream in(filePath, std::ios::binary); !in) {
        error = "cannot open it";
    } else {
        std::ostringstream buffer;
        // Inserting an empty file's buffer sets failbit on the ostringstream, not on in, so an
        // empty file still counts as read and gets the default below.
        buffer << in.rdbuf();
        if (in.bad()) {
            error = "cannot read it";
        } else {
            text = buffer.str();
            readOk = true;
        }
    }
    if (readOk) {
        if (text.find_first_not_of(" \t\r\n") == std::string::npos) return defaultValue;  // empty: as missing
        // Parsing fills a new record, so a failure halfway leaves defaultValue untouched.
        auto record = type.create();
        engine::serial::SerialContext ctx(fileName);
        try {
            type.read(engine::serial::ParseJson(text, ctx), record.get(), ctx);
            for (auto& w : ctx.Warnings()) engine::Debug::LogWarning(w);
            return record;
        } catch (const engine::serial::SerialError& e) {
            // The line names the file once: the field path and the reason follow it.
            error = e.FieldPath().empty() ? e.Reason() : e.FieldPath() + ": " + e.Reason();
        }
    }

    // A successful parse has already returned, and every path to this point has put its reason in
    // error.
    std::string asideError;
    std::string aside = KeepAside(filePath, asideError);
    if (!aside.empty())
        engine::Debug::LogErrorFormat("Cannot read {}: {}. Kept it as {}; using the defaults.", fileName,
                                      error, fs::path(aside).filename().string());
    else
        engine::Debug::LogErrorFormat("Cannot read {}: {}. Could not keep it aside ({}); using the defaults.",
                                      fileName, error, asideError);
    return defaultValue;
}

void LoacalDataStorage::SaveData(const std::string& filePath, const void* data, const RecordType& type) {
    std::string error;
    // The writer returns false with the reason in error; the exception adds the file name without
    // its directory.
    if (!_writer(filePath, type.write(data), error))
        throw std::runtime_error("Cannot write " + fs::path(filePath).filename().string() + ": " + error);
}

}  // namespace game::data
