// Factories of cell content: each creates one kind of content object from its template address,
// hands it the factory's data record, starts its initialisation and answers whether it blocks its cell.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/tasks/task.h"
#include "game/level/base_content_behaviour.h"
#include "game/level/empty_content_data.h"

namespace game::data {
class Setting;
}

namespace game::level {

class LevelBehaviour;
class GridBehaviour;
class CellBehaviour;

struct InvalidCastError : std::logic_error {
    using std::logic_error::logic_error;
};

// A content template that is missing, cannot be built or lacks its content component.
struct TemplateError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

template <class TItem = void, class TData = void>
class BaseContentFactory;

// Untyped base: BaseContentFactory<>.
template <>
class BaseContentFactory<void, void> : public std::enable_shared_from_this<BaseContentFactory<void, void>> {
public:
    // Factories are saved by their concrete type through one registry.
    using SerialRoot = BaseContentFactory<>;
    virtual ~BaseContentFactory() = default;

    BaseContentBehaviour<>* CurrentObject() const { return currentObj.Get(); }
    float Rotation() const { return rotation; }
    void SetRotation(float value) { rotation = value; }
    // PathRoot, PathCategory and PathObjectName joined with "/", then the template suffix; may hold {0}.
    std::string ObstaclePath() const;

    virtual std::shared_ptr<IContentData> Data() const = 0;
    virtual void SetData(std::shared_ptr<IContentData> value) = 0;
    virtual std::string PathRoot() const { return "LevelObjects"; }
    virtual std::string PathCategory() const { return ""; }
    virtual std::string PathObjectName() const { return ""; }
    virtual std::string ModeInfo() const { return ""; }
    virtual bool IsBlock() const;
    virtual bool IsRotate() const { return false; }
    virtual engine::tasks::Task<void> InitObject(LevelBehaviour& level, GridBehaviour& grid,
                                                 CellBehaviour& cell);
    virtual void ChangeMode(int /*mode*/) {}
    virtual bool IsValid(CellBehaviour& cell);
    virtual std::shared_ptr<BaseContentFactory<>> Copy() const = 0;
    virtual void OnObjectCreated(engine::GameObject& /*object*/) {}
    virtual void Handle() {}
    // Fills {0} of the address; empty when there is nothing to fill.
    virtual std::string GetSettingName(const data::Setting* /*setting*/) const { return ""; }

    // The address with {0} filled for this setting (null: none).
    std::string AddressFor(const data::Setting* setting) const;
    // Destroys an earlier object, instantiates the template under parent through the asset catalogue and
    // hands the instance the record. Fails with an error naming the address when the template is missing,
    // cannot be built, or lacks the content component.
    engine::tasks::Task<void> Create(const data::Setting* setting, engine::Transform& parent);
    // Destroys the created object (only one living in a loaded scene) and forgets it.
    void Clear();

    template <class V>
    void Fields(V& v) {
        v("rotation", rotation);
    }

protected:
    engine::Ref<BaseContentBehaviour<>> currentObj;
    float rotation = 0;
};

template <class TItem, class TData>
class BaseContentFactory : public BaseContentFactory<void, void> {
    static_assert(std::is_base_of_v<IContentData, TData>);

public:
    using ItemType = TItem;
    using DataType = TData;

    // The record of a factory read from an asset before its fields are filled.
    static std::shared_ptr<TData> DefaultData() {
        if constexpr (std::is_same_v<TData, EmptyContentData>)
            return EmptyContentData::Instance();
        else
            return std::make_shared<TData>();
    }

    explicit BaseContentFactory(std::shared_ptr<TData> data) : _data(std::move(data)) {
        if (!_data) throw std::invalid_argument("data");
    }

    bool HasCreatedItem() const { return _item.IsAlive(); }
    TItem* Item() const { return _item.Get(); }
    // The created item's record while it exists, else the factory's own (they are the same object).
    std::shared_ptr<TData> TypedData() const { return HasCreatedItem() ? _item->Data() : _data; }

    std::shared_ptr<IContentData> Data() const override { return TypedData(); }
    void SetData(std::shared_ptr<IContentData> value) override {
        std::shared_ptr<TData> typed = std::dynamic_pointer_cast<TData>(value);
        if (value && !typed) throw InvalidCastError("Invalid cast of a content record");
        _data = typed;
        if (HasCreatedItem()) _item->Assign(_data);
    }

    void OnObjectCreated(engine::GameObject& object) override {
        TItem* item = object.GetComponent<TItem>();
        if (!item)
            throw std::runtime_error("Object '" + object.Name() + "' has no content component of its kind");
        _item = item;
        item->Assign(_data);
    }

    bool IsValid(CellBehaviour& cell) override {
        if (!BaseContentFactory<>::IsValid(cell)) return false;
        if (!HasCreatedItem() && CurrentObject()) OnObjectCreated(CurrentObject()->GetGameObject());
        if (HasCreatedItem() && std::dynamic_pointer_cast<TData>(Data())) {
            SetData(Data());
            return true;
        }
        return false;
    }

    std::shared_ptr<TData>& DataField() { return _data; }

    template <class V>
    void Fields(V& v) {
        BaseContentFactory<>::Fields(v);
        v("_data", _data);
    }

protected:
    // A fresh factory of the same class with a copy of the current record and the same rotation.
    template <class Self>
    std::shared_ptr<Self> CopyAs() const {
        std::shared_ptr<TData> record = TypedData();
        std::shared_ptr<TData> copy =
            record ? std::dynamic_pointer_cast<TData>(record->Copy()) : DefaultData();
        auto factory = std::make_shared<Self>(copy ? copy : DefaultData());
        factory->SetRotation(rotation);
        return factory;
    }

    std::shared_ptr<TData> _data;
    engine::Ref<TItem> _item;
};

}  // namespace game::level
