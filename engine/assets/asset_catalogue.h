// Catalogue of data assets (JSON files under the assets root) and object templates, by key and label.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/assets/asset_handle.h"
#include "engine/assets/object_template.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/serial/json.h"

namespace engine::assets {

// Keys are relative paths with "/" between parts. A data asset's key names the file <root>/<key>, or
// <root>/<key>.json when the first does not exist ("LevelsConfig" -> LevelsConfig.json,
// "Levels/Level_07.asset" -> Levels/Level_07.asset). Template addresses end with TemplateSuffix.
// Every operation is answered at the request: the file is read, or the template built, and the handle is
// done when the call returns, so a load costs no frames. A key with "..", a leading "/" or a backslash is
// refused, and a key found nowhere fails; both name the key.
class AssetCatalogue final : public EngineService {
public:
    static constexpr std::string_view TemplateSuffix = ".tpl";

    // The assets root: the one set here, else Application::AssetsPath().
    std::string Root() const;
    void SetRoot(std::string root) { _root = std::move(root); }

    // Registers the template at its address, which must be a valid key ending in ".tpl" that no template
    // holds yet; otherwise throws std::invalid_argument (two templates at one address is a mistake).
    void RegisterTemplate(std::string address, ObjectTemplate::Builder build,
                          std::vector<std::string> labels = {});
    // Puts the template in place of the one at its address (or registers it when there is none), keeping
    // the registration order: for a stand-in that replaces a template on purpose, as tests do.
    void ReplaceTemplate(std::string address, ObjectTemplate::Builder build,
                         std::vector<std::string> labels = {});
    bool HasTemplate(std::string_view address) const { return FindTemplate(address) != nullptr; }
    // Gives a data asset a label (the file need not exist yet; a load by label fails on it if missing).
    void AddDataLabel(std::string key, std::string label);

    using DataPtr = std::shared_ptr<const serial::Json>;
    using TemplatePtr = std::shared_ptr<const ObjectTemplate>;

    // Reads a data asset's text straight into the caller's records (serial::TryReadPlain): true when it did.
    using PlainRead = std::function<bool(std::string_view text)>;

    // The parsed JSON document of a data asset. With a plain reader that takes the text, the handle
    // succeeds without a document (a null result); any other text is parsed as without it.
    AssetHandle<DataPtr> LoadData(const std::string& key, const PlainRead& plain = {});
    // A data asset read as T through its Fields (a polymorphic T is read by its "$type").
    template <class T>
    AssetHandle<std::shared_ptr<T>> Load(const std::string& key) {
        auto handle = AssetHandle<std::shared_ptr<T>>::Begin(key);
        std::string error;
        std::shared_ptr<T> value;
        try {
            ReadRecord(Root(), key, value, error);
        } catch (const serial::SerialError& e) {
            error = e.what();
        }
        error.empty() ? handle.Succeed(std::move(value)) : handle.Fail(std::move(error));
        return handle;
    }
    // A data asset read into value through its Fields: straight from the text when it is plain, else
    // through its document, with the same messages. False with the reason in error when the file cannot
    // be found, read or parsed; a failure of the read itself throws its SerialError.
    template <class T>
    static bool ReadRecord(const std::string& root, const std::string& key, T& value, std::string& error) {
        std::string text;
        if (!ReadText(root, key, text, error)) return false;
        T fresh{};
        if (serial::TryReadPlain(text, fresh, key)) {
            value = std::move(fresh);
            return true;
        }
        DataPtr doc = ParseData(key, text, error);
        if (doc) serial::FromJsonValue(*doc, value, key);
        return doc != nullptr;
    }
    AssetHandle<std::vector<DataPtr>> LoadDataByLabel(const std::string& label);
    AssetHandle<TemplatePtr> LoadTemplate(const std::string& address);
    // Every template carrying the label, in registration order; fails when none does.
    AssetHandle<std::vector<TemplatePtr>> LoadTemplatesByLabel(const std::string& label);
    // Builds the template under parent (its local space); fails when the template is unknown, its builder
    // throws or builds nothing, or the parent is being destroyed.
    AssetHandle<Ref<GameObject>> Instantiate(const std::string& address, Transform* parent = nullptr);

    // Synchronous read of a data asset (tools, and the loads above): null with the reason in error.
    DataPtr ReadData(const std::string& key, std::string& error) const;
    // The same under a given root, without an engine (checks made before the engine starts).
    static DataPtr ReadData(const std::string& root, const std::string& key, std::string& error);
    // Its two steps: the file's text (false with the reason in error), and the text's document, whose
    // warnings are logged (null with the reason in error).
    static bool ReadText(const std::string& root, const std::string& key, std::string& text,
                         std::string& error);
    static DataPtr ParseData(const std::string& key, std::string_view text, std::string& error);
    // Why a key is refused, or nothing when it is acceptable.
    static std::optional<std::string> CheckKey(std::string_view key);

private:
    const ObjectTemplate* FindTemplate(std::string_view address) const;
    // The template at a checked address; null with the reason in error.
    TemplatePtr TemplateAt(const std::string& address, std::string& error) const;

    // Looked up by string_view without making a string.
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };

    std::string _root;
    std::vector<std::shared_ptr<ObjectTemplate>> _templates;  // in registration order
    // Where each address sits in _templates: every instance of a level's content looks its template up.
    std::unordered_map<std::string, size_t, KeyHash, std::equal_to<>> _templateIndex;
    std::vector<std::pair<std::string, std::string>> _dataLabels;  // (key, label) in registration order
};

}  // namespace engine::assets
