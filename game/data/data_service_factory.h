// The process-wide content service the database loads the catalogue through.
#pragma once

#include <memory>

#include "game/data/i_data_content_service.h"

namespace game::data {

class DataServiceFactory {
public:
    // One DataContentService, made on first use.
    static std::shared_ptr<IDataContentService> ContentService();
};

}  // namespace game::data
