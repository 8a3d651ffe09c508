// Creates the finish.
#pragma once

#include "game/level/base_content_factory.h"
#include "game/level/finish/finish_content.h"
#include "game/level/finish_content_data.h"

namespace game::level {

// Binds the finish's content type to its empty record and supplies the base factory with a
// category and an object name.
class FinishContentFactory final : public BaseContentFactory<FinishContent, FinishContentData> {
public:
    // Delegates to the constructor below, so a factory made without data passes the default record
    // to the base.
    FinishContentFactory() : FinishContentFactory(DefaultData()) {}
    explicit FinishContentFactory(std::shared_ptr<FinishContentData> data)
        : BaseContentFactory(std::move(data)) {}
    std::string PathCategory() const override { return "Main"; }
    std::string PathObjectName() const override { return "Finish"; }
    std::shared_ptr<BaseContentFactory<>> Copy() const override { return CopyAs<FinishContentFactory>(); }
};

}  // namespace game::level
