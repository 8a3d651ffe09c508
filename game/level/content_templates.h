// Object templates of the level world by address: builders that fill a fresh object, instantiated under a parent.
#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <unordered_map>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"

namespace game::level {

// The one template suffix of the catalogue.
inline constexpr const char* kTemplateSuffix = ".tpl";

struct TemplateError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class ContentTemplates final : public engine::EngineService {
public:
    // Fills the root of a new instance (components, children).
    using Builder = std::function<void(engine::GameObject& root)>;

    // The catalogue of the current engine.
    static ContentTemplates& Current() { return engine::Engine::Current().Service<ContentTemplates>(); }

    void Register(const std::string& address, Builder builder) { _builders[address] = std::move(builder); }
    bool Contains(const std::string& address) const { return _builders.count(address) != 0; }
    void Clear() { _builders.clear(); }

    // A new object named after the address's last part (without suffix) under parent, in its local space.
    // Throws TemplateError naming the address when no template is there or its builder fails.
    engine::GameObject* Instantiate(const std::string& address, engine::Transform* parent);

private:
    std::unordered_map<std::string, Builder> _builders;
};

}  // namespace game::level
