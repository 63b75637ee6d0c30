#pragma once

#include <string>
#include <utility>

// One attribute line of the equipment info views: its name and value, the
// rise or fall a preview shows beside it, and how the line is marked.
struct AttrDisplay {
  std::string Name;
  std::string Value;
  std::string IncreaseValue;
  std::string DecreaseValue;
  bool IsShowEffect = false;
  bool IsSelect = false;

  AttrDisplay() = default;
  AttrDisplay(std::string inName, std::string inValue) : Name(std::move(inName)), Value(std::move(inValue)) {}
};
