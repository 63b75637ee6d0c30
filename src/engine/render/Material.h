#pragma once

#include "engine/assets/AssetCache.h"
#include "engine/core/Math.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"

#include <boost/json.hpp>

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

// A shader with values for its named properties ("_Color", "_TintColor",
// "_MainTex", ...). Copies are independent materials.
//
// In the resource folder a material is a JSON description "<path>.mat":
//
//   { "shader": "Particles/Additive",
//     "colors": { "_TintColor": [1, 0.5, 0.2, 0.5] },
//     "floats": { "_Flash": 1 },
//     "textures": { "_MainTex": "Textures/Fx/Spark" },
//     "textureOffsets": { "_MainTex": [0, 0.5] } }
//
// Every key is optional; textures are pictures named by resource path. An
// unknown key, a value of the wrong kind or a missing texture makes the
// description unusable.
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
  // Where the texture of that property starts, in texture coordinates; zero
  // for a property without one.
  void SetTextureOffset(std::string_view property, Vector2 offset) { offsets_[std::string(property)] = offset; }
  Vector2 GetTextureOffset(std::string_view property) const;

  // The usual properties by their usual names: "_Color" and "_MainTex".
  Color color() const { return GetColor("_Color"); }
  void set_color(Color value) { SetColor("_Color", value); }
  std::shared_ptr<Texture2D> mainTexture() const { return GetTexture("_MainTex"); }
  void set_mainTexture(std::shared_ptr<Texture2D> value) { SetTexture("_MainTex", std::move(value)); }
  Vector2 mainTextureOffset() const { return GetTextureOffset("_MainTex"); }
  void set_mainTextureOffset(Vector2 value) { SetTextureOffset("_MainTex", value); }

  // Null (with `error` set) when the description is wrong.
  static std::shared_ptr<Material> FromDescription(std::string name, const boost::json::object& description,
                                                   std::string& error);
  // The material "<path>.mat" of the resource folder, or null (logged when
  // the file is there but wrong).
  static std::shared_ptr<Material> Load(std::string_view resourcePath);

 private:
  std::shared_ptr<Shader> shader_;
  std::map<std::string, Color, std::less<>> colors_;
  std::map<std::string, float, std::less<>> floats_;
  std::map<std::string, std::shared_ptr<Texture2D>, std::less<>> textures_;
  std::map<std::string, Vector2, std::less<>> offsets_;
};

// Template fields name materials by path: "Materials/Glow" is
// "Materials/Glow.mat". A field that names one shares it with every other
// field that does; renderers copy it when asked for their own.
template <>
struct AssetLoader<Material> {
  static constexpr std::string_view kKind = "material";
  static std::shared_ptr<Material> Load(std::string_view path) { return Material::Load(path); }
};

}  // namespace engine
