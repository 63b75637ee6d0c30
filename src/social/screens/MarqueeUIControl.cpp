// The top marquee and its bottom sibling, which share how a line is made.
#include "social/screens/MarqueeUIBottom.h"
#include "social/screens/MarqueeUIControl.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <string>

namespace {

// Searches again from the place of the last cut, so "a\nb" without "\n" becomes "ab". inPart must
// not be empty: it would match at the same place forever.
std::string Without(std::string inText, std::string_view inPart) {
  for (std::size_t at = inText.find(inPart); at != std::string::npos; at = inText.find(inPart, at))
    inText.erase(at, inPart.size());
  return inText;
}

// A shown copy of the template with the text, under the template's parent.
engine::Text* Clone(engine::Text& inTemplate, const std::string& inText) {
  engine::GameObject* go = engine::Instantiate(*inTemplate.gameObject(), inTemplate.transform()->parent(), false);
  engine::Text* line = go->GetComponent<engine::Text>();
  if (line) line->text = inText;
  // Start hides the template, so a copy of it has to be switched on to be seen.
  go->SetActive(true);
  return line;
}

void DestroyAll(std::vector<engine::Ref<engine::Text>>& ioLines) {
  for (engine::Ref<engine::Text>& line : ioLines)
    if (line) engine::Destroy(line->gameObject());
  ioLines.clear();
}

}  // namespace

void MarqueeUIControl::Start() {
  if (MarqueeMessage) MarqueeMessage->gameObject()->SetActive(false);
}

void MarqueeUIControl::AddMarqueeMessage(const std::string& inMessage, bool) {
  if (!MarqueeMessage) return;
  engine::Text* line = Clone(*MarqueeMessage, Without(inMessage, "\n"));
  if (!line) return;
  // This place lasts only for a line that heads the row; Update moves any other behind the line
  // before it.
  if (auto* rect = line->gameObject()->GetComponent<engine::RectTransform>())
    rect->SetAnchoredPosition3D({kStartX, kStartY, 0.0f});
  else
    line->transform()->SetLocalPosition({kStartX, kStartY, 0.0f});
  // Makes room before the append, so the row never holds more than kMaxLines: an eighth line
  // destroys the first.
  if (MarqueeMessages.size() >= kMaxLines) {
    if (MarqueeMessages.front()) engine::Destroy(MarqueeMessages.front()->gameObject());
    MarqueeMessages.erase(MarqueeMessages.begin());
  }
  MarqueeMessages.emplace_back(line);
}

void MarqueeUIControl::ClearMessage() { DestroyAll(MarqueeMessages); }

void MarqueeUIControl::Update() {
  // A line destroyed elsewhere leaves an empty reference. These go first, because the code below
  // uses each line without a check.
  std::erase_if(MarqueeMessages, [](const engine::Ref<engine::Text>& line) { return !line; });
  if (MarqueeMessages.empty()) return;
  auto* first = MarqueeMessages.front()->gameObject()->GetComponent<engine::RectTransform>();
  if (!first) return;
  engine::Vector3 at = first->anchoredPosition3D();
  at.x -= Speed;
  first->SetAnchoredPosition3D(at);
  engine::RectTransform* before = first;
  // Only the first line moves by Speed; each later one is placed from its predecessor. With the
  // first at x 300 and 120 wide, the second stands at 300 + 120 + 50 = 470. A line without a
  // RectTransform is passed over and leaves no space.
  for (std::size_t i = 1; i < MarqueeMessages.size(); ++i) {
    auto* rect = MarqueeMessages[i]->gameObject()->GetComponent<engine::RectTransform>();
    if (!rect) continue;
    const engine::Vector3 prev = before->anchoredPosition3D();
    rect->SetAnchoredPosition3D({prev.x + before->rect().width + kGap, prev.y, rect->anchoredPosition3D().z});
    before = rect;
  }
}

void MarqueeUIBottom::Start() {
  if (MarqueeMessage) MarqueeMessage->gameObject()->SetActive(false);
}

void MarqueeUIBottom::AddMarqueeMessage(const std::string& inMessage, bool) {
  if (!MarqueeMessage) return;
  engine::Text* line = Clone(*MarqueeMessage, Without(inMessage, "\r\n"));
  if (!line) return;
  // Takes the template's world position, so lines added without a ClearMessage between them lie on
  // top of each other.
  line->transform()->SetPosition(MarqueeMessage->transform()->position());
  MarqueeMessages.emplace_back(line);
}

void MarqueeUIBottom::ClearMessage() { DestroyAll(MarqueeMessages); }

