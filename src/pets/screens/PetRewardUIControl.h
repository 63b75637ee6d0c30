#pragma once

#include "items/model/ItemData.h"

#include <functional>
#include <string>
#include <vector>

// The reward popup of the pet screens: a message, the items one by one and
// the pet's model. Its template and drawing come with the pet screens; until
// then it keeps the popups asked for, in order, and ClosePanel closes the
// oldest, whose callback then runs. With no items nothing opens and only the
// callback runs.
//
// Main thread only.
class PetRewardUIControl {
 public:
  struct Popup {
    std::string Message;
    std::vector<ItemData> Items;
    std::string PetID;
    bool IsMergeShow = false;
    std::function<void()> Callback;
  };

  static void ShowPanel(const std::string& inMessage, const std::vector<ItemData>& inItems, const std::string& inPetID,
                        std::function<void()> inCallback, bool isMergeShow);
  // The popups open now, oldest first.
  static const std::vector<Popup>& OpenPopups() { return s_Open; }
  static bool IsShow() { return !s_Open.empty(); }
  // Closes the oldest popup and runs its callback; nothing when none is open.
  static void ClosePanel();

  static void ResetForTests() { s_Open.clear(); }

 private:
  static inline std::vector<Popup> s_Open;
};
