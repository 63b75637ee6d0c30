#pragma once

#include "engine/core/Component.h"

#include <boost/describe.hpp>

#include <memory>
#include <string>
#include <string_view>

namespace engine {

// The image effects a camera applies after drawing, headless: what they
// would do is their state.
struct PostProcessingProfile {
  struct Bloom {
    bool enabled = false;
    float intensity = 0.5f;
    float threshold = 1.1f;
    float softKnee = 0.5f;
    float radius = 4.0f;
    bool antiFlicker = false;
    std::string lensDirtTexture;
    float lensDirtIntensity = 3.0f;
    friend bool operator==(const Bloom&, const Bloom&) = default;
  };
  struct ColorGrading {
    bool enabled = false;
    friend bool operator==(const ColorGrading&, const ColorGrading&) = default;
  };
  struct ChromaticAberration {
    bool enabled = false;
    float intensity = 0.1f;
    std::string spectralTexture;
    friend bool operator==(const ChromaticAberration&, const ChromaticAberration&) = default;
  };

  Bloom bloom;
  ColorGrading colorGrading;
  ChromaticAberration chromaticAberration;
  friend bool operator==(const PostProcessingProfile&, const PostProcessingProfile&) = default;
};

// Sits beside a camera and applies its profile. The profile is shared: every
// camera given the same profile asset sees a change made to it.
class PostProcessingBehaviour : public Behaviour {
 public:
  static constexpr std::string_view kTypeName = "PostProcessingBehaviour";

  std::shared_ptr<PostProcessingProfile> profile;
};
BOOST_DESCRIBE_STRUCT(PostProcessingBehaviour, (Behaviour), ())

}  // namespace engine
