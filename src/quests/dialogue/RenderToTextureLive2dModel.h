#pragma once

#include "engine/core/Component.h"
#include "engine/ui/Image.h"

#include <boost/describe.hpp>

#include <string>
#include <string_view>
#include <vector>

// The animated 2D role model as the story dialogue sees it: it draws into an
// output image and plays body and face motions. This headless form records
// what it is asked, which is all the dialogue relies on.
class RenderToTextureLive2dModel : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "RenderToTextureLive2dModel";

  struct Motion {
    std::string LeadIn;
    std::string Main;
    bool IsFace = false;
  };

  engine::Ref<engine::RawImage> image;
  bool IsLoadWeapon = true;
  bool IsTextureReleased = false;
  std::vector<Motion> Motions;

  // Plays the lead-in (empty: none), then the motion, on the face or the body.
  void SetMotion(const std::string& inLeadIn, const std::string& inMotion, bool IsFace) {
    Motions.push_back({inLeadIn, inMotion, IsFace});
  }
  void ReleaseTexture() { IsTextureReleased = true; }
};
BOOST_DESCRIBE_STRUCT(RenderToTextureLive2dModel, (engine::Behaviour), (IsLoadWeapon))
