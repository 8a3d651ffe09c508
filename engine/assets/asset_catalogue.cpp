// Asset catalogue: key checks, file lookup, templates, labels and deferred completion.
#include "engine/assets/asset_catalogue.h"

#include <filesystem>
#include <system_error>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/platform/atomic_file.h"

namespace engine::assets {

AssetCatalogue::AssetCatalogue() : _engine(&Engine::Current()) {
    _hook = _engine->AddHook(HookSlots::AssetCompletions, [this] { Flush(); });
}

AssetCatalogue::~AssetCatalogue() {
    _engine->RemoveHook(_hook);
}

std::string AssetCatalogue::Root() const {
    return _root.empty() ? Application::AssetsPath() : _root;
}

std::optional<std::string> AssetCatalogue::CheckKey(std::string_view key) {
    std::string quoted = "refused asset key '" + std::string(key) + "': ";
    if (key.empty()) return std::string("refused an empty asset key");
    if (key.find('\\') != std::string_view::npos) return quoted + "backslashes are not allowed";
    if (key.find('\0') != std::string_view::npos) return quoted + "it holds a NUL character";
    if (key.front() == '/') return quoted + "absolute paths are not allowed";
    size_t start = 0;
    while (start <= key.size()) {
        size_t end = key.find('/', start);
        if (end == std::string_view::npos) end = key.size();
        if (key.substr(start, end - start) == "..") return quoted + "'..' is not allowed";
        start = end + 1;
    }
    return std::nullopt;
}

void AssetCatalogue::RegisterTemplate(std::string address, ObjectTemplate::Builder build,
                                      std::vector<std::string> labels) {
    if (FindTemplate(address))
        throw std::invalid_argument("template address '" + address + "' is taken by another template");
    ReplaceTemplate(std::move(address), std::move(build), std::move(labels));
}

void AssetCatalogue::ReplaceTemplate(std::string address, ObjectTemplate::Builder build,
                                     std::vector<std::string> labels) {
    if (auto refused = CheckKey(address)) throw std::invalid_argument(*refused);
    if (!address.ends_with(TemplateSuffix))
        throw std::invalid_argument("template address '" + address + "' must end with \".tpl\"");
    auto tpl = std::make_shared<ObjectTemplate>(ObjectTemplate{address, std::move(labels), std::move(build)});
    for (auto& existing : _templates)
        if (existing->address == address) {
            existing = std::move(tpl);
            return;
        }
    _templates.push_back(std::move(tpl));
}

void AssetCatalogue::AddDataLabel(std::string key, std::string label) {
    if (auto refused = CheckKey(key)) throw std::invalid_argument(*refused);
    for (auto& [k, l] : _dataLabels)
        if (k == key && l == label) return;
    _dataLabels.emplace_back(std::move(key), std::move(label));
}

const ObjectTemplate* AssetCatalogue::FindTemplate(std::string_view address) const {
    for (auto& t : _templates)
        if (t->address == address) return t.get();
    return nullptr;
}

AssetCatalogue::DataPtr AssetCatalogue::ReadData(const std::string& key, std::string& error) const {
    return ReadData(Root(), key, error);
}

AssetCatalogue::DataPtr AssetCatalogue::ReadData(const std::string& root, const std::string& key,
                                                 std::string& error) {
    if (auto refused = CheckKey(key)) {
        error = *refused;
        return nullptr;
    }
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path file = fs::path(root) / key;
    if (!fs::is_regular_file(file, ec)) {
        file += ".json";
        if (!fs::is_regular_file(file, ec)) {
            error = "no asset at key '" + key + "'";
            return nullptr;
        }
    }
    std::string text;
    if (!platform::ReadWholeFile(file.string(), text, error)) {
        error = key + ": " + error;
        return nullptr;
    }
    try {
        serial::SerialContext ctx(key);
        auto doc = std::make_shared<const serial::Json>(serial::ParseJson(text, ctx));
        for (const std::string& w : ctx.Warnings()) Debug::LogWarning(w);
        return doc;
    } catch (const serial::SerialError& e) {
        error = e.what();
        return nullptr;
    }
}

void AssetCatalogue::Defer(std::function<void()> finish) {
    _pending.push_back(std::move(finish));
}

void AssetCatalogue::Flush() {
    // Operations requested by a completion handler wait for the next frame.
    auto batch = std::move(_pending);
    _pending.clear();
    for (auto& finish : batch) Engine::Guard(finish, "asset completion");
}

AssetHandle<AssetCatalogue::DataPtr> AssetCatalogue::LoadData(const std::string& key) {
    auto handle = AssetHandle<DataPtr>::Begin(key);
    std::string error;
    DataPtr doc = ReadData(key, error);
    Defer([handle, doc, error] { doc ? handle.Succeed(doc) : handle.Fail(error); });
    return handle;
}

AssetHandle<std::vector<AssetCatalogue::DataPtr>> AssetCatalogue::LoadDataByLabel(const std::string& label) {
    auto handle = AssetHandle<std::vector<DataPtr>>::Begin(label);
    std::vector<DataPtr> docs;
    std::string error;
    for (auto& [key, l] : _dataLabels) {
        if (l != label) continue;
        DataPtr doc = ReadData(key, error);
        if (!doc) break;
        docs.push_back(std::move(doc));
    }
    if (error.empty() && docs.empty()) error = "no data asset carries the label '" + label + "'";
    Defer([handle, docs, error] { error.empty() ? handle.Succeed(docs) : handle.Fail(error); });
    return handle;
}

AssetHandle<AssetCatalogue::TemplatePtr> AssetCatalogue::LoadTemplate(const std::string& address) {
    auto handle = AssetHandle<TemplatePtr>::Begin(address);
    std::string error;
    TemplatePtr found;
    if (auto refused = CheckKey(address))
        error = *refused;
    else
        for (auto& t : _templates)
            if (t->address == address) found = t;
    if (!found && error.empty()) error = "no asset at key '" + address + "'";
    Defer([handle, found, error] { found ? handle.Succeed(found) : handle.Fail(error); });
    return handle;
}

AssetHandle<std::vector<AssetCatalogue::TemplatePtr>> AssetCatalogue::LoadTemplatesByLabel(
    const std::string& label) {
    auto handle = AssetHandle<std::vector<TemplatePtr>>::Begin(label);
    std::vector<TemplatePtr> found;
    for (auto& t : _templates)
        if (t->HasLabel(label)) found.push_back(t);
    Defer([handle, found, label] {
        found.empty() ? handle.Fail("no template carries the label '" + label + "'") : handle.Succeed(found);
    });
    return handle;
}

AssetHandle<Ref<GameObject>> AssetCatalogue::Instantiate(const std::string& address, Transform* parent) {
    auto handle = AssetHandle<Ref<GameObject>>::Begin(address);
    std::string error;
    TemplatePtr tpl;
    if (auto refused = CheckKey(address))
        error = *refused;
    else
        for (auto& t : _templates)
            if (t->address == address) tpl = t;
    if (!tpl && error.empty()) error = "no asset at key '" + address + "'";
    Ref<GameObject> parentObject = parent ? Ref<GameObject>(&parent->GetGameObject()) : Ref<GameObject>();
    bool hasParent = parent != nullptr;
    Defer([handle, tpl, error, parentObject, hasParent] {
        if (!tpl) return handle.Fail(error);
        if (hasParent && !parentObject.IsUsable())
            return handle.Fail("cannot instantiate '" + tpl->address + "': the parent was destroyed");
        Transform* under = hasParent ? &parentObject->GetTransform() : nullptr;
        GameObject* made = nullptr;
        try {
            made = tpl->build(under);
        } catch (const std::exception& e) {
            return handle.Fail("template '" + tpl->address + "' failed: " + e.what());
        }
        if (!made) return handle.Fail("template '" + tpl->address + "' built nothing");
        if (made->GetTransform().Parent() != under) made->GetTransform().SetParent(under, false);
        handle.Succeed(Ref<GameObject>(made));
    });
    return handle;
}

}  // namespace engine::assets
