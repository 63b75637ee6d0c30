/*
 * Draws one page of the star chart and handles selecting and unlocking its nodes. A redraw goes
 * through Refresh, which binds star rows to the icons, joins them with lines and then sets the
 * page controls. A click on an icon comes back to the screen, which stores the selection that the
 * unlock button later reads. An unlock is checked here first, then sent through the star manager,
 * and the screen redraws once a reply without an error arrives. Which nodes are open and how many
 * points remain is read from StarInfo, not from the widgets.
 */
#include "hero/screens/training/StarUIControl.h"

#include "battle/model/SkillStaticData.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "foundation/core/EngineHelper.h"
#include "foundation/core/TextSource.h"
#include "foundation/ui/MessageBoxControl.h"
#include "hero/StarManager.h"
#include "hero/model/CharacterStaticData.h"
#include "hero/model/AttributeStaticData.h"
#include "hero/model/StarData.h"
#include "hero/model/StarInfo.h"
#include "hero/model/StarStaticData.h"
#include "hero/screens/HeroScreens.h"
#include "hero/screens/RoleSettingItem.h"
#include "hero/screens/training/TrainingViews.h"
#include "startup/AccountManager.h"
#include "startup/model/AccountData.h"
#include "startup/model/LevelEventStaticData.h"
#include "tables/LocalizationText.h"

#include <algorithm>
#include <string>

namespace {

StarManager* Stars() {
  ::AccountManager* root = HeroScreens::Root();
  return root ? root->StarManager.get() : nullptr;
}

// Null when there is no root or no star manager; the drawing code then treats nodes as closed and
// the points as 0.
StarInfo* Chart() {
  StarManager* stars = Stars();
  return stars ? stars->StarInfo() : nullptr;
}

// Takes a text key, not finished text. The error string of a failed unlock goes through here too.
void ShowBox(std::string_view inKey) {
  MessageBoxControl::ShowMessage(TextSource::Get("UI_MsgBox_Confirm"), TextSource::Get(inKey));
}

}  // namespace

std::string StarUIControl::RoleType() {
  // Every hero shares one character type, so the starting hero's row names
  // the chart all of them read.
  const CharacterStaticData* hero = CharacterStaticData::GetStaticData(CharacterStaticData::PlayerInitID_1);
  return hero ? hero->TYPE : std::string();
}

// False for an empty slot as well as for a closed node; check StarData to tell the two apart.
bool StarItemIcon::IsEquip() const {
  const StarInfo* chart = Chart();
  return StarData && chart && chart->IsEquip(::StarUIControl::RoleType(), StarData->StarID);
}

// A null row hides the picture, LineObj and the lock, and leaves the icon's screen pointer as it
// was.
void StarItemIcon::SetData(const ::StarData* inStarData, ::StarUIControl* inScreen) {
  if (!inStarData) {
    StarData = nullptr;
    SetActive(false);
    EngineHelper::SetActivity(LockObj.get(), false);
    return;
  }
  StarUIControl = inScreen;
  StarData = inStarData;
  // Clears the lines of the row shown before, because SetLineActive can only switch a line on.
  SetActiveAllLine(false);
  SetActive(true);
  // StarData must be set before this, since IsEquip reads it.
  EngineHelper::SetActivity(LockObj.get(), !IsEquip());
  if (ItemIconBox) ItemIconBox->sprite = inScreen ? inScreen->GetItemImage(*inStarData) : nullptr;
}

void StarItemIcon::SetActive(bool inActive) {
  EngineHelper::SetActivity(LineObj.get(), inActive);
  if (ItemIconBox) EngineHelper::SetActivity(ItemIconBox->gameObject(), inActive);
}

void StarItemIcon::SetLock(bool inLock) { EngineHelper::SetActivity(LockObj.get(), inLock); }

void StarItemIcon::SetSelect(bool inSelect) { EngineHelper::SetActivity(SelectObj.get(), inSelect); }

void StarItemIcon::SetActiveAllLine(bool inActive) {
  for (const auto* line : {&Up_LineObj, &Down_LineObj, &Left_LineObj, &Right_LineObj})
    EngineHelper::SetActivity(line->get(), inActive);
}

