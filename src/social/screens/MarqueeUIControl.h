#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"

#include <boost/describe.hpp>

#include <string>
#include <string_view>
#include <vector>


// The lobby's scrolling top marquee: lines enter at the right and move left
// in one row, 50 units apart, each frame (not time-scaled). It keeps the
// last 7 lines; the lobby decides from the first one's place when to add
// more. Main thread only.
class MarqueeUIControl : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "MarqueeUIControl";
  static constexpr std::size_t kMaxLines = 7;
  static constexpr float kStartX = 300.0f;
  static constexpr float kStartY = 19.3f;
  static constexpr float kGap = 50.0f;

  // The line template, hidden at start.
  engine::Ref<engine::Text> MarqueeMessage;
  // Oldest first.
  std::vector<engine::Ref<engine::Text>> MarqueeMessages;
  float Speed = 0.6f;

  // A new line at the end of the row, line breaks removed. A line the
  // lobby marks to go first still waits its turn: the row never reorders.
  void AddMarqueeMessage(const std::string& inMessage, bool isInsertFirst);
  void ClearMessage();

 protected:
  void Start() override;
  void Update() override;
};
BOOST_DESCRIBE_STRUCT(MarqueeUIControl, (engine::Behaviour), (MarqueeMessage, Speed))
