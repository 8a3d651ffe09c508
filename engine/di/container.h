// Injection container: bindings by type and id, single and transient instances, parent fallback.
//
//     c.Bind<LevelProgress>().AsSingle().NonLazy();
//     c.Bind<ResourcesController, IResources>().AsSingle().NonLazy();   // itself and an interface
//     c.Bind<Transform>().WithId("GAME_SPACE").FromInstance(gameSpace);
//     c.Bind<IInput>().To<TouchInput>();                                 // lazily made single
//     c.Bind<BoostersController>().FromFactory([](Container& c) { return std::make_shared<...>(...); });
//
// A binding is single unless AsTransient() is given. Objects the container makes have their
// Inject(Injector&) called, if they have one, before anyone receives them. Scene objects (components,
// transforms) are bound as instances and handed out through Ref<T>; everything else through
// std::shared_ptr<T>.
#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/core/game_object.h"

namespace engine::di {

class Container;

// A missing binding, an ambiguous one, a failed creation or a circular dependency.
class DiError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Readable name of a type for error texts ("game::LevelProgress").
std::string TypeName(const std::type_info& type);
std::string TypeName(std::type_index type);

// Passed to an object's Inject method; each call fills one field from the container.
class Injector {
public:
    explicit Injector(Container& container) : _container(container) {}

    template <class T>
    void operator()(std::shared_ptr<T>& field);
    template <class T>
    void operator()(Ref<T>& field);
    template <class F>
    void Id(std::string_view id, F& field);
    // Leaves the field as it is when nothing is bound.
    template <class F>
    void Optional(F& field);

    Container& GetContainer() const { return _container; }

private:
    template <class T>
    void Fill(std::shared_ptr<T>& field, std::string_view id, bool optional);
    template <class T>
    void Fill(Ref<T>& field, std::string_view id, bool optional);

    Container& _container;
};

template <class T>
concept Injectable = requires(T& t, Injector& in) {
    t.Inject(in);
};

namespace detail {

// One object the container hands out.
struct Instance {
    std::shared_ptr<void> owned;                      // container-made or given as a shared_ptr
    std::shared_ptr<engine::detail::LifeState> life;  // set for scene objects
    void* object = nullptr;                           // the concrete object
    bool IsGone() const { return life && !life->alive; }
};

// Shared by the contracts of one Bind<...>() call.
struct Provider {
    std::string concreteName;
    std::function<Instance(Container&)> make;  // null: no implementation given
    std::function<void(void*)> dispose;        // set for a made type with Dispose()
    bool single = true;
    bool eager = false;
    bool creating = false;
    bool made = false;
    Instance instance;
};

struct Binding {
    std::type_index contract;
    std::string id;
    std::shared_ptr<Provider> provider;
    void* (*upcast)(void*) = nullptr;  // concrete pointer to contract pointer
};

template <class Contract, class Impl>
void* Upcast(void* p) {
    return static_cast<Contract*>(static_cast<Impl*>(p));
}

}  // namespace detail

template <class... Contracts>
class BindingBuilder {
    static_assert(sizeof...(Contracts) > 0);
    using First = std::tuple_element_t<0, std::tuple<Contracts...>>;

public:
    BindingBuilder(std::vector<std::shared_ptr<detail::Binding>> bindings,
                   std::shared_ptr<detail::Provider> provider)
        : _bindings(std::move(bindings)), _provider(std::move(provider)) {
        if constexpr (std::is_default_constructible_v<First> && !std::is_abstract_v<First>) To<First>();
    }

