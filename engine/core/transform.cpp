// Transform hierarchy and pose composition.
#include "engine/core/transform.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstdint>
#include <cstring>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"

namespace engine {

namespace {
std::atomic<uint64_t> g_transformVersion{0};

Vector3 SafeDivide(Vector3 a, Vector3 b) {
    return {b.x != 0 ? a.x / b.x : 0.0f, b.y != 0 ? a.y / b.y : 0.0f, b.z != 0 ? a.z / b.z : 0.0f};
}

void MoveToScene(GameObject& go, Scene* target) {
    Scene* from = go.GetScene();
    if (from == target || !from || !target) return;
    // Friend access is through Scene; descendants follow.
    std::vector<Transform*> stack{&go.GetTransform()};
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        for (Transform* c : t->Children()) stack.push_back(c);
        GameObject& obj = t->GetGameObject();
        Scene* src = obj.GetScene();
        auto owned = src->Release(&obj);
        if (owned) target->Adopt(std::move(owned));
    }
}
}  // namespace

uint64_t Transform::Version() const {
    uint64_t v = _version;
    for (const Transform* p = _parent; p; p = p->_parent) v = std::max(v, p->_version);
    return v;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= ChildCount()) return nullptr;
    return _children[static_cast<size_t>(index)];
}

int Transform::GetSiblingIndex() const {
    if (!_parent) {
        if (!_owner->GetScene()) return 0;
        auto roots = _owner->GetScene()->RootGameObjects();
        for (size_t i = 0; i < roots.size(); ++i)
            if (roots[i] == _owner) return static_cast<int>(i);
        return 0;
    }
    auto& s = _parent->_children;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!_parent) return;
    auto& s = _parent->_children;
    s.erase(std::find(s.begin(), s.end(), this));
    index = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    if (_parent) SetSiblingIndex(_parent->ChildCount());
}

bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->_parent)
        if (t == &other) return true;
    return false;
}

Transform* Transform::Root() {
    Transform* t = this;
    while (t->_parent) t = t->_parent;
    return t;
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty() && cur) {
        size_t slash = path.find('/');
        std::string_view seg = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : cur->_children)
            if (c->_owner->Name() == seg) {
                next = c;
                break;
            }
        cur = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<Transform*>(cur == this ? nullptr : cur);
}

void Transform::RemoveChild(Transform* child) {
    // From the back: freeing a parent removes its children last to first.
    auto it = std::find(_children.rbegin(), _children.rend(), child);
    if (it == _children.rend()) return;
    _children.erase(std::next(it).base());
    if (child->_watchedBelow) AddWatchedBelow(-child->_watchedBelow);
}

void Transform::DetachChildren() {
    auto copy = _children;
    for (Transform* c : copy) c->SetParent(nullptr, true);
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == _parent) return;
    if (parent && parent->IsChildOf(*this)) {
        Debug::LogError("Transform::SetParent: cannot parent an object to its own descendant");
        return;
    }
    // The world pose is read only when it is to be kept (a new object joining its parent keeps its local
    // one).
    Vector3 wp, ws;
    Quaternion wr;
    if (worldPositionStays) {
        wp = Position();
        wr = Rotation();
        ws = LossyScale();
    }
    if (_parent) _parent->RemoveChild(this);
    _parent = parent;
    ++GameObject::s_hierarchyEdits;
    if (parent) {
        parent->_children.push_back(this);
        if (_watchedBelow) parent->AddWatchedBelow(_watchedBelow);
        MoveToScene(*_owner, parent->_owner->GetScene());
    }
    if (worldPositionStays) {
        _localPosition = parent ? parent->InverseTransformPoint(wp) : wp;
        _localRotation = parent ? Quaternion::Inverse(parent->Rotation()) * wr : wr;
        _localScale = parent ? SafeDivide(ws, parent->LossyScale()) : ws;
    }
    _version = ++g_transformVersion;
    Moved(true);
    _owner->RefreshActivity();
}

