#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace engine {

// A shader, known by its name. Shaders that came with loaded content are
// objects of their own; the client's shaders are the ones Find hands out,
// one per name for the whole process.
class Shader {
 public:
  explicit Shader(std::string name) : name_(std::move(name)) {}

  const std::string& name() const { return name_; }

  // The client's shader of that name. Headless, every name the game asks for
  // exists; the empty name finds none. Main thread only.
  static std::shared_ptr<Shader> Find(std::string_view name);

 private:
  std::string name_;
};

}  // namespace engine
