/*
 * Turns a key into an EFunctionType by walking the members Boost.Describe lists for the enum, so a
 * member left out of that list is never found.
 */
#include "battle/model/EFunctionType.h"

#include <boost/describe/enumerators.hpp>
#include <boost/mp11/algorithm.hpp>

#include <cctype>

namespace {

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  // The cast is needed because tolower is undefined for a negative char.
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

}  // namespace

std::optional<EFunctionType> ParseFunctionType(std::string_view inKey) {
  std::optional<EFunctionType> found;
  boost::mp11::mp_for_each<boost::describe::describe_enumerators<EFunctionType>>([&](auto member) {
    if (!found && SameIgnoringCase(inKey, member.name)) found = member.value;
  });
  return found;
}
