/*
 * Keeps a process-wide table of shared shaders, adding an entry the first time a non-empty name is
 * asked for.
 */
#include "engine/render/Shader.h"

#include <map>

namespace engine {

std::shared_ptr<Shader> Shader::Find(std::string_view name) {
  if (name.empty()) return nullptr;
  static std::map<std::string, std::shared_ptr<Shader>, std::less<>> shaders;
  auto it = shaders.find(name);
  if (it == shaders.end()) it = shaders.emplace(std::string(name), std::make_shared<Shader>(std::string(name))).first;
  return it->second;
}

}  // namespace engine
