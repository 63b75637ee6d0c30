#pragma once

#include <string>
#include <vector>

namespace engine {

class GameObject;
class Transform;

// The objects of one loaded scene, by their root transforms in order.
class Scene {
 public:
  explicit Scene(std::string name) : name_(std::move(name)) {}
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  std::vector<GameObject*> GetRootGameObjects() const;
  int rootCount() const { return static_cast<int>(roots_.size()); }

 private:
  friend class Runtime;
  friend class Transform;
  friend class GameObject;
  std::string name_;
  std::vector<Transform*> roots_;
};

}  // namespace engine
