// The platform's in-app review prompt: a request for a review flow, then its launch.
#pragma once

#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/tasks/task.h"

namespace game::services {

struct ReviewFlowResult {
    bool ok = false;
    std::string text;  // the flow's information or result when ok, else the error's name
};

class IReviewService {
public:
    virtual ~IReviewService() = default;
    virtual engine::tasks::Task<ReviewFlowResult> RequestReviewFlow() = 0;
    virtual engine::tasks::Task<ReviewFlowResult> LaunchReviewFlow() = 0;
};

// The desktop has no store: the prompt is only logged, and counts as done.
class LocalReviewService final : public IReviewService {
public:
    engine::tasks::Task<ReviewFlowResult> RequestReviewFlow() override;
    engine::tasks::Task<ReviewFlowResult> LaunchReviewFlow() override;
};

// The service of the running game (the local one until set).
struct ReviewService final : engine::EngineService {
    static std::shared_ptr<IReviewService> Current();
    static void Set(std::shared_ptr<IReviewService> service);
    std::shared_ptr<IReviewService> service;
};

}  // namespace game::services