namespace {
// Whether turning v by the identity rotation gives v back bit for bit: the rotation's terms are signed
// zeros then, which change only a negative zero (to either sign) and turn an infinity into NaN.
bool TurnsUnchanged(float c) {
    const uint32_t bits = std::bit_cast<uint32_t>(c);
    return bits != 0x80000000u && (bits & 0x7f800000u) != 0x7f800000u;
}
// Exactly the identity rotation and unit scale (compared as bits: a negative zero takes the full path).
bool IsPlainTranslation(const Quaternion& r, const Vector3& s) {
    static constexpr Quaternion kIdentity{};
    static constexpr Vector3 kOne{1, 1, 1};
    return std::memcmp(&r, &kIdentity, sizeof r) == 0 && std::memcmp(&s, &kOne, sizeof s) == 0;
}
}  // namespace

Vector3 Transform::TransformPoint(Vector3 p) const {
    // Up the chain one level at a time; a level that only translates adds its offset, the same sum the
    // full composition makes there.
    for (const Transform* t = this; t; t = t->_parent) {
        if (IsPlainTranslation(t->_localRotation, t->_localScale) && TurnsUnchanged(p.x) &&
            TurnsUnchanged(p.y) && TurnsUnchanged(p.z))
            p = t->_localPosition + p;
        else
            p = t->_localPosition + t->_localRotation * Vector3::Scale(t->_localScale, p);
    }
    return p;
}

Vector3 Transform::InverseTransformPoint(Vector3 w) const {
    Vector3 q = _parent ? _parent->InverseTransformPoint(w) : w;
    q = Quaternion::Inverse(_localRotation) * (q - _localPosition);
    return SafeDivide(q, _localScale);
}

Vector3 Transform::Position() const {
    if (!_positionCached) {
        _worldPosition = _parent ? _parent->TransformPoint(_localPosition) : _localPosition;
        _positionCached = true;
        NoteCached();
    }
    return _worldPosition;
}

void Transform::SetPosition(Vector3 p) {
    _localPosition = _parent ? _parent->InverseTransformPoint(p) : p;
    Touch();
}

Quaternion Transform::Rotation() const {
    if (!_rotationCached) {
        _worldRotation = _parent ? _parent->Rotation() * _localRotation : _localRotation;
        _rotationCached = true;
        NoteCached();
    }
    return _worldRotation;
}

void Transform::SetRotation(Quaternion q) {
    _localRotation = _parent ? Quaternion::Inverse(_parent->Rotation()) * q : q;
    Touch();
}

Vector3 Transform::LossyScale() const {
    return _parent ? Vector3::Scale(_parent->LossyScale(), _localScale) : _localScale;
}

}  // namespace engine

namespace engine {
namespace {
Transform::MoveListener g_moveListener = nullptr;
}

void Transform::Touch() {
    _version = ++g_transformVersion;
    Moved(false);
}

void Transform::AdoptNewChild(Transform& child, Vector3 localPosition) {
    child._parent = this;
    ++GameObject::s_hierarchyEdits;
    _children.push_back(&child);
    child._localPosition = localPosition;
    child._version = ++g_transformVersion;
}

void Transform::NoteCached() const {
    // Every ancestor of a flagged transform is flagged too, so the walk stops at the first one that is.
    for (const Transform* t = _parent; t && !t->_branchCached; t = t->_parent) t->_branchCached = true;
}

void Transform::Moved(bool hierarchy) {
    _positionCached = _rotationCached = false;
    if (_watched && g_moveListener) g_moveListener(*this, hierarchy);
    // A branch with no cache and no watch below has nothing to drop or tell: its objects are not touched.
    if (!_branchCached && _watchedBelow == _watched) return;
    _branchCached = false;
    for (size_t i = 0; i < _children.size(); ++i) _children[i]->Moved(hierarchy);
}

void Transform::SetMoveListener(MoveListener listener) {
    g_moveListener = listener;
}

void Transform::AddWatch(int delta) {
    _watched += delta;
    AddWatchedBelow(delta);
}

void Transform::AddWatchedBelow(int delta) {
    for (Transform* t = this; t; t = t->_parent) t->_watchedBelow += delta;
}

void Transform::NotifyMoved() {
    if (!g_moveListener) return;
    if (_watched) g_moveListener(*this, true);
    for (size_t i = 0; i < _children.size(); ++i)
        if (_children[i]->_watchedBelow) _children[i]->NotifyMoved();
}

uint64_t Transform::GlobalVersion() {
    return g_transformVersion.load(std::memory_order_relaxed);
}
}  // namespace engine
