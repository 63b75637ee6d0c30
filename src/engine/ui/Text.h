#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"

#include <boost/describe.hpp>

#include <memory>
#include <string>
#include <string_view>

namespace engine {

// Where a text sits in its rectangle.
enum class TextAnchor {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight
};
BOOST_DESCRIBE_ENUM(TextAnchor, UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft,
                    LowerCenter, LowerRight)

// Whether a line longer than the text's rectangle breaks onto the next one.
enum class HorizontalWrapMode { Wrap, Overflow };
BOOST_DESCRIBE_ENUM(HorizontalWrapMode, Wrap, Overflow)

// A UI text label. The text may carry colour markup ("<color=#FF0000>Lv</color>");
// headless, it is kept as written.
//
// Templates set the text, size and colour; the font is never part of a
// template, so a text fresh from content has none until the game gives it
// the shared UI font.
class Text : public Graphic {
 public:
  static constexpr std::string_view kTypeName = "Text";

  Text() { color = Color{50.0f / 255.0f, 50.0f / 255.0f, 50.0f / 255.0f, 1.0f}; }

  std::string text;
  int fontSize = 14;
  // color and raycastTarget come from Graphic.
  std::shared_ptr<Font> font;
  TextAnchor alignment = TextAnchor::UpperLeft;
  HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;

  // The size the text asks for, by a fixed metric instead of a font's: a
  // character is half the font size wide (a whole one from U+1100 on, where
  // the wide scripts start), a line is the font size high, and markup tags
  // take no room. The width is that of the longest line; the height counts
  // the lines, after breaking at the rectangle's width when the text wraps.
  // An empty text asks for nothing.
  float preferredWidth() const;
  float preferredHeight() const;
};

BOOST_DESCRIBE_STRUCT(Text, (Graphic), (text, fontSize, alignment, horizontalOverflow))

}  // namespace engine
