// A fixed or computed icon and text to show.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "game/meta/i_showable.h"

namespace game::meta {

class Showable final : public IShowable {
public:
    using TaskFactory = std::function<engine::tasks::Task<Icon>()>;
    using InfoGetter = std::function<std::string(const std::any&)>;

    Showable() = default;
    Showable(Icon icon, std::string info) : _icon(std::move(icon)), _info(std::move(info)) {}
    Showable(TaskFactory taskFactory, InfoGetter infoGetter)
        : _taskFactory(std::move(taskFactory)), _infoGetter(std::move(infoGetter)) {}
    Showable(const Showable&) = default;
    Showable& operator=(const Showable&) = default;

    // The fixed icon when set, else the factory's, else a finished task with no icon.
    engine::tasks::Task<Icon> GetIcon() const override;
    // The getter's text when set, else the fixed text.
    std::string GetInfo(const std::any& context) const override;

    // No icon and an empty text.
    static const std::shared_ptr<const Showable>& Empty();

    // Only the text is saved; icons are made in code.
    template <class V>
    void Fields(V& v) {
        v("_info", _info);
    }

private:
    Icon _icon;
    std::string _info;
    TaskFactory _taskFactory;
    InfoGetter _infoGetter;
};

}  // namespace game::meta