void StarItemIcon::SetLineActive(int inDirection) {
  using D = ::StarUIControl::Direction;
  switch (static_cast<D>(inDirection)) {
    case D::Up: EngineHelper::SetActivity(Up_LineObj.get(), true); break;
    case D::Down: EngineHelper::SetActivity(Down_LineObj.get(), true); break;
    case D::Left: EngineHelper::SetActivity(Left_LineObj.get(), true); break;
    case D::Right: EngineHelper::SetActivity(Right_LineObj.get(), true); break;
    case D::Node: break;
  }
}

void StarItemIcon::OnItemClick() {
  if (StarUIControl) StarUIControl->OnItemClick(this);
}

void StarUIControl::Init(::RoleSettingUIControl* inRoleSettingUIControl) {
  if (!IsInit) {
    // Kept from the first call; later calls reuse this control and the icons gathered here.
    RoleSettingUIControl = inRoleSettingUIControl;
    StarItemIcons.clear();
    if (StarListObj) {
      engine::Transform* list = StarListObj->transform();
      // Child order matters: DrawIcons gives the icon at index i the row whose StarPosition is i,
      // so a child without a StarItemIcon would shift the ones after it.
      for (int i = 0; i < list->childCount(); ++i)
        if (StarItemIcon* icon = list->GetChild(i)->gameObject()->GetComponent<StarItemIcon>())
          StarItemIcons.emplace_back(icon);
    }
    IsInit = true;
  }
  PageIndex = 1;
  SelectStarItemIcon = nullptr;
  Refresh();
}

void StarUIControl::Refresh() {
  const StarInfo* chart = Chart();
  if (DKPText) DKPText->text = std::to_string(chart ? chart->DKP : 0);
  // Icons must all be bound before a line is drawn: a child lights a half-line on its parent's
  // icon, and a later SetData on that parent would switch it off again.
  DrawIcons();
  DrawLines();
  DrawPageControls();
}

void StarUIControl::DrawIcons() {
  StarItemIconIdMap.clear();
  const std::vector<StarData>* rows = StarStaticData::GetStarDatas(RoleType(), std::to_string(PageIndex));
  // When two rows share a position, the first one in the table is shown.
  const auto first = [rows](int position) -> const StarData* {
    if (!rows) return nullptr;
    for (const StarData& row : *rows)
      if (row.StarPosition == position) return &row;
    return nullptr;
  };
  for (size_t i = 0; i < StarItemIcons.size(); ++i) {
    StarItemIcon* icon = StarItemIcons[i].get();
    if (!icon) continue;
    const StarData* row = first(static_cast<int>(i));
    icon->SetData(row, this);
    // The slot map holds grid nodes of this page only, which is how DrawLines knows whether a
    // parent has an icon here.
    if (row) StarItemIconIdMap[row->StarID] = static_cast<int>(i);
  }
  const StarData* closing = first(StarManager::AllOpenStarPosition);
  if (StarLastItemIcon) StarLastItemIcon->SetData(closing, this);
  // Keeps the selection across a redraw, so a node just unlocked stays selected with its new
  // caption. With no selection, or one whose slot is now empty, it falls back to the closing node.
  OnItemClick(SelectStarItemIcon && SelectStarItemIcon->StarData ? SelectStarItemIcon.get() : StarLastItemIcon.get());
  if (!LastStarTotalCount) return;
  if (StarLastItemIcon && StarLastItemIcon->StarData && StarLastItemIcon->IsEquip()) {
    LastStarTotalCount->gameObject()->SetActive(false);
    return;
  }
  LastStarTotalCount->gameObject()->SetActive(true);
  const int count = rows ? static_cast<int>(rows->size()) : 0;
  int open = 0;
  const StarInfo* chart = Chart();
  // The page's last row counts in neither number: four rows with one of the first three open give
  // "1/3".
  for (int i = 0; i + 1 < count; ++i) {
    const StarData& row = (*rows)[static_cast<size_t>(i)];
    if (!row.IsLastStar() && chart && chart->IsEquip(RoleType(), row.StarID)) ++open;
  }
  LastStarTotalCount->text = std::to_string(open) + "/" + std::to_string(std::max(count - 1, 0));
}

