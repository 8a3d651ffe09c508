// A grant described by a message.
#pragma once

#include <string>

#include "game/meta/gain_result_base.h"

namespace game::meta {

// Carries the outcome of a grant as plain text: the message is fixed at construction and read back
// by const reference, with no setter.
class TextGainResult final : public GainResultBase {
public:
    TextGainResult(std::string message, engine::Ref<IRewardsContext> context)
        : GainResultBase(std::move(context)), _message(std::move(message)) {}
    const std::string& Message() const { return _message; }

private:
    std::string _message;
};

}  // namespace game::meta
