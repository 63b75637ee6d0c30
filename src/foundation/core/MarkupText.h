#pragma once

#include <string>
#include <string_view>

// Text that comes from other players or the server (names, error texts) is
// drawn as written: a label that reads colour and size markup must not take
// a "<color=...>" in a friend's name as a tag. A zero-width space after each
// opening bracket keeps the text looking the same while no tag can start.
class MarkupText {
 public:
  static std::string Plain(std::string_view inText);
};
