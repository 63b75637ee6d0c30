/*
 * Keeps the transform tree and converts between local and world poses. World values are not
 * stored: a query walks up through the parents, and a world setter converts its argument to a
 * local value under the current parent. The position and rotation setters end in Changed, which
 * stamps the transform and tells watchers on it and below it. The watchedBelow_ counts let that
 * walk skip unwatched branches, so a change of parent or watcher has to update them all the way to
 * the root.
 */
#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/scenes/Scene.h"

#include <algorithm>

namespace engine {

namespace {
// A zero divisor gives 0 instead of infinity or NaN, so an axis flattened by a zero scale maps
// back to 0.
float SafeDivide(float a, float b) { return b != 0.0f ? a / b : 0.0f; }
}  // namespace

void Transform::SetSceneOfSubtree(Transform* t, Scene* scene) {
  t->gameObject()->scene_ = scene;
  for (Transform* child : t->children_) SetSceneOfSubtree(child, scene);
}

Vector3 Transform::TransformPoint(Vector3 local) const {
  // Scale, rotate, then move. The result is in the parent's space, so the parent carries on from
  // there.
  Vector3 p = localRotation_ * Vector3::Scale(localScale_, local) + localPosition_;
  return parent_ ? parent_->TransformPoint(p) : p;
}

Matrix4x4 Transform::localToWorldMatrix() const {
  const Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
  return parent_ ? parent_->localToWorldMatrix() * local : local;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  // Undoes TransformPoint in reverse: the outermost parent first, then at each level the move, the
  // rotation and the scale.
  Vector3 p = parent_ ? parent_->InverseTransformPoint(world) : world;
  p = Quaternion::Inverse(localRotation_) * (p - localPosition_);
  return {SafeDivide(p.x, localScale_.x), SafeDivide(p.y, localScale_.y), SafeDivide(p.z, localScale_.z)};
}

Vector3 Transform::position() const { return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_; }

void Transform::SetPosition(Vector3 world) {
  localPosition_ = parent_ ? parent_->InverseTransformPoint(world) : world;
  Changed();
}

Quaternion Transform::rotation() const { return parent_ ? parent_->rotation() * localRotation_ : localRotation_; }

void Transform::SetRotation(Quaternion world) {
  // World rotation is parent times local, so the parent's inverse has to go on the left;
  // quaternion products do not commute.
  localRotation_ = parent_ ? Quaternion::Inverse(parent_->rotation()) * world : world;
  Changed();
}

Vector3 Transform::lossyScale() const {
  return parent_ ? Vector3::Scale(parent_->lossyScale(), localScale_) : localScale_;
}

void Transform::LookAt(Vector3 worldTarget, Vector3 worldUp) {
  Vector3 dir = worldTarget - position();
  // A target at this very position gives no direction, and the rotation is left alone.
  if (dir.sqrMagnitude() > 0.0f) SetRotation(Quaternion::LookRotation(dir, worldUp));
}

Transform* Transform::root() const {
  const Transform* t = this;
  while (t->parent_) t = t->parent_;
  return const_cast<Transform*>(t);
}

bool Transform::IsChildOf(const Transform* other) const {
  // The walk starts at this, so a transform counts as its own child. SetParent relies on that to
  // refuse a transform as its own parent.
  for (const Transform* t = this; t; t = t->parent_)
    if (t == other) return true;
  return false;
}

std::vector<Transform*>& Transform::SiblingList() const {
  return parent_ ? parent_->children_ : gameObject()->scene_->roots_;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  if (parent && parent->IsChildOf(this)) {
    Log::Errorf("[Transform] '{}' cannot become a child of its own descendant '{}'", name(), parent->name());
    return;
  }
  if (parent && parent->gameObject()->isAsset() != gameObject()->isAsset()) {
    Log::Errorf("[Transform] '{}' cannot be parented across asset and scene objects", name());
    return;
  }
  // Read while the old parent is still linked, since all three are computed through it.
  const Vector3 worldPosition = position();
  const Quaternion worldRotation = rotation();
  const Vector3 worldScale = lossyScale();

  // SiblingList and AddWatchedAbove both follow parent_, so the old list and old ancestors must be
  // settled before it is replaced. The second AddWatchedAbove then adds the same count to the new
  // ancestors.
  std::erase(SiblingList(), this);
  AddWatchedAbove(-watchedBelow_);
  parent_ = parent;
  AddWatchedAbove(watchedBelow_);
  Changed();
  if (parent) {
    parent->children_.push_back(this);
    SetSceneOfSubtree(this, parent->gameObject()->scene_);
  } else {
    gameObject()->scene_->roots_.push_back(this);
  }

  if (worldPositionStays) {
    SetPosition(worldPosition);
    SetRotation(worldRotation);
    const Vector3 parentScale = parent ? parent->lossyScale() : Vector3::one();
    // Worked out per axis: a world scale of 2 under a parent scale of 4 gives 0.5.
    localScale_ = {SafeDivide(worldScale.x, parentScale.x), SafeDivide(worldScale.y, parentScale.y),
                   SafeDivide(worldScale.z, parentScale.z)};
  }
  gameObject()->RefreshActive();
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[static_cast<std::size_t>(index)];
}

Transform* Transform::Find(std::string_view path) const {
  const Transform* current = this;
  // Each round takes one name off the path: "A/B" looks for A here, then B under it. An empty path
  // returns this transform. The first sibling with a matching name is taken, without going back to
  // try a later one.
  while (!path.empty() && current) {
    const auto slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    const Transform* next = nullptr;
    for (Transform* child : current->children_)
      if (child->gameObject()->name() == part) {
        next = child;
        break;
      }
    current = next;
  }
  return const_cast<Transform*>(current);
}

int Transform::GetSiblingIndex() const {
  const auto& list = SiblingList();
  auto it = std::find(list.begin(), list.end(), this);
  return it == list.end() ? 0 : static_cast<int>(it - list.begin());
}

void Transform::SetSiblingIndex(int index) {
  auto& list = SiblingList();
  std::erase(list, this);
  // The index counts positions after removal: moving A to 1 in A, B, C gives B, A, C, and an index
  // of 9 is clamped to 2, the end.
  index = std::clamp(index, 0, static_cast<int>(list.size()));
  list.insert(list.begin() + index, this);
}

void Transform::SetAsLastSibling() {
  auto& list = SiblingList();
  std::erase(list, this);
  list.push_back(this);
}

// SetParent takes each child out of children_, which is what ends the loop. Working from the back,
// it adds the children to the scene roots in reverse order.
void Transform::DetachChildren() {
  while (!children_.empty()) children_.back()->SetParent(nullptr, true);
}

Transform::~Transform() {
  for (TransformWatcher* watcher : watchers_) watcher->TransformGone();
}

void Transform::Watch(TransformWatcher* watcher) const {
  watchers_.push_back(watcher);
  ++watchedBelow_;
  AddWatchedAbove(1);
}

void Transform::Unwatch(TransformWatcher* watcher) const {
  const auto it = std::find(watchers_.begin(), watchers_.end(), watcher);
  if (it == watchers_.end()) return;
  watchers_.erase(it);
  --watchedBelow_;
  AddWatchedAbove(-1);
}

void Transform::AddWatchedAbove(int count) const {
  if (count == 0) return;
  for (const Transform* t = parent_; t; t = t->parent_) t->watchedBelow_ += count;
}

void Transform::TellWatchers() const {
  // PoseChanged must not watch or unwatch this transform, as that would change the vector during
  // the loop.
  for (TransformWatcher* watcher : watchers_) watcher->PoseChanged();
  // The count includes this transform's own watchers, so equality means none lie below. With 2
  // here and a count of 5, 3 are further down.
  if (watchedBelow_ == static_cast<int>(watchers_.size())) return;
  for (const Transform* child : children_)
    if (child->watchedBelow_) child->TellWatchers();
}

}  // namespace engine
