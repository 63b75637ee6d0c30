#pragma once

#include "engine/core/Component.h"

#include <boost/describe.hpp>

#include <string_view>

// Gives every text under its object that has no font, hidden ones too, the
// shared UI font when it first runs: templates never carry fonts.
class FontReplaceControl : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "FontReplaceControl";

 protected:
  void Start() override;
};
BOOST_DESCRIBE_STRUCT(FontReplaceControl, (engine::Behaviour), ())
