#pragma once

// Templates are JSON descriptions of an object tree:
//
//   {
//     "name": "Panel", "active": true, "layer": 5, "tag": "Untagged",
//     "position": [0, 0, 0], "rotation": [0, 0, 0], "scale": [1, 1, 1],
//     "components": [ { "type": "Image", "fields": { "color": [1, 1, 1, 1] } } ],
//     "children": [ { ... }, { "template": "UI/Common/CloseButton", "name": "Close" } ]
//   }
//
// Every key is optional but "name"; an unknown key is an error. "rotation" is
// Euler angles in degrees (or a quaternion x, y, z, w). A child may stand for
// another template by "template", optionally with its own "name", "active" and
// transform values laid over it. A component's "type" is a registered
// component name; its "fields" set the type's described fields, and a field
// that refers to an object takes the object's path below the template root.
// Fields may also name clips, materials and other templates by resource path
// (see FieldReader.h).

#include "engine/assets/FieldReader.h"
#include "engine/core/GameObject.h"

#include <boost/json.hpp>

#include <string>

namespace engine {

// Builds an asset tree from a template description. On error, nothing is kept
// (the partial tree is destroyed) and `error` names the source and the place.
GameObject* ReadTemplate(const boost::json::object& description, const std::string& source, std::string& error);

}  // namespace engine
