/*
 * Runs the banner's text: Start writes the same long line of repeated warning words into both
 * texts, then launches two tasks side by side. One task shifts the lines every kStep seconds
 * without an end of its own; the other switches the object off after WaitHideTime, which stops the
 * shifting too. Start must fill the texts before the tasks begin, because the running text takes
 * its first contents from them.
 */
#include "battle/hud/BossWarningUIControl.h"

#include "engine/core/GameObject.h"
#include "foundation/core/TextSource.h"
#include "foundation/ui/CanvasControl.h"

#include <deque>

namespace {

// The text's characters, each as its UTF-8 bytes, so a line never splits one.
std::vector<std::string> Characters(const std::string& inText) {
  std::vector<std::string> characters;
  for (size_t i = 0; i < inText.size();) {
    const auto lead = static_cast<unsigned char>(inText[i]);
    // The high bits of the first byte give the length: 0xE8 >> 4 is 0xE, so three bytes. A stray
    // byte such as 0x80 counts as one, so the loop moves on whatever the input.
    size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 1;
    // A sequence cut off at the end of the text is taken as short as it is.
    if (i + length > inText.size()) length = inText.size() - i;
    characters.push_back(inText.substr(i, length));
    i += length;
  }
  return characters;
}

template <class Container>
std::string Join(const Container& inCharacters) {
  std::string text;
  for (const std::string& character : inCharacters) text += character;
  return text;
}

}  // namespace

void BossWarningUIControl::ShowPanel() {
  if (CanvasControl* canvas = CanvasControl::Instance())
    canvas->ShowPanelAsync<BossWarningUIControl>(std::string(Name), [](BossWarningUIControl*) {});
}

void BossWarningUIControl::Start() {
  const std::string piece = TextSource::Get("UI_WARNING") + " ";
  std::string line;
  for (int i = 0; i < 10; ++i) line += piece + piece;
  if (TopText) TopText->text = line;
  if (BottomText) BottomText->text = line;
  StartCoroutine(CoHide());
  StartCoroutine(CoRunText());
}

engine::Task BossWarningUIControl::CoHide() {
  co_yield engine::WaitForSeconds{WaitHideTime};
  gameObject()->SetActive(false);
}

engine::Task BossWarningUIControl::CoRunText() {
  const std::vector<std::string> piece = Characters(TextSource::Get("UI_WARNING") + " ");
  if (piece.empty()) co_return;
  std::deque<std::string> top;
  std::deque<std::string> bottom;
  if (TopText) for (std::string& c : Characters(TopText->text)) top.push_back(std::move(c));
  if (BottomText) for (std::string& c : Characters(BottomText->text)) bottom.push_back(std::move(c));
  size_t index = 0;
  while (true) {
    co_yield engine::WaitForSeconds{kStep};
    // Dropping one character and appending the next of the piece keeps the top line's length. With
    // the piece "AB ", "AB AB " becomes "B AB A".
    if (!top.empty()) top.pop_front();
    top.push_back(piece[index]);
    // The bottom line only grows: each step puts one more character in front.
    bottom.push_front(piece[piece.size() - 1 - index]);
    if (TopText) TopText->text = Join(top);
    if (BottomText) BottomText->text = Join(bottom);
    // Wraps after a whole piece, so both lines carry on the repeated pattern without a seam.
    index = (index + 1) % piece.size();
  }
}
