#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"

#include <boost/describe.hpp>

#include <string_view>

// A digit pad writing into a text. Input is taken while the text is shorter
// than Count characters (a longer input may then pass the limit); the text
// is emptied each time the pad is enabled.
class CalculatorControl : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "CalculatorControl";

  engine::Ref<engine::Text> Output;
  int Count = 5;

  // The digit buttons' handler, with their digit.
  void OnNumber(std::string_view inData);
  // Takes away the last character.
  void OnBackspace();

 protected:
  void OnEnable() override;
};
BOOST_DESCRIBE_STRUCT(CalculatorControl, (engine::Behaviour), (Output, Count))