// Each node lights its own half of the line towards its parent and the opposite half on the
// parent's icon. A node whose parent sits directly above lights Up on itself and Down on the
// parent.
void StarUIControl::DrawLines() {
  for (const engine::Ref<StarItemIcon>& ref : StarItemIcons) {
    StarItemIcon* icon = ref.get();
    if (!icon || !icon->StarData) continue;
    const StarData& row = *icon->StarData;
    const StarData* parent = StarStaticData::GetStarData(RoleType(), row.Junction);
    const Direction d = GetParentDirection(row, parent);
    icon->SetLineActive(static_cast<int>(d));
    // The node at the page's last place also points right, as a lead to the next page; the final
    // page has none.
    if (row.StarPosition == StarManager::LastStarPosition && PageIndex != TotalMaxPage)
      icon->SetLineActive(static_cast<int>(Direction::Right));
    if (parent)
      if (auto slot = StarItemIconIdMap.find(parent->StarID); slot != StarItemIconIdMap.end())
        if (StarItemIcon* parentIcon = StarItemIcons[static_cast<size_t>(slot->second)].get())
          parentIcon->SetLineActive(static_cast<int>(GetChildDirection(d)));
  }
}

void StarUIControl::DrawPageControls() {
  if (NowPageText) NowPageText->text = std::to_string(PageIndex);
  if (TotalPageText) TotalPageText->text = LocalizationText::GetFormat("UI_Star_PageTip_2", TotalMaxPage);
  EngineHelper::SetActivity(LeftButton.get(), PageIndex != 1);
  EngineHelper::SetActivity(RightButton.get(), PageIndex != TotalMaxPage);
}

// Tells on which side of the node its parent lies. Node means that no line is drawn.
StarUIControl::Direction StarUIControl::GetParentDirection(const StarData& inStarData, const StarData* inParent) {
  // The start node has no parent row by design, so it is answered before the missing-parent case
  // logs an error.
  if (inStarData.Page == "1" && inStarData.Junction == StarManager::StartStarID) return Direction::Node;
  if (!inParent) {
    engine::Log::Error("Star LineError StarID: " + inStarData.StarID + " JunctionID : " + inStarData.Junction);
    return Direction::Node;
  }
  // Positions on different pages can't be compared, so a parent on another page is drawn as coming
  // from the left.
  if (inParent->Page != inStarData.Page) return Direction::Left;
  // Places run down a column and five places make one step sideways. A node at 7 with its parent
  // at 2 gives -5, so Left; with its parent at 6 it gives -1, so Up.
  switch (inParent->StarPosition - inStarData.StarPosition) {
    case -5: return Direction::Left;
    case 5: return Direction::Right;
    case 1: return Direction::Down;
    case -1: return Direction::Up;
    default: return Direction::Node;
  }
}

StarUIControl::Direction StarUIControl::GetChildDirection(Direction inDirection) {
  switch (inDirection) {
    case Direction::Up: return Direction::Down;
    case Direction::Down: return Direction::Up;
    case Direction::Left: return Direction::Right;
    case Direction::Right: return Direction::Left;
    case Direction::Node: break;
  }
  return Direction::Node;
}

// Base is an index into StarItemSprites; a value outside the list gives no picture.
std::shared_ptr<engine::Sprite> StarUIControl::GetItemImage(const StarData& inStarData) const {
  if (inStarData.Base < 0 || static_cast<size_t>(inStarData.Base) >= StarItemSprites.size()) return nullptr;
  return StarItemSprites[static_cast<size_t>(inStarData.Base)];
}

