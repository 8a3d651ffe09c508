// The content service singleton.
#include "game/data/data_service_factory.h"

#include "game/data/data_content_service.h"

namespace game::data {

// Hands out one shared content service, built on the first call and kept by the static until exit.
std::shared_ptr<IDataContentService> DataServiceFactory::ContentService() {
    static const std::shared_ptr<IDataContentService> service = std::make_shared<DataContentService>();
    return service;
}

}  // namespace game::data
