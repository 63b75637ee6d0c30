/*
 * Measures a label with a fixed metric, with no font involved. Lines decodes the UTF-8 text, skips
 * the markup and returns one list of advances per line. Both size methods work from that list: the
 * width takes the largest sum, the height counts the lines and the breaks inside them. Nothing is
 * cached, so each call decodes the text again.
 */
#include "engine/ui/Text.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

#include <boost/nowide/utf/convert.hpp>

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

namespace engine {

namespace {

// The markup the text components read; anything else in angle brackets is
// text.
bool IsTag(std::u32string_view rest, std::size_t& length) {
  static constexpr std::array<std::u32string_view, 8> kTags = {U"<color=", U"</color>", U"<b>", U"</b>",
                                                                U"<i>",     U"</i>",     U"<size=", U"</size>"};
  for (std::u32string_view tag : kTags) {
    // Tags that carry a value match by prefix alone, so the value is not checked and "<color=>"
    // takes no room either.
    if (rest.substr(0, tag.size()) != tag) continue;
    const std::size_t close = rest.find(U'>');
    if (close == std::u32string_view::npos) return false;
    length = close + 1;
    return true;
  }
  return false;
}

// The advance of each visible character, line by line.
std::vector<std::vector<float>> Lines(const std::string& text, int fontSize) {
  const std::u32string chars = boost::nowide::utf::convert_string<char32_t>(text.data(), text.data() + text.size());
  // One line exists from the start, so a newline at the end of the text adds an empty line that
  // still counts in the height.
  std::vector<std::vector<float>> lines(1);
  const float narrow = fontSize * 0.5f, wide = static_cast<float>(fontSize);
  for (std::size_t i = 0; i < chars.size();) {
    std::size_t tag = 0;
    if (chars[i] == U'<' && IsTag(std::u32string_view(chars).substr(i), tag)) {
      i += tag;
      continue;
    }
    if (chars[i] == U'\n')
      lines.emplace_back();
    else
      lines.back().push_back(chars[i] < 0x1100 ? narrow : wide);
    ++i;
  }
  return lines;
}

}  // namespace

float Text::preferredWidth() const {
  if (text.empty()) return 0;
  float widest = 0;
  for (const auto& line : Lines(text, fontSize)) {
    float width = 0;
    for (float advance : line) width += advance;
    widest = std::max(widest, width);
  }
  return widest;
}

float Text::preferredHeight() const {
  if (text.empty()) return 0;
  // A limit of 0 turns breaking off.
  const float limit = horizontalOverflow == HorizontalWrapMode::Wrap && gameObject()
                          ? RectTransform::WorldRectOf(*gameObject()).width
                          : 0.0f;
  int count = 0;
  for (const auto& line : Lines(text, fontSize)) {
    ++count;
    float width = 0;
    for (float advance : line) {
      // A character that does not fit starts a new line, unless it is the
      // first of its line.
      if (limit > 0 && width > 0 && width + advance > limit) {
        // At font size 20 and limit 50, "abcdefgh" fits five advances of 10; the sixth opens a
        // second line, so the height is 40.
        ++count;
        width = 0;
      }
      width += advance;
    }
  }
  return static_cast<float>(count * fontSize);
}

}  // namespace engine
