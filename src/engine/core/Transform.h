#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {

class Scene;

// Told when a watched transform's world pose may have changed: it or one
// above it moved, turned, scaled or changed parent. Lets a system that mirrors
// poses visit only what moved instead of every transform it mirrors.
class TransformWatcher {
 public:
  virtual void PoseChanged() = 0;
  // The transform is being freed while still watched.
  virtual void TransformGone() = 0;

 protected:
  ~TransformWatcher() = default;
};

// Position, rotation and scale of a game object, and its place in the
// hierarchy. Every game object has exactly one. Children are kept in sibling
// order, which is also their drawing order on a canvas.
class Transform : public Component {
 public:
  Transform() = default;
  // A copy starts detached; instantiate rebuilds the hierarchy.
  Transform(const Transform& other)
      : Component(other),
        localPosition_(other.localPosition_),
        localRotation_(other.localRotation_),
        localScale_(other.localScale_) {}
  ~Transform() override;

  Vector3 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vector3 p) {
    localPosition_ = p;
    Changed();
  }
  Quaternion localRotation() const { return localRotation_; }
  void SetLocalRotation(Quaternion q) {
    localRotation_ = q;
    Changed();
  }
  Vector3 localScale() const { return localScale_; }
  void SetLocalScale(Vector3 s) {
    localScale_ = s;
    Changed();
  }
  Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
  void SetLocalEulerAngles(Vector3 e) { SetLocalRotation(Quaternion::Euler(e)); }

  Vector3 position() const;
  void SetPosition(Vector3 world);
  Quaternion rotation() const;
  void SetRotation(Quaternion world);
  Vector3 eulerAngles() const { return rotation().eulerAngles(); }
  void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }
  Vector3 lossyScale() const;

  Vector3 forward() const { return rotation() * Vector3::forward(); }
  Vector3 right() const { return rotation() * Vector3::right(); }
  Vector3 up() const { return rotation() * Vector3::up(); }

  // Local space to world space through every parent, scale included, and
  // back.
  Matrix4x4 localToWorldMatrix() const;
  Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }

  Vector3 TransformPoint(Vector3 local) const;
  Vector3 InverseTransformPoint(Vector3 world) const;
  Vector3 TransformDirection(Vector3 local) const { return rotation() * local; }
  Vector3 InverseTransformDirection(Vector3 world) const { return Quaternion::Inverse(rotation()) * world; }
  void Translate(Vector3 worldDelta) { SetPosition(position() + worldDelta); }
  void Rotate(Vector3 eulerDegrees) { SetLocalRotation(localRotation_ * Quaternion::Euler(eulerDegrees)); }
  void LookAt(Vector3 worldTarget, Vector3 worldUp = Vector3::up());

  Transform* parent() const { return parent_; }
  Transform* root() const;
  // With worldPositionStays the object keeps its world position, rotation and
  // scale; otherwise it keeps its local values under the new parent.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const;
  // A direct child by name, or a descendant by a path "A/B/C" relative to this.
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform* other) const;

  // Among the siblings under the same parent (or the roots of the scene).
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  void SetAsFirstSibling() { SetSiblingIndex(0); }

  void DetachChildren();

  // Rises whenever this transform or one above it changes place, turn, scale
  // or parent. The stamps come from one counter for all transforms, so a
  // world pose cached at stamp S is stale exactly when this is above S.
  std::uint64_t ChangeStamp() const {
    std::uint64_t stamp = changeStamp_;
    for (const Transform* t = parent_; t; t = t->parent_) stamp = std::max(stamp, t->changeStamp_);
    return stamp;
  }

  // A watcher stays until unwatched or the transform is freed; one that goes
  // first must unwatch.
  void Watch(TransformWatcher* watcher) const;
  void Unwatch(TransformWatcher* watcher) const;

 private:
  friend class GameObject;
  friend class Runtime;
  std::vector<Transform*>& SiblingList() const;
  static void SetSceneOfSubtree(Transform* t, Scene* scene);
  void Changed() {
    changeStamp_ = ++s_lastStamp;
    if (watchedBelow_) TellWatchers();
  }
  void TellWatchers() const;
  void AddWatchedAbove(int count) const;

  static inline std::uint64_t s_lastStamp = 0;  // main thread only, as all scene changes

  Vector3 localPosition_;
  Quaternion localRotation_;
  Vector3 localScale_ = Vector3::one();
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  std::uint64_t changeStamp_ = 0;
  mutable std::vector<TransformWatcher*> watchers_;
  // Watchers on this transform and every one below it.
  mutable int watchedBelow_ = 0;
};

}  // namespace engine
