// The review prompt's local stand-in.
#include "game/services/review_service.h"

namespace game::services {

// Completes both steps of the review prompt with ok set and a fixed text, so callers need no
// special path. ReviewService keeps one service per engine and builds the local one when Current()
// finds none.
engine::tasks::Task<ReviewFlowResult> LocalReviewService::RequestReviewFlow() {
    co_return ReviewFlowResult{true, "local review flow (no store on this device)"};
}

engine::tasks::Task<ReviewFlowResult> LocalReviewService::LaunchReviewFlow() {
    co_return ReviewFlowResult{true, "shown"};
}

std::shared_ptr<IReviewService> ReviewService::Current() {
    auto& s = engine::Engine::Current().Service<ReviewService>();
    if (!s.service) s.service = std::make_shared<LocalReviewService>();
    return s.service;
}

// Setting null makes the next Current() build a fresh local service.
void ReviewService::Set(std::shared_ptr<IReviewService> service) {
    engine::Engine::Current().Service<ReviewService>().service = std::move(service);
}

}  // namespace game::services
