#pragma once

#include <string>

// A text file of the content (design tables, link tables, language texts),
// named by its file name without extension.
struct TextAsset {
  std::string name;
  std::string text;
};
