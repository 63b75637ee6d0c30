/*
 * Looks up material properties and builds materials from JSON. Load finds the resource, parses it
 * and passes the object to FromDescription, which reads the tables through ReadTable and stores
 * each value with the ordinary setters. Error text travels back through a string argument and
 * gains the property and table name on the way, so that Load can log one complete line.
 */
#include "engine/render/Material.h"

#include "engine/assets/FieldReader.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"

#include <fmt/format.h>

#include <array>

namespace engine {

namespace json = boost::json;

namespace {

// Each entry of a property table ("colors": { "_Color": [1, 1, 1] }) through
// `read`, which sets `error` and gives false for a value it cannot take.
template <typename Read>
bool ReadTable(const json::value& table, std::string_view key, std::string& error, Read&& read) {
  const json::object* entries = table.if_object();
  // The comma expression sets the error and then returns false.
  if (!entries) return error = fmt::format("\"{}\": expected an object", key), false;
  for (const auto& [property, value] : *entries) {
    std::string inner;
    if (!read(std::string_view(property), value, inner)) {
      error = fmt::format("\"{}\": \"{}\": {}", key, std::string_view(property), inner);
      // The first bad entry ends the table. Entries before it are already stored, which does no
      // harm because the caller drops the whole material.
      return false;
    }
  }
  return true;
}

}  // namespace

// An entry in one of the four maps is enough, so an offset without a texture counts, and so does a
// stored zero or null texture.
bool Material::HasProperty(std::string_view property) const {
  return colors_.find(property) != colors_.end() || floats_.find(property) != floats_.end() ||
         textures_.find(property) != textures_.end() || offsets_.find(property) != offsets_.end();
}

Color Material::GetColor(std::string_view property) const {
  auto it = colors_.find(property);
  return it == colors_.end() ? Color::clear() : it->second;
}

// A missing float and a stored 0 look the same here; HasProperty tells them apart.
float Material::GetFloat(std::string_view property) const {
  auto it = floats_.find(property);
  return it == floats_.end() ? 0.0f : it->second;
}

std::shared_ptr<Texture2D> Material::GetTexture(std::string_view property) const {
  auto it = textures_.find(property);
  return it == textures_.end() ? nullptr : it->second;
}

Vector2 Material::GetTextureOffset(std::string_view property) const {
  auto it = offsets_.find(property);
  return it == offsets_.end() ? Vector2::zero() : it->second;
}

std::shared_ptr<Material> Material::FromDescription(std::string name, const json::object& description,
                                                    std::string& error) {
  // Starts without a shader, so a description that has no "shader" key gives a material for which
  // HasMissingShader is true.
  auto material = std::make_shared<Material>(nullptr, std::move(name));
  // The name was moved into the material above, so it has to be read from there.
  ReadContext context{material->name + ".mat", {}};
  for (const auto& [key, value] : description) {
    bool ok = true;
    if (key == "shader") {
      std::string shader;
      ok = ReadValue(value, shader, context, error);
      // Only a value that cannot be read as a string fails the description; the result of Find is
      // stored unchecked.
      if (ok) material->set_shader(Shader::Find(shader));
      if (!ok) error = fmt::format("\"shader\": {}", error);
    } else if (key == "colors") {
      ok = ReadTable(value, key, error, [&](std::string_view property, const json::value& v, std::string& inner) {
        Color c;
        if (!ReadValue(v, c, context, inner)) return false;
        material->SetColor(property, c);
        return true;
      });
    } else if (key == "floats") {
      ok = ReadTable(value, key, error, [&](std::string_view property, const json::value& v, std::string& inner) {
        float f = 0.0f;
        if (!ReadValue(v, f, context, inner)) return false;
        material->SetFloat(property, f);
        return true;
      });
    } else if (key == "textures") {
      ok = ReadTable(value, key, error, [&](std::string_view property, const json::value& v, std::string& inner) {
        std::shared_ptr<Texture2D> texture;
        // The value is read into a local first, so a failed read stores nothing under the
        // property.
        if (!ReadValue(v, texture, context, inner)) return false;
        material->SetTexture(property, std::move(texture));
        return true;
      });
    } else if (key == "textureOffsets") {
      ok = ReadTable(value, key, error, [&](std::string_view property, const json::value& v, std::string& inner) {
        Vector2 offset;
        if (!ReadValue(v, offset, context, inner)) return false;
        material->SetTextureOffset(property, offset);
        return true;
      });
    } else {
      error = fmt::format("\"{}\": unknown key", std::string_view(key));
      ok = false;
    }
    // Stops at the first bad key and lets go of the half-filled material, so callers never see
    // one.
    if (!ok) return nullptr;
  }
  return material;
}

std::shared_ptr<Material> Material::Load(std::string_view resourcePath) {
  static constexpr std::array<std::string_view, 1> kExtension = {".mat"};
  // Asking first keeps an absent file quiet: null comes back without an error logged here.
  if (!Resources::Locate(resourcePath, kExtension)) return nullptr;
  auto description = Resources::LoadJsonObject(resourcePath, ".mat");
  if (!description) return nullptr;
  const std::string clean = Resources::Normalize(resourcePath).value_or(std::string(resourcePath));
  std::string error;
  // The name is the last part of the path: "Materials/Glow" gives "Glow". Without a slash rfind
  // returns npos, and adding 1 wraps to 0, which keeps the whole string.
  auto material = FromDescription(clean.substr(clean.rfind('/') + 1), *description, error);
  if (!material) Log::Errorf("[Material] {}.mat: {}", clean, error);
  return material;
}

}  // namespace engine
