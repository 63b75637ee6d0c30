#pragma once

#include <string>

namespace engine {
class GameObject;
class Image;
}
class RoleData;
struct LevelEventStaticData;

// What the training views share: the account level row, the element icon,
// the effect under the showroom hero, and the hub's redraw after an upgrade.
namespace TrainingViews {

// The signed-in account's level row, or null.
const LevelEventStaticData* AccountLevel();
// The character's element icon into the image (nothing for none).
void SetElementIcon(const RoleData& inRole, engine::Image* inImage);
// Plays the effect template at the showroom's hero holder, when both exist.
void PlayShowroomEffect(const std::string& inPath);
// The hub redraws its hero dot and the hero's numbers.
void RefreshHub();
// The owned count of the first stack of the item, 0 without one.
int OwnedCount(const std::string& inItemID);

}  // namespace TrainingViews
