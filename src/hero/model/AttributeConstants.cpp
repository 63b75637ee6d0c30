#include "hero/model/AttributeConstants.h"

#include <utility>

namespace {

AttributeConstants::Lookup& Current() {
  static AttributeConstants::Lookup lookup;
  return lookup;
}

}  // namespace

void AttributeConstants::Install(Lookup lookup) { Current() = std::move(lookup); }

float AttributeConstants::Get(std::string_view key) {
  const Lookup& lookup = Current();
  return lookup ? lookup(key) : 0.0f;
}
