#pragma once

#include "app/headless/HeadlessPlayerShown.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "events/model/ActivityStaticData.h"
#include "events/screens/activities/ActivityPanel.h"
#include "foundation/ui/CenterScrollRect.h"
#include "online/screens/rooms/ActivityUIControl.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <string_view>

class DayActivityPanel;
class LobbyMainUIControl;
struct SceneStaticData;
namespace engine {
class Toggle;
}

// The lobby's two activity lists as the headless player reads them: the
// shown list, its tiles, and the one line per tile the trace gives; and
// the trial windows and holiday buttons they lead to.
namespace headless_player {

// The attempts of the day the account has left in the activity.
int EntriesLeft(std::string_view inRow);
// The element trial the list's weekday rules open today, or null.
const ActivityStaticData* ElementOfDay(const ActivityPanel& inList);
// A tile the player may press: its stage before it is cleared, as the
// tile's lock shows.
bool Unlocked(const ActivityStaticData& inRow);
// The window's stage column cell showing the stage, or null.
engine::Toggle* StageCell(const DayActivityPanel& inWindow, const SceneStaticData& inStage);
// The lobby's shown button of the holiday, or null.
engine::GameObject* HolidayButton(const LobbyMainUIControl& inLobby, const ActivityStaticData& inRow);

// The shown solo (false) or online (true) list, or null.
inline ActivityPanel* ShownActivityList(bool inNet) {
  for (ActivityPanel* list : engine::GameObject::FindObjectsOfType<ActivityPanel>())
    if (IsShown(list) && list->IsNetActivity == inNet) return list;
  return nullptr;
}

// The list's row of that id, or null when the list has none.
inline const ActivityStaticData* ListedRow(const ActivityPanel& inList, std::string_view inRow) {
  const auto row = std::find_if(inList.AllActivitys.begin(), inList.AllActivitys.end(),
                                [&](const ActivityStaticData* r) { return r && r->ID == inRow; });
  return row == inList.AllActivitys.end() ? nullptr : *row;
}

// The list's shown tile of that row, if the row has one on screen. With
// inScroll, a row off screen is scrolled into the middle, as a swipe along
// the list would.
inline ActivityUIControl* ShownActivityTile(ActivityPanel& inList, std::string_view inRow, bool inScroll = false) {
  for (ActivityUIControl* tile : inList.gameObject()->GetComponentsInChildren<ActivityUIControl>())
    if (IsShown(tile) && tile->ActivityStaticData() && tile->ActivityStaticData()->ID == inRow) return tile;
  if (inScroll && inList.CenterScrollRect) {
    const auto row = std::find_if(inList.AllActivitys.begin(), inList.AllActivitys.end(),
                                  [&](const ActivityStaticData* r) { return r && r->ID == inRow; });
    if (row != inList.AllActivitys.end())
      inList.CenterScrollRect->RefillCells(static_cast<int>(std::distance(inList.AllActivitys.begin(), row)));
  }
  return nullptr;
}

// One line for the list and one for each tile, in the list's order.
inline void TraceActivityList(const ActivityPanel& inList, const char* inWhich) {
  engine::Log::Infof("[Game] the {} activity list shows {} tiles", inWhich, inList.AllActivitys.size());
  for (const ActivityStaticData* row : inList.AllActivitys)
    if (row) engine::Log::Infof("[Game] {} activity tile {}: {} '{}'", inWhich, row->ID, row->Type, row->NameText());
}

}  // namespace headless_player
