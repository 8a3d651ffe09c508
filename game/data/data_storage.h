// Storage of saved records, one record per type, and the results of its loads and saves.
#pragma once

#include <exception>
#include <memory>
#include <string>

#include "game/data/record_type.h"

namespace game::data {

template <class T>
struct LoadDataResult {
    std::shared_ptr<T> Data;
    std::exception_ptr Error;
    LoadDataResult(std::shared_ptr<T> data, std::exception_ptr error) : Data(std::move(data)), Error(error) {}
};

struct SaveDataResult {
    bool Success = false;
    std::exception_ptr Error;
    SaveDataResult(bool success, std::exception_ptr error) : Success(success), Error(error) {}
};

// The message of a stored failure, for log lines.
std::string ErrorText(const std::exception_ptr& error);

// Loads and saves are synchronous here: every storage the game has reads and writes small local files.
class IDataStorage {
public:
    virtual ~IDataStorage() = default;

    template <class T>
    LoadDataResult<T> Load(std::shared_ptr<T> defaultValue) {
        auto result = Load(std::static_pointer_cast<void>(std::move(defaultValue)), RecordType::Of<T>());
        return {std::static_pointer_cast<T>(result.Data), result.Error};
    }
    template <class T>
    SaveDataResult Save(const std::shared_ptr<T>& data) {
        return Save(std::static_pointer_cast<const void>(data), RecordType::Of<T>());
    }

    virtual LoadDataResult<void> Load(std::shared_ptr<void> defaultValue, const RecordType& type) = 0;
    // The record passed untyped with its runtime type. A failing write may throw instead of returning.
    virtual SaveDataResult Save(std::shared_ptr<const void> data, const RecordType& type) = 0;
};

}  // namespace game::data