    // The concrete type made for these contracts (default-constructed).
    template <class Impl>
    requires(std::is_convertible_v<Impl*, Contracts*>&&...) BindingBuilder& To() {
        SetConcrete<Impl>();
        _provider->make = [](Container& c) { return MakeOwned(c, std::make_shared<Impl>()); };
        return *this;
    }
    // Made by fn(Container&), which returns a std::shared_ptr to an Impl.
    template <class F, class Impl = typename std::invoke_result_t<F, Container&>::element_type>
    requires(std::is_convertible_v<Impl*, Contracts*>&&...) BindingBuilder& FromFactory(F fn) {
        SetConcrete<Impl>();
        _provider->make = [fn = std::move(fn)](Container& c) {
            std::shared_ptr<Impl> made = fn(c);
            if (!made) throw DiError("the factory of " + TypeName(typeid(Impl)) + " returned nothing");
            return MakeOwned(c, std::move(made));
        };
        return *this;
    }
    // An object made elsewhere (not injected, not disposed by the container).
    template <class Impl>
    requires(std::is_convertible_v<Impl*, Contracts*>&&...)
        BindingBuilder& FromInstance(std::shared_ptr<Impl> instance) {
        SetConcrete<Impl>();
        detail::Instance i;
        i.object = instance.get();
        i.owned = std::move(instance);
        SetInstance(std::move(i));
        return *this;
    }
    // A scene object: a component (or an interface of one) or a transform, handed out while it lives.
    template <class Impl>
    requires(std::is_convertible_v<Impl*, Contracts*>&&...) BindingBuilder& FromInstance(Impl& sceneObject) {
        SetConcrete<Impl>();
        detail::Instance i;
        i.object = &sceneObject;
        if constexpr (std::is_same_v<Impl, Transform>)
            i.life = LifeOfTransform(sceneObject);
        else if constexpr (std::is_base_of_v<Object, Impl>)
            i.life = sceneObject.LifeHandle();
        else
            static_assert(std::is_base_of_v<Object, Impl>, "bind plain objects as std::shared_ptr instances");
        SetInstance(std::move(i));
        return *this;
    }
    BindingBuilder& WithId(std::string id) {
        for (auto& b : _bindings) b->id = id;
        return *this;
    }
    BindingBuilder& AsSingle() {
        _provider->single = true;
        return *this;
    }
    BindingBuilder& AsTransient() {
        _provider->single = false;
        _provider->eager = false;
        return *this;
    }
    // Made when the container resolves its eager singles (Container::ResolveNonLazy), in binding order.
    BindingBuilder& NonLazy() {
        _provider->single = true;
        _provider->eager = true;
        return *this;
    }

private:
    template <class Impl>
    void SetConcrete() {
        _provider->concreteName = TypeName(typeid(Impl));
        size_t i = 0;
        ((_bindings[i++]->upcast = &detail::Upcast<Contracts, Impl>), ...);
        if constexpr (requires(Impl & x) { x.Dispose(); })
            _provider->dispose = [](void* p) { static_cast<Impl*>(p)->Dispose(); };
        else
            _provider->dispose = nullptr;
    }
    void SetInstance(detail::Instance i) {
        _provider->make = nullptr;
        _provider->dispose = nullptr;
        _provider->single = true;
        _provider->made = true;
        _provider->instance = std::move(i);
    }
    template <class Impl>
    static detail::Instance MakeOwned(Container& c, std::shared_ptr<Impl> made);
    static std::shared_ptr<engine::detail::LifeState> LifeOfTransform(Transform& t);

    std::vector<std::shared_ptr<detail::Binding>> _bindings;
    std::shared_ptr<detail::Provider> _provider;
};

class Container {
public:
    explicit Container(Container* parent = nullptr) : _parent(parent) {}
    ~Container();
    Container(const Container&) = delete;
    Container& operator=(const Container&) = delete;

    Container* Parent() const { return _parent; }

    template <class... Contracts>
    BindingBuilder<Contracts...> Bind() {
        auto provider = std::make_shared<detail::Provider>();
        std::vector<std::shared_ptr<detail::Binding>> made;
        (made.push_back(std::make_shared<detail::Binding>(detail::Binding{typeid(Contracts), {}, provider})),
         ...);
        for (auto& b : made) _bindings.push_back(b);
        return BindingBuilder<Contracts...>(std::move(made), std::move(provider));
    }
    // Shorthand: the instance bound as its own type.
    template <class T>
    BindingBuilder<T> BindInstance(std::shared_ptr<T> instance) {
        auto b = Bind<T>();
        b.FromInstance(std::move(instance));
        return b;
    }

    // Makes the eager singles not made yet, in binding order.
    void ResolveNonLazy();

