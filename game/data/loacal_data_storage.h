// The one record storage: each record is a JSON file named after its type in the data directory.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "game/data/data_storage.h"

namespace game::data {

class LoacalDataStorage final : public IDataStorage {
public:
    // Writes a whole file or fails with the reason; the default writes atomically.
    using FileWriter =
        std::function<bool(const std::string& path, const std::string& text, std::string& error)>;

    LoacalDataStorage();
    explicit LoacalDataStorage(FileWriter writer);

    using IDataStorage::Load;
    using IDataStorage::Save;

    // Never reports an error: a missing, empty or unreadable file gives the default record.
    LoadDataResult<void> Load(std::shared_ptr<void> defaultValue, const RecordType& type) override;
    // Throws std::runtime_error naming the file when the write fails; the old file stays as it was.
    SaveDataResult Save(std::shared_ptr<const void> data, const RecordType& type) override;

    static std::string GetPath(const RecordType& type);

    // The record read from filePath, or defaultValue when the file is missing or empty. A file that cannot
    // be read or parsed is kept aside (see KeepAside) and one error line names it.
    std::shared_ptr<void> LoadData(const std::string& filePath, std::shared_ptr<void> defaultValue,
                                   const RecordType& type);
    template <class T>
    std::shared_ptr<T> LoadData(const std::string& filePath, std::shared_ptr<T> defaultValue) {
        return std::static_pointer_cast<T>(LoadData(filePath, std::move(defaultValue), RecordType::Of<T>()));
    }
    void SaveData(const std::string& filePath, const void* data, const RecordType& type);

    // Moves a bad file to "<path>.bad"; an older "<path>.bad" first moves to the first free "<path>.bad.N",
    // so no bad file is ever overwritten. Returns the new name, or empty with the reason in error.
    static std::string KeepAside(const std::string& filePath, std::string& error);

private:
    FileWriter _writer;
};

}  // namespace game::data
