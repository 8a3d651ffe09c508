// Instantiation of level object templates.
#include "game/level/content_templates.h"

#include "engine/core/log.h"

namespace game::level {

namespace {
// Turns a template address into a live object: finds the builder, creates the named object under
// its parent, then lets the builder fill it. If the builder throws a std::exception, the
// half-built object is destroyed before a TemplateError goes out.
std::string ObjectName(const std::string& address) {
    // Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole address is kept.
    std::string name = address.substr(address.rfind('/') + 1);
    const std::string suffix = kTemplateSuffix;
    if (name.size() >= suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
        name.resize(name.size() - suffix.size());
    return name;
}
}  // namespace

engine::GameObject* ContentTemplates::Instantiate(const std::string& address, engine::Transform* parent) {
    auto it = _builders.find(address);
    if (it == _builders.end()) throw TemplateError("No object template at address: " + address);
    engine::GameObject* go = engine::GameObject::Create(ObjectName(address), parent);
    if (parent) {
        go->GetTransform().SetParent(parent, false);
        go->GetTransform().SetLocalPosition(engine::Vector3::Zero());
        go->GetTransform().SetLocalRotation(engine::Quaternion::Identity());
    }
    try {
        // Runs after the placement above, so a builder may move the root.
        it->second(*go);
    } catch (const std::exception& e) {
        engine::Object::Destroy(go);
        throw TemplateError("Object template failed at address: " + address + ": " + e.what());
    }
    return go;
}

}  // namespace game::level
