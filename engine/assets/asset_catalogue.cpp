// Asset catalogue: key checks, file lookup, templates and labels.
#include "engine/assets/asset_catalogue.h"

#include <filesystem>
#include <system_error>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/platform/atomic_file.h"

namespace engine::assets {

// The fallback is asked for on each call and not stored, so SetRoot takes effect from the next
// load, and an empty root brings the application's path back.
std::string AssetCatalogue::Root() const {
    return _root.empty() ? Application::AssetsPath() : _root;
}

std::optional<std::string> AssetCatalogue::CheckKey(std::string_view key) {
    // Every instance asks: the message is made only for a key refused.
    auto refused = [key](const char* why) { return "refused asset key '" + std::string(key) + "': " + why; };
    if (key.empty()) return std::string("refused an empty asset key");
    if (key.find('\\') != std::string_view::npos) return refused("backslashes are not allowed");
    // A string_view can carry a NUL, but a path passed on as a C string ends there, so the file
    // opened would differ from the key that was checked.
    if (key.find('\0') != std::string_view::npos) return refused("it holds a NUL character");
    if (key.front() == '/') return refused("absolute paths are not allowed");
    size_t start = 0;
    // Compares whole parts, so "a..b" passes while "a/../b" is refused: the first part ends at 1,
    // the next spans 2 to 4 and equals "..". The <= lets a key ending in "/" have its empty last
    // part looked at; start then passes the size and the loop ends.
    while (start <= key.size()) {
        size_t end = key.find('/', start);
        if (end == std::string_view::npos) end = key.size();
        if (key.substr(start, end - start) == "..") return refused("'..' is not allowed");
        start = end + 1;
    }
    return std::nullopt;
}

void AssetCatalogue::RegisterTemplate(std::string address, ObjectTemplate::Builder build,
                                      std::vector<std::string> labels) {
    // Only the taken address is checked here; ReplaceTemplate checks its form, and would silently
    // overwrite a template already there.
    if (FindTemplate(address))
        throw std::invalid_argument("template address '" + address + "' is taken by another template");
    ReplaceTemplate(std::move(address), std::move(build), std::move(labels));
}

void AssetCatalogue::ReplaceTemplate(std::string address, ObjectTemplate::Builder build,
                                     std::vector<std::string> labels) {
    // This check and the suffix check throw before either container is touched, so a refused call
    // leaves the catalogue as it was.
    if (auto refused = CheckKey(address)) throw std::invalid_argument(*refused);
    if (!address.ends_with(TemplateSuffix))
        throw std::invalid_argument("template address '" + address + "' must end with \".tpl\"");
    auto tpl = std::make_shared<ObjectTemplate>(ObjectTemplate{address, std::move(labels), std::move(build)});
    if (auto at = _templateIndex.find(address); at != _templateIndex.end()) {
        // Swapping the pointer in its slot keeps the index and the order valid. Handles that
        // already hold the old template share its ownership and keep it alive.
        _templates[at->second] = std::move(tpl);
        return;
    }
    // The size before push_back is the position the new template will take, so the index entry has
    // to be made first.
    _templateIndex.emplace(std::move(address), _templates.size());
    _templates.push_back(std::move(tpl));
}

void AssetCatalogue::AddDataLabel(std::string key, std::string label) {
    if (auto refused = CheckKey(key)) throw std::invalid_argument(*refused);
    // A repeated pair is ignored; otherwise LoadDataByLabel would return the same document twice.
    for (auto& [k, l] : _dataLabels)
        if (k == key && l == label) return;
    _dataLabels.emplace_back(std::move(key), std::move(label));
}

// The pointer is borrowed from the slot and ends with it when the template is replaced; TemplateAt
// hands out shared ownership for longer use.
const ObjectTemplate* AssetCatalogue::FindTemplate(std::string_view address) const {
    auto at = _templateIndex.find(address);
    return at == _templateIndex.end() ? nullptr : _templates[at->second].get();
}

AssetCatalogue::TemplatePtr AssetCatalogue::TemplateAt(const std::string& address, std::string& error) const {
    if (auto refused = CheckKey(address)) {
        error = *refused;
        return nullptr;
    }
    if (auto at = _templateIndex.find(address); at != _templateIndex.end()) return _templates[at->second];
    error = "no asset at key '" + address + "'";
    return nullptr;
}

AssetCatalogue::DataPtr AssetCatalogue::ReadData(const std::string& key, std::string& error) const {
    return ReadData(Root(), key, error);
}

bool AssetCatalogue::ReadText(const std::string& root, const std::string& key, std::string& text,
                              std::string& error) {
    if (auto refused = CheckKey(key)) {
        error = *refused;
        return false;
    }
    namespace fs = std::filesystem;
    // With an error_code the file tests do not throw; a path that cannot be examined counts as not
    // found.
    std::error_code ec;
    fs::path file = fs::path(root) / key;
    if (!fs::is_regular_file(file, ec)) {
        // Appends to the whole name and replaces no extension: "Level_07.asset" is tried next as
        // "Level_07.asset.json".
        file += ".json";
        if (!fs::is_regular_file(file, ec)) {
            error = "no asset at key '" + key + "'";
            return false;
        }
    }
    if (!platform::ReadWholeFile(file.string(), text, error)) {
        error = key + ": " + error;
        return false;
    }
    return true;
}

AssetCatalogue::DataPtr AssetCatalogue::ParseData(const std::string& key, std::string_view text,
                                                  std::string& error) {
    // Only a SerialError becomes a null result with its message; other exceptions pass to the
    // caller. Warnings are logged only when parsing succeeds, since a throw skips that loop.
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

AssetCatalogue::DataPtr AssetCatalogue::ReadData(const std::string& root, const std::string& key,
                                                 std::string& error) {
    std::string text;
    return ReadText(root, key, text, error) ? ParseData(key, text, error) : nullptr;
}

// The handle is finished before it is returned, so a handler added by the caller runs at once.
AssetHandle<AssetCatalogue::DataPtr> AssetCatalogue::LoadData(const std::string& key,
                                                              const PlainRead& plain) {
    auto handle = AssetHandle<DataPtr>::Begin(key);
    std::string text, error;
    if (!ReadText(Root(), key, text, error)) {
        handle.Fail(std::move(error));
    } else if (plain && plain(text)) {
        // Success with a null document: the reader has already filled the caller's records.
        // Callers that pass a reader must test the status, not the result.
        handle.Succeed(nullptr);
    } else {
        DataPtr doc = ParseData(key, text, error);
        doc ? handle.Succeed(std::move(doc)) : handle.Fail(std::move(error));
    }
    return handle;
}

AssetHandle<std::vector<AssetCatalogue::DataPtr>> AssetCatalogue::LoadDataByLabel(const std::string& label) {
    auto handle = AssetHandle<std::vector<DataPtr>>::Begin(label);
    std::vector<DataPtr> docs;
    std::string error;
    for (auto& [key, l] : _dataLabels) {
        if (l != label) continue;
        DataPtr doc = ReadData(key, error);
        // All or nothing: if the second of three assets cannot be read, the third is not tried,
        // the first is dropped and the handle fails with the second's message.
        if (!doc) break;
        docs.push_back(std::move(doc));
    }
    // No error and no documents means that no pair matched the label, which counts as a failure
    // rather than an empty success.
    if (error.empty() && docs.empty()) error = "no data asset carries the label '" + label + "'";
    error.empty() ? handle.Succeed(std::move(docs)) : handle.Fail(std::move(error));
    return handle;
}

AssetHandle<AssetCatalogue::TemplatePtr> AssetCatalogue::LoadTemplate(const std::string& address) {
    auto handle = AssetHandle<TemplatePtr>::Begin(address);
    std::string error;
    TemplatePtr found = TemplateAt(address, error);
    found ? handle.Succeed(std::move(found)) : handle.Fail(std::move(error));
    return handle;
}

AssetHandle<std::vector<AssetCatalogue::TemplatePtr>> AssetCatalogue::LoadTemplatesByLabel(
    const std::string& label) {
    auto handle = AssetHandle<std::vector<TemplatePtr>>::Begin(label);
    std::vector<TemplatePtr> found;
    // The result shares the templates, so replacing one later does not change a list already
    // handed out.
    for (auto& t : _templates)
        if (t->HasLabel(label)) found.push_back(t);
    found.empty() ? handle.Fail("no template carries the label '" + label + "'")
                  : handle.Succeed(std::move(found));
    return handle;
}

AssetHandle<Ref<GameObject>> AssetCatalogue::Instantiate(const std::string& address, Transform* parent) {
    auto handle = AssetHandle<Ref<GameObject>>::Begin(address);
    std::string error;
    // Holding a share keeps the template and its builder alive through the build, even if the
    // builder replaces the template at this very address.
    TemplatePtr tpl = TemplateAt(address, error);
    if (!tpl) {
        handle.Fail(std::move(error));
        return handle;
    }
    // Tested before building, so a refused request leaves no object behind to clean up.
    if (parent && parent->GetGameObject().IsDestroyRequested()) {
        handle.Fail("cannot instantiate '" + tpl->address + "': the parent was destroyed");
        return handle;
    }
    GameObject* made = nullptr;
    try {
        made = tpl->build(parent);
    } catch (const std::exception& e) {
        handle.Fail("template '" + tpl->address + "' failed: " + e.what());
        return handle;
    }
    if (!made) {
        handle.Fail("template '" + tpl->address + "' built nothing");
        return handle;
    }
    // A builder may ignore the parent it was given, so the result is moved when it sits elsewhere.
    // A null parent counts too: an object built under something else is detached.
    if (made->GetTransform().Parent() != parent) made->GetTransform().SetParent(parent, false);
    handle.Succeed(Ref<GameObject>(made));
    return handle;
}

}  // namespace engine::assets
