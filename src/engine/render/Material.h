#pragma once

#include "engine/core/Math.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

// A shader with values for its named properties ("_Color", "_TintColor",
// "_MainTex", ...). Copies are independent materials.
class Material {
 public:
  Material() = default;
  explicit Material(std::shared_ptr<Shader> shader, std::string name = {})
      : name(std::move(name)), shader_(std::move(shader)) {}

  std::string name;

  const std::shared_ptr<Shader>& shader() const { return shader_; }
  void set_shader(std::shared_ptr<Shader> shader) { shader_ = std::move(shader); }
  // A material whose shader is gone (or was never found) shows as missing.
  bool HasMissingShader() const { return !shader_ || shader_->name().empty(); }

  bool HasProperty(std::string_view property) const;

  void SetColor(std::string_view property, Color value) { colors_[std::string(property)] = value; }
  // Clear (all zero) for a colour the material does not hold.
  Color GetColor(std::string_view property) const;
  void SetFloat(std::string_view property, float value) { floats_[std::string(property)] = value; }
  float GetFloat(std::string_view property) const;
  void SetTexture(std::string_view property, std::shared_ptr<Texture2D> value) {
    textures_[std::string(property)] = std::move(value);
  }
  std::shared_ptr<Texture2D> GetTexture(std::string_view property) const;

 private:
  std::shared_ptr<Shader> shader_;
  std::map<std::string, Color, std::less<>> colors_;
  std::map<std::string, float, std::less<>> floats_;
  std::map<std::string, std::shared_ptr<Texture2D>, std::less<>> textures_;
};

}  // namespace engine
