/*
 * Turns a parsed JSON template into a tree of asset objects, or into one error text. BuildTree
 * starts a template with its own ReadContext; BuildObject creates an object, applies its values,
 * adds its components and recurses into its children. A child with "template" goes to
 * BuildReference, which loads that file and calls BuildTree again one level deeper. References
 * between objects are collected in the context and resolved once the tree stands. On failure the
 * partly built objects are destroyed, and each enclosing reference adds its place to the message.
 */
#include "engine/assets/TemplateReader.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Resources.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/RectTransform.h"

#include <fmt/format.h>

namespace engine {

namespace json = boost::json;

namespace {

// The outermost template has depth 0 and a reference at depth 16 is refused, so up to 16 templates
// can nest below it. A file that refers to itself ends here too.
constexpr int kMaxNesting = 16;

// Applies the keys an object and a reference share. On failure the keys before the bad one have
// already taken effect, so the caller has to destroy the object. A bad "position" on child B of A
// is reported as object "A/B": "position": followed by the reader's reason.
bool ApplyObjectValues(GameObject& go, const json::object& d, const std::string& place, bool isReference,
                       ReadContext& context, std::string& error) {
  for (const auto& [key, value] : d) {
    std::string inner;
    bool ok = true;
    if (key == "name") {
      std::string name;
      ok = ReadValue(value, name, context, inner);
      if (ok) go.set_name(std::move(name));
    } else if (key == "active") {
      bool active = true;
      ok = ReadValue(value, active, context, inner);
      if (ok) go.SetActive(active);
    } else if (key == "layer") {
      int layer = 0;
      ok = ReadValue(value, layer, context, inner);
      if (ok) go.set_layer(layer);
    } else if (key == "tag") {
      std::string tag;
      ok = ReadValue(value, tag, context, inner);
      if (ok) go.set_tag(std::move(tag));
    } else if (key == "position") {
      Vector3 p;
      ok = ReadValue(value, p, context, inner);
      if (ok) go.transform()->SetLocalPosition(p);
    } else if (key == "rotation") {
      Quaternion q;
      ok = ReadValue(value, q, context, inner);
      if (ok) go.transform()->SetLocalRotation(q);
    } else if (key == "scale") {
      Vector3 s;
      ok = ReadValue(value, s, context, inner);
      if (ok) go.transform()->SetLocalScale(s);
    } else if (key == "template" && isReference) {
      continue;
    } else if ((key == "components" || key == "children") && !isReference) {
      continue;  // the caller reads these
    } else {
      // On a reference this also covers "components" and "children": its contents come from the
      // named template and cannot be changed at the place of use.
      inner = "unknown key";
      ok = false;
    }
    if (!ok) {
      error = fmt::format("object \"{}\": \"{}\": {}", place, std::string_view(key), inner);
      return false;
    }
  }
  return true;
}

bool ReadComponents(GameObject& go, const json::value& list, const std::string& place, ReadContext& context,
                    std::string& error) {
  const json::array* array = list.if_array();
  if (!array) {
    error = fmt::format("object \"{}\": \"components\": expected an array", place);
    return false;
  }
  for (const json::value& entry : *array) {
    const json::object* c = entry.if_object();
    const json::value* type = c ? c->if_contains("type") : nullptr;
    if (!type || !type->is_string()) {
      error = fmt::format("object \"{}\": a component without a \"type\"", place);
      return false;
    }
    const std::string typeName(type->get_string());
    for (const auto& [key, value] : *c) {
      if (key != "type" && key != "fields") {
        error = fmt::format("object \"{}\": component {}: unknown key \"{}\"", place, typeName, std::string_view(key));
        return false;
      }
    }
    const ComponentRegistry::Entry* registered = ComponentRegistry::Find(typeName);
    if (!registered) {
      error = fmt::format("object \"{}\": unknown component type \"{}\"", place, typeName);
      return false;
    }
    // The component is added before its fields are read, because read fills an existing one. If
    // that fails it stays on the object, which BuildObject then destroys.
    Component* component = registered->add(go);
    if (const json::value* fields = c->if_contains("fields")) {
      const json::object* f = fields->if_object();
      std::string inner = "\"fields\": expected an object";
      if (!f || !registered->read(*component, *f, context, inner)) {
        error = fmt::format("object \"{}\": component {}: {}", place, typeName, inner);
        return false;
      }
    }
  }
  return true;
}

GameObject* BuildTree(const json::object& d, const std::string& source, int depth, std::string& error);

GameObject* BuildReference(const json::object& d, ReadContext& context, const std::string& place, int depth,
                           std::string& error) {
  const json::value& ref = d.at("template");
  if (!ref.is_string()) {
    error = fmt::format("object \"{}\": \"template\": expected a resource path", place);
    return nullptr;
  }
  const std::string path(ref.get_string());
  if (depth >= kMaxNesting) {
    error = fmt::format("object \"{}\": templates nested too deep at \"{}\" (a cycle?)", place, path);
    return nullptr;
  }
  auto nested = Resources::LoadJsonObject(path, ".prefab");
  if (!nested) {
    error = fmt::format("object \"{}\": template \"{}\" not found or unreadable", place, path);
    return nullptr;
  }
  std::string inner;
  // The nested template has its own context, so its paths start at its own root and are resolved
  // before the outer name is applied; renaming the root cannot break them.
  GameObject* go = BuildTree(*nested, path + ".prefab", depth + 1, inner);
  if (!go) {
    error = fmt::format("object \"{}\": in {}: {}", place, path + ".prefab", inner);
    return nullptr;
  }
  if (!ApplyObjectValues(*go, d, place, true, context, error)) {
    Runtime::Get().Destroy(go);
    return nullptr;
  }
  // A UI element is laid out, and takes taps, where its anchored position
  // puts it: a nested screen template placed by its position is placed
  // there on the screen too.
  if (d.contains("position"))
    if (auto* rect = go->GetComponent<RectTransform>()) rect->SetAnchoredPosition3D(go->transform()->localPosition());
  return go;
}

// One object of a template and its children; `context` is the template's.
GameObject* BuildObject(const json::object& d, ReadContext& context, const std::string& place, int depth,
                        std::string& error) {
  // A reference needs no "name" of its own; without one the object keeps the name from the nested
  // template.
  if (d.contains("template")) return BuildReference(d, context, place, depth, error);

  const json::value* name = d.if_contains("name");
  if (!name || !name->is_string()) {
    error = fmt::format("object \"{}\": \"name\" missing", place);
    return nullptr;
  }
  // place is empty just for a template's root, whose name then starts the path. Children get
  // "A/B", or "A/0" when the first child has no usable name.
  const std::string ownPlace = place.empty() ? std::string(name->get_string()) : place;
  GameObject* go = GameObject::CreateAsset(std::string(name->get_string()));
  bool ok = ApplyObjectValues(*go, d, ownPlace, false, context, error);
  if (ok) {
    if (const json::value* components = d.if_contains("components"))
      ok = ReadComponents(*go, *components, ownPlace, context, error);
  }
  if (ok) {
    if (const json::value* children = d.if_contains("children")) {
      const json::array* array = children->if_array();
      if (!array) {
        error = fmt::format("object \"{}\": \"children\": expected an array", ownPlace);
        ok = false;
      }
      for (std::size_t i = 0; ok && array && i < array->size(); ++i) {
        const json::object* child = (*array)[i].if_object();
        if (!child) {
          error = fmt::format("object \"{}\": child {} is not an object", ownPlace, i);
          ok = false;
          break;
        }
        const json::value* childName = child->if_contains("name");
        const std::string childPlace =
            ownPlace + "/" +
            (childName && childName->is_string() ? std::string(childName->get_string()) : std::to_string(i));
        // depth stays the same for children, as it counts nested templates and not levels of the
        // tree.
        GameObject* c = BuildObject(*child, context, childPlace, depth, error);
        if (!c) {
          ok = false;
          break;
        }
        // Attached once complete; a child that failed has already been destroyed by its own call.
        // With false the position read from the JSON is kept as local to the parent.
        c->transform()->SetParent(go->transform(), false);
      }
    }
  }
  if (!ok) {
    Runtime::Get().Destroy(go);
    return nullptr;
  }
  return go;
}

// A whole template: references inside it are paths below its own root.
GameObject* BuildTree(const json::object& d, const std::string& source, int depth, std::string& error) {
  ReadContext context{source, {}};
  GameObject* go = BuildObject(d, context, "", depth, error);
  if (!go) return nullptr;
  // Component fields are read before children exist, so a path such as "Fill/Text" can be followed
  // only now, from the finished root.
  for (auto& resolve : context.pendingRefs) {
    std::string inner;
    if (!resolve(*go, inner)) {
      error = fmt::format("object \"{}\": {}", go->name(), inner);
      Runtime::Get().Destroy(go);
      return nullptr;
    }
  }
  return go;
}

}  // namespace

// error is written on failure alone, with the source in front, as in UI/Bad.prefab: object "A/B":
// unknown component type "Sprite".
GameObject* ReadTemplate(const json::object& description, const std::string& source, std::string& error) {
  std::string inner;
  GameObject* go = BuildTree(description, source, 0, inner);
  if (!go) error = fmt::format("{}: {}", source, inner);
  return go;
}

}  // namespace engine
