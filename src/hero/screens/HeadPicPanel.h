#pragma once

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RecyclingScrollList.h"
#include "engine/ui/Text.h"
#include "foundation/ui/UIPanel.h"
#include "hero/model/HeadPicStaticData.h"

#include <boost/describe.hpp>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

class PetForgingPanel;

// One portrait of the picker: picture, name, selection mark and, while the
// portrait is locked, an overlay that takes the touch and explains what
// unlocks it.
class HeadPicItem : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "HeadPicItem";

  engine::Ref<engine::Image> HeadPic;
  engine::Ref<engine::Image> Select;
  engine::Ref<engine::Image> Disable;
  engine::Ref<engine::Text> Name;

  // The row shown; a table row, which outlives the cell.
  const HeadPicStaticData* NowHeadPicStaticData = nullptr;
  std::function<void(HeadPicItem*)> OnItemClick;

  // Nothing for no row; the overlay follows the lock each time.
  void SetData(const HeadPicStaticData* inRow);
  bool CheckEnable() const { return IsUnlocked(NowHeadPicStaticData); }
  // Every non-empty condition holds: a quest finished, a stage cleared with
  // three stars, an item owned, a hero owned. No row is locked.
  static bool IsUnlocked(const HeadPicStaticData* inRow);
  void OnClick();
  // One box per non-empty condition, quest, stage, item, hero, met or not;
  // it stops at a condition whose row is missing.
  void OnClickDisable();
};
BOOST_DESCRIBE_STRUCT(HeadPicItem, (engine::Behaviour), (HeadPic, Select, Disable, Name))

// The portrait picker. In its change form (SetData) it lists every switched
// on portrait and OK sets the account's portrait; in its forge form
// (MakeEquipSetData) it lists the portraits of owned heroes and pets and OK
// hands the chosen one to the forge. Cached by the panel registry: its two
// lists are built on first use and its selection survives closing.
//
// Main thread only.
class HeadPicPanel : public UIPanel<HeadPicPanel> {
 public:
  static constexpr std::string_view kTypeName = "HeadPicPanel";
  static constexpr std::string_view Name = "UI/HeadPic/HeadPicPanel";
  static constexpr bool IsPopup = true;

  engine::Ref<engine::RecyclingScrollList> RecyclingScrollList;

  std::string NowSelectID;
  // The hero or pet the selected portrait stands for.
  std::string NowSelectRoleID;
  std::string NowSelectPetID;
  // True: the change form; false: the forge form.
  bool ChangeIcon = true;
  // Runs after the player has changed the portrait.
  std::function<void()> onHeadPicChange;

  // Rows by Order; table rows.
  std::vector<const HeadPicStaticData*> AllHeadPicStaticData;
  std::vector<const HeadPicStaticData*> OwnHeadPicStaticData;

  // The change form, the account's portrait marked.
  void SetData();
  // The forge form; the selection stays.
  void MakeEquipSetData();
  void DisplayItem(engine::Transform* inCell, int inIndex);
  void DisplayOwnItem(engine::Transform* inCell, int inIndex);
  void OnHeadPicItemClick(HeadPicItem* inItem);
  // Nothing without a selection, and nothing for a locked portrait in the
  // change form.
  void OnOk();
  void OnCancel() { ClosePanel(); }

  // What the forge form does with the forge once it is handed over.
  void HandToForge(PetForgingPanel* inForge) const;

 private:
  const std::vector<const HeadPicStaticData*>& AllRows();
  const std::vector<const HeadPicStaticData*>& OwnRows();
  void Show(bool inChangeIcon);
  void Display(const std::vector<const HeadPicStaticData*>& inRows, engine::Transform* inCell, int inIndex);
};
BOOST_DESCRIBE_STRUCT(HeadPicPanel, (UIPanel<HeadPicPanel>), (RecyclingScrollList))
