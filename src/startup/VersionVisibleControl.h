#pragma once

#include "engine/core/Component.h"
#include "engine/runtime/Task.h"

#include <boost/describe.hpp>

#include <string>
#include <string_view>

// Hides its scene object when its feature switch is off for the signed-in
// account. Each time the object is enabled it waits, frame by frame, for an
// account copy and then tests VersionCheck once; an empty VersionCheck
// passes. Once hidden, the object is not shown again by this component.
class VersionVisibleControl : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "VersionVisibleControl";

  // The switch id that must be on; set on the template.
  std::string VersionCheck;

  // Lets templates name the component.
  static void Register();

 protected:
  void OnEnable() override;

 private:
  engine::Task CoCheck();
};
BOOST_DESCRIBE_STRUCT(VersionVisibleControl, (engine::Behaviour), (VersionCheck))
