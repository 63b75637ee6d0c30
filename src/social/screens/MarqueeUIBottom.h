#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"

#include <boost/describe.hpp>

#include <string>
#include <string_view>
#include <vector>


// The lobby's bottom marquee: the newest chat line, placed where the
// template stands; the lobby clears it before each line and animates it.
// Main thread only.
class MarqueeUIBottom : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "MarqueeUIBottom";

  engine::Ref<engine::Text> MarqueeMessage;
  std::vector<engine::Ref<engine::Text>> MarqueeMessages;

  // "\r\n" pairs are removed; a lone "\n" stays.
  void AddMarqueeMessage(const std::string& inMessage, bool isInsertFirst);
  void ClearMessage();

 protected:
  void Start() override;
};
BOOST_DESCRIBE_STRUCT(MarqueeUIBottom, (engine::Behaviour), (MarqueeMessage))
