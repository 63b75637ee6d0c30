/*
 * Fits the text's own rectangle first and the frame second, since the frame's width may be read
 * back from that rectangle.
 */
#include "foundation/ui/UITextSizeFitter.h"

#include "engine/core/GameObject.h"

void UITextSizeFitter::Update() {
  engine::RectTransform* frame = SizeTransform.get();
  engine::Text* text = TargetText.get();
  if (!frame || !text) return;
  using Axis = engine::RectTransform::Axis;
  engine::RectTransform* textRect = text->GetComponent<engine::RectTransform>();
  if (ResetTextAnchors && textRect) {
    textRect->SetSizeWithCurrentAnchors(Axis::Horizontal, text->preferredWidth());
    textRect->SetSizeWithCurrentAnchors(Axis::Vertical, text->preferredHeight());
  }
  if (ResetHorizontal) {
    // For an overflowing text with a preferred size of 100 by 30 and a FrameSize of 20, the frame
    // becomes 120 by 50.
    const float width = text->horizontalOverflow == engine::HorizontalWrapMode::Overflow
                            ? text->preferredWidth()
                            : engine::RectTransform::WorldRectOf(*text->gameObject()).width;
    frame->SetSizeWithCurrentAnchors(Axis::Horizontal, width + FrameSize);
  }
  frame->SetSizeWithCurrentAnchors(Axis::Vertical, text->preferredHeight() + FrameSize);
}
