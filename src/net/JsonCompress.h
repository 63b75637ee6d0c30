#pragma once

#include <boost/describe.hpp>
#include <boost/mp11.hpp>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

// A text-level shortener for the JSON of records sent many times a second:
// each registered field name becomes a running number, and fields whose
// value is 0 (and that are not last in their object) are left out; the
// reader takes a missing field as 0. Nothing is registered in the client, so
// both operations return their input unchanged there.
//
// Main thread only.
class JsonCompress {
 public:
  // Registers every described data member of T (any access, bases
  // included); a field name already registered keeps its number.
  template <typename T>
  static void AddClass();

  static std::string Compress(std::string_view inData);
  // Zero fields left out by Compress are not restored.
  static std::string DeCompress(std::string_view inData);

  static void ResetForTests();

 private:
  static void AddField(std::string_view inName);

  // Field pattern ("\"Name\":") to number pattern ("\"7\":"), in the order added.
  static std::vector<std::pair<std::string, std::string>> s_Map;
  static int s_Number;
};

template <typename T>
void JsonCompress::AddClass() {
  namespace bd = boost::describe;
  boost::mp11::mp_for_each<bd::describe_members<T, bd::mod_any_access | bd::mod_inherited>>(
      [](auto member) { AddField(member.name); });
}
