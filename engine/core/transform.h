// Position, rotation and scale of a GameObject, with its place in the parent/child hierarchy.
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace engine {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : _owner(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& GetGameObject() const { return *_owner; }

    // Hierarchy. With worldPositionStays the world pose is kept; otherwise the local pose is.
    Transform* Parent() const { return _parent; }
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int ChildCount() const { return static_cast<int>(_children.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& Children() const { return _children; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const Transform& other) const;  // true for itself too
    Transform* Root();
    // Direct child by name, or a path "a/b/c"; null when absent.
    Transform* Find(std::string_view path) const;
    void DetachChildren();

    Vector3 LocalPosition() const { return _localPosition; }
    void SetLocalPosition(Vector3 p) {
        _localPosition = p;
        Touch();
    }
    Quaternion LocalRotation() const { return _localRotation; }
    void SetLocalRotation(Quaternion q) {
        _localRotation = q;
        Touch();
    }
    Vector3 LocalEulerAngles() const { return _localRotation.EulerAngles(); }
    void SetLocalEulerAngles(Vector3 e) { SetLocalRotation(Quaternion::Euler(e)); }
    Vector3 LocalScale() const { return _localScale; }
    void SetLocalScale(Vector3 s) {
        _localScale = s;
        Touch();
    }

    Vector3 Position() const;
    void SetPosition(Vector3 p);
    Quaternion Rotation() const;
    void SetRotation(Quaternion q);
    Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }
    Vector3 LossyScale() const;
    void SetPositionAndRotation(Vector3 p, Quaternion q) {
        SetPosition(p);
        SetRotation(q);
    }

    Vector3 Right() const { return Rotation() * Vector3::Right(); }
    Vector3 Up() const { return Rotation() * Vector3::Up(); }
    Vector3 Forward() const { return Rotation() * Vector3::Forward(); }

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 TransformDirection(Vector3 local) const { return Rotation() * local; }
    Vector3 InverseTransformDirection(Vector3 world) const { return Quaternion::Inverse(Rotation()) * world; }
    void Translate(Vector3 delta) { SetPosition(Position() + delta); }
    void Rotate(Vector3 euler) { SetLocalRotation(_localRotation * Quaternion::Euler(euler)); }

    // Bumped on every change of this transform or an ancestor's; lets caches see movement.
    uint64_t Version() const;
    // The latest version handed out to any transform; unchanged means no transform moved since.
    static uint64_t GlobalVersion();

    // Watching: a system that keeps copies of world poses (the physics world) counts its interest in a
    // transform; whenever that transform or an ancestor moves, or the transform changes parent, the one
    // listener hears of each watched transform at or below the moved one. Unwatched branches cost nothing.
    // `hierarchy` is false for a plain change of pose, true for a new parent or NotifyWatchers.
    using MoveListener = void (*)(Transform& moved, bool hierarchy);
    static void SetMoveListener(MoveListener listener);
    void AddWatch(int delta);
    // Tells the listener of every watched transform at or below this one, as if it had moved (hierarchy).
    void NotifyWatchers() {
        if (_watchedBelow) NotifyMoved();
    }
    // The listener's own note on a watched transform (the physics world: a collider on it), so that a
    // move reaches what watches without a search.
    void* WatchNote() const { return _watchNote; }
    void SetWatchNote(void* note) { _watchNote = note; }

private:
    friend class GameObject;
    friend class Engine;
    void Touch();
    // Links a transform that has no parent, children or watchers yet under this one at a local position.
    void AdoptNewChild(Transform& child, Vector3 localPosition);
    void RemoveChild(Transform* child);
    void AddWatchedBelow(int delta);
    void NotifyMoved();
    // This transform and everything below it moved: world caches are stale, watchers hear of it.
    void Moved(bool hierarchy);
    // A world cache was filled here: each ancestor now has one below it.
    void NoteCached() const;

    GameObject* _owner;
    Transform* _parent = nullptr;
    std::vector<Transform*> _children;
    Vector3 _localPosition{};
    Quaternion _localRotation{};
    Vector3 _localScale{1, 1, 1};
    uint64_t _version = 0;
    int _watched = 0;       // watches on this transform
    int _watchedBelow = 0;  // watches on this transform and its descendants
    void* _watchNote = nullptr;
    // Some world cache may be held below (its own aside): a move walks its children only then or for a watch.
    mutable bool _branchCached = false;
    // World pose caches, computed as the uncached composition would and dropped by Moved().
    mutable bool _positionCached = false;
    mutable bool _rotationCached = false;
    mutable Vector3 _worldPosition{};
    mutable Quaternion _worldRotation{};
};

}  // namespace engine