    // Here, else in the parents. A missing binding throws DiError naming the type (and id); so do two
    // bindings of the same type and id in one container.
    template <class T>
    T& Resolve() {
        return ResolveId<T>({});
    }
    template <class T>
    T& ResolveId(std::string_view id) {
        auto found = Require(typeid(T), id, true);
        return *static_cast<T*>(found.binding->upcast(found.instance.object));
    }
    template <class T>
    T* TryResolve() {
        return TryResolveId<T>({});
    }
    // Null when nothing is bound, or the bound scene object is gone.
    template <class T>
    T* TryResolveId(std::string_view id) {
        auto found = Lookup(typeid(T), id, true);
        if (!found.binding || found.instance.IsGone()) return nullptr;
        return static_cast<T*>(found.binding->upcast(found.instance.object));
    }
    // Every binding of T without an id: this container's in binding order, then the parents'.
    template <class T>
    std::vector<T*> ResolveAll() {
        std::vector<T*> out;
        for (Container* c = this; c; c = c->_parent)
            for (auto& b : c->_bindings)
                if (b->contract == typeid(T) && b->id.empty()) {
                    detail::Instance i = c->Get(*b, true);
                    if (!i.IsGone()) out.push_back(static_cast<T*>(b->upcast(i.object)));
                }
        return out;
    }
    // The owning pointer of a non-scene binding.
    template <class T>
    std::shared_ptr<T> ResolveShared(std::string_view id = {}) {
        auto found = Require(typeid(T), id, false);
        if (!found.instance.owned)
            throw DiError(TypeName(typeid(T)) + " is a scene object: inject it into a Ref<>");
        return std::shared_ptr<T>(found.instance.owned,
                                  static_cast<T*>(found.binding->upcast(found.instance.object)));
    }
    // A handle to a scene-object binding.
    template <class T>
    Ref<T> ResolveRef(std::string_view id = {}) {
        auto found = Require(typeid(T), id, false);
        if (!found.instance.life)
            throw DiError(TypeName(typeid(T)) + " is not a scene object: inject it into a std::shared_ptr<>");
        return Ref<T>(found.instance.life, static_cast<T*>(found.binding->upcast(found.instance.object)));
    }
    bool HasBinding(const std::type_info& type, std::string_view id = {}) const;

    // Fills an existing object's fields through its Inject(Injector&).
    template <class T>
    void Inject(T& object) {
        if constexpr (Injectable<T>) {
            Injector in(*this);
            object.Inject(in);
        }
    }
    // Injects every injectable component of the object (and, by default, of its descendants).
    void InjectGameObject(GameObject& go, bool withChildren = true);
    // A new object made and injected by the container, owned by the caller.
    template <class T, class... A>
    std::shared_ptr<T> Instantiate(A&&... args) {
        auto made = std::make_shared<T>(std::forward<A>(args)...);
        Inject(*made);
        return made;
    }

    // Calls Dispose() of the singles this container made, newest first; later resolutions fail.
    void Dispose();
    bool IsDisposed() const { return _disposed; }

private:
    struct Found {
        detail::Binding* binding = nullptr;
        detail::Instance instance;
    };
    // keepTransient: the caller gets a plain reference, so a transient object stays with the container.
    Found Lookup(const std::type_info& type, std::string_view id, bool keepTransient);
    // Like Lookup, but a missing binding or a destroyed scene object throws.
    Found Require(const std::type_info& type, std::string_view id, bool keepTransient);
    detail::Instance Get(detail::Binding& binding, bool keepTransient);
    static std::string Describe(const std::type_info& type, std::string_view id);

    Container* _parent;
    std::vector<std::shared_ptr<detail::Binding>> _bindings;
    std::vector<std::shared_ptr<detail::Provider>> _made;  // singles in creation order, for disposal
    std::vector<std::shared_ptr<void>> _keptTransients;
    bool _disposed = false;
};

// An injectable object whose Inject the container can reach through a base pointer (components of a
// scene are injected this way when the scene starts).
class IInjectable {
public:
    virtual ~IInjectable() = default;
    virtual void Inject(Injector& in) = 0;
};

template <class... Contracts>
template <class Impl>
detail::Instance BindingBuilder<Contracts...>::MakeOwned(Container& c, std::shared_ptr<Impl> made) {
    c.Inject(*made);
    detail::Instance i;
    i.object = made.get();
    i.owned = std::move(made);
    return i;
}

template <class... Contracts>
std::shared_ptr<engine::detail::LifeState> BindingBuilder<Contracts...>::LifeOfTransform(Transform& t) {
    return static_cast<const Object&>(t.GetGameObject()).LifeHandle();
}

template <class T>
void Injector::operator()(std::shared_ptr<T>& field) {
    Fill(field, {}, false);
}
template <class T>
void Injector::operator()(Ref<T>& field) {
    Fill(field, {}, false);
}
template <class F>
void Injector::Id(std::string_view id, F& field) {
    Fill(field, id, false);
}
template <class F>
void Injector::Optional(F& field) {
    Fill(field, {}, true);
}

template <class T>
void Injector::Fill(std::shared_ptr<T>& field, std::string_view id, bool optional) {
    if (optional && !_container.HasBinding(typeid(T), id)) return;
    field = _container.ResolveShared<T>(id);
}
template <class T>
void Injector::Fill(Ref<T>& field, std::string_view id, bool optional) {
    if (optional && !_container.HasBinding(typeid(T), id)) return;
    field = _container.ResolveRef<T>(id);
}

}  // namespace engine::di
