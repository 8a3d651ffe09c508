// Building object templates for the pools and factories.
#include "game/foundation/template_instance.h"

#include "engine/assets/asset_catalogue.h"

namespace game::foundation {

// Cuts a short name out of a template's address and builds instances of a template. The two
// functions share no state.
std::string TemplateName(const engine::assets::ObjectTemplate& objectTemplate) {
    std::string name = objectTemplate.address;
    if (auto slash = name.rfind('/'); slash != std::string::npos) name.erase(0, slash + 1);
    const std::string_view suffix = engine::assets::AssetCatalogue::TemplateSuffix;
    // The size test comes first because the subtraction would wrap for a name shorter than the
    // suffix.
    if (name.size() >= suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
        name.resize(name.size() - suffix.size());
    return name;
}

engine::GameObject& BuildTemplate(const TemplatePtr& objectTemplate, engine::Transform* parent) {
    // A template whose build function is unset is reported in the same way as a null pointer.
    if (!objectTemplate || !objectTemplate->build) throw std::invalid_argument("the object template is null");
    engine::GameObject* root = objectTemplate->build(parent);
    if (!root) throw std::runtime_error("template '" + objectTemplate->address + "' built nothing");
    return *root;
}

}  // namespace game::foundation
