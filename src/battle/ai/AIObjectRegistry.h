#pragma once

#include "battle/ai/FSMAction.h"
#include "battle/ai/FSMCondition.h"
#include "engine/assets/FieldReader.h"

#include <boost/json.hpp>
#include <fmt/format.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

// The closed list of action and condition classes a graph file may name.
// Each class is registered by its name with a reader of its described
// fields; nothing else in a file is ever looked up by name.
//
// Main thread only.
class AIObjectRegistry {
 public:
  template <class T>
  using Reader = std::function<std::unique_ptr<T>(const boost::json::object& inFields, std::string& outError)>;

  static const Reader<FSMAction>* FindAction(std::string_view inType);
  static const Reader<FSMCondition>* FindCondition(std::string_view inType);

  template <class T>
  static void RegisterAction(std::string_view inType) {
    Actions()[std::string(inType)] = MakeReader<FSMAction, T>();
  }
  template <class T>
  static void RegisterCondition(std::string_view inType) {
    Conditions()[std::string(inType)] = MakeReader<FSMCondition, T>();
  }

  // The classes of the battle AI; idempotent.
  static void RegisterTypes();

  // Reads the fields onto the record; the error starts with the field name.
  template <class T>
  static bool ReadFields(const boost::json::object& inFields, T& ioRecord, std::string& outError) {
    engine::ReadContext context;
    for (const boost::json::key_value_pair& member : inFields) {
      const std::string_view key(member.key());
      bool found = false;
      bool ok = true;
      engine::ForEachField(ioRecord, [&](std::string_view name, auto& field) {
        if (found || name != key) return;
        found = true;
        std::string inner;
        // Enumerations by member name only, so a reordered enumeration
        // cannot silently change a graph.
        if constexpr (std::is_enum_v<std::remove_cvref_t<decltype(field)>>) {
          if (!member.value().is_string()) {
            ok = false;
            outError = fmt::format("{}: expected a member name", name);
            return;
          }
        }
        if (!engine::ReadValue(member.value(), field, context, inner)) {
          ok = false;
          outError = fmt::format("{}: {}", name, inner);
        }
      });
      if (!found) {
        outError = fmt::format("{}: no such field", key);
        return false;
      }
      if (!ok) return false;
    }
    return true;
  }

 private:
  template <class Base, class T>
  static Reader<Base> MakeReader() {
    return [](const boost::json::object& inFields, std::string& outError) -> std::unique_ptr<Base> {
      auto object = std::make_unique<T>();
      if (!ReadFields(inFields, *object, outError)) return nullptr;
      return object;
    };
  }
  static std::map<std::string, Reader<FSMAction>, std::less<>>& Actions();
  static std::map<std::string, Reader<FSMCondition>, std::less<>>& Conditions();
};