// Also called by DrawIcons on each redraw, so it must stay free of effects beyond display and
// selection. A null icon leaves the current selection alone.
void StarUIControl::OnItemClick(StarItemIcon* inIcon) {
  if (!inIcon) return;
  SelectStarItemIcon = inIcon;
  for (const engine::Ref<StarItemIcon>& icon : StarItemIcons)
    if (icon) icon->SetSelect(icon.get() == inIcon);
  if (StarLastItemIcon) StarLastItemIcon->SetSelect(StarLastItemIcon.get() == inIcon);
  if (StarLastItemIcon_Tip) {
    StarLastItemIcon_Tip->SetData(inIcon->StarData, this);
    // The lock goes off after SetData, which would otherwise show it for a node that isn't open.
    StarLastItemIcon_Tip->SetLock(false);
  }
  const StarData* row = inIcon->StarData;
  std::string bonus;
  if (row) {
    const AttributeStaticData vector = row->GetAttributeStaticData();
    for (const auto& [key, value] : vector.GetAttributeMap(false, false)) {
      // For this key the value is a skill genre rather than an amount, so the skill's name is
      // shown before the label.
      if (key == "UI_Attribute_SKILLUP") {
        const SkillStaticData* skill = SkillStaticData::GetFirstStaticDataByGenre(value);
        bonus += (skill ? skill->NAME() : std::string()) + " " + LocalizationText::Get(key) + "\n";
      } else {
        bonus += LocalizationText::Get(key) + value + "\n";
      }
    }
  }
  if (StarEffectTip) StarEffectTip->text = bonus;
  std::string caption = "UI_Star_Open";
  bool clickable = true;
  // Tested before the closing-node case, so a closing node that is already open reads as open
  // instead of asking for the others.
  if (inIcon->IsEquip()) {
    caption = "UI_Star_IsOpen";
    clickable = false;
  } else if (row && row->IsLastStar()) {
    caption = "UI_Star_NeedAllOpen";
    clickable = false;
  }
  if (OpenButtonText) OpenButtonText->text = LocalizationText::Get(caption);
  if (OpenButton) OpenButton->interactable = clickable;
  // A price equal to DefaultDKP is displayed as 0, but ClickOpenButton still compares the points
  // with the real NeedCount.
  if (NeedDKPText)
    NeedDKPText->text = !row || row->NeedCount == StarManager::DefaultDKP ? "0" : std::to_string(row->NeedCount);
}

void StarUIControl::OnChangeButton(engine::GameObject* inButton) {
  // The null test keeps a null inButton from matching an unset LeftButton and turning the page.
  if (inButton && inButton == LeftButton.get())
    PageIndex = std::max(PageIndex - 1, 1);
  else if (inButton && inButton == RightButton.get())
    PageIndex = std::min(PageIndex + 1, TotalMaxPage);
  SelectStarItemIcon = nullptr;
  Refresh();
}

// The role is ignored because the heroes share one chart; the screen just returns to page 1 with
// the closing node selected.
void StarUIControl::OnChangeCallBack(const RoleData* /*inRole*/) {
  PageIndex = 1;
  SelectStarItemIcon = nullptr;
  Refresh();
}

// The first failed check decides the message, in the order open, closing node, level, points,
// parent. Without a selected row or a star manager the click does nothing.
void StarUIControl::ClickOpenButton() {
  StarItemIcon* icon = SelectStarItemIcon.get();
  const StarData* row = icon ? icon->StarData : nullptr;
  StarManager* stars = Stars();
  const StarInfo* chart = Chart();
  const AccountData* account = HeroScreens::Account();
  if (!row || !stars || !chart) return;
  const LevelEventStaticData* level = account ? account->NowLevel() : nullptr;
  if (icon->IsEquip()) return ShowBox("UI_Star_IsOpen");
  if (row->IsLastStar()) return ShowBox("UI_Star_ErrMsg_UpgradeError");
  // A missing account or level row counts as too low a level.
  if (!level || level->Level < row->Level) return ShowBox("UI_Star_ErrMsg_LevelError");
  if (chart->DKP < row->NeedCount) return ShowBox("UI_Star_ErrMsg_DKPError");
  // A node joined to StartStarID has no parent to wait for, so it passes even though IsParentEquip
  // is false.
  if (!chart->IsParentEquip(row) && row->Junction != StarManager::StartStarID)
    return ShowBox("UI_Star_ErrMsg_ParenError");
  engine::Ref<StarUIControl> self(this);
  stars->StarUpgrade(*row, [self](const std::string& inError) {
    // On an error the chart isn't redrawn; the box is the sole result.
    if (!inError.empty()) {
      ShowBox(inError);
      return;
    }
    ShowBox("UI_Star_IsOpen");
    // The node's bonus is the hero's now: the hub hosting the chart shows
    // the fight value with it.
    TrainingViews::RefreshHub();
    // The box and the hub come before this check, so they are updated even if the screen is gone
    // when the reply arrives.
    if (!self) return;
    if (self->RoleSettingUIControl) self->RoleSettingUIControl->ResetAttribute();
    self->Refresh();
  });
}
