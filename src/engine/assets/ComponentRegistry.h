#pragma once

#include "engine/assets/FieldReader.h"
#include "engine/core/GameObject.h"

#include <map>
#include <string>
#include <string_view>

namespace engine {

// The component types that templates may name, by name. Each area registers
// its own types at start-up; the fields a template may set are the type's
// described public fields.
class ComponentRegistry {
 public:
  struct Entry {
    std::string name;
    Component* (*add)(GameObject&);
    bool (*read)(Component&, const boost::json::object& fields, ReadContext&, std::string& error);
  };

  // Under T::kTypeName when the type has one, else under `name`.
  template <typename T>
  static void Register(std::string_view name = {}) {
    std::string key(name);
    if constexpr (requires { T::kTypeName; })
      if (key.empty()) key = std::string(T::kTypeName);
    Entries()[key] = Entry{
        key,
        [](GameObject& go) -> Component* { return go.AddComponent<T>(); },
        [](Component& c, const boost::json::object& fields, ReadContext& context, std::string& error) {
          return ReadFields(fields, static_cast<T&>(c), context, error);
        },
    };
  }

  static const Entry* Find(std::string_view name) {
    auto it = Entries().find(name);
    return it == Entries().end() ? nullptr : &it->second;
  }

 private:
  static std::map<std::string, Entry, std::less<>>& Entries() {
    static std::map<std::string, Entry, std::less<>> entries;
    return entries;
  }
};

}  // namespace engine
