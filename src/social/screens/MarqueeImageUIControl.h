#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "foundation/core/DateTime.h"

#include <boost/describe.hpp>

#include <memory>
#include <string_view>
#include <vector>


// The lobby banner: the next picture every ChangeTime seconds of the game
// clock, in the two holders in turn. Main thread only.
class MarqueeImageUIControl : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "MarqueeImageUIControl";

  std::vector<std::shared_ptr<engine::Texture>> TextureList;
  engine::Ref<engine::RawImage> MarqueeImage1;
  engine::Ref<engine::RawImage> MarqueeImage2;
  // The first picture is due at once.
  DateTime NextChangeTime = Now();
  float ChangeTime = 7.0f;
  bool Change1 = true;
  int NextIndex = 0;

  void Init() {}

 protected:
  void Update() override;

 private:
  static DateTime Now();
};
BOOST_DESCRIBE_STRUCT(MarqueeImageUIControl, (engine::Behaviour), (MarqueeImage1, MarqueeImage2, ChangeTime))
