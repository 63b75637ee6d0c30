#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace engine {

// A font asset. Headless, a font is its name: nothing is rasterised.
class Font {
 public:
  explicit Font(std::string name) : name_(std::move(name)) {}
  const std::string& name() const { return name_; }

  // The font file "<path>.ttf" or ".otf" of the resource folder, or null.
  static std::shared_ptr<Font> Load(std::string_view resourcePath);

 private:
  std::string name_;
};

}  // namespace engine
