// The message broker of the current engine.
#include "engine/rx/message_broker.h"

namespace engine::rx {

MessageBroker& MessageBroker::Default() {
    return Engine::Current().Service<MessageBroker>();
}

}  // namespace engine::rx
