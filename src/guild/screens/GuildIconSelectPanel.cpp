/*
 * Runs the emblem picker: three lists of names are loaded into three sprite lists, the open tab's
 * list fills the scroll list, and the chosen sprites collect in three preview images. Start
 * installs the cell filler and begins the loads, while ProcessRefresh, started on each enabling,
 * waits for them to finish and redraws. A pressed cell goes through SelectInPicker to the panel's
 * OnSelect, which puts its sprite into a preview. The previews hold the choice: OnConfirm reads
 * the three names from them and not from the selected cell.
 */
#include "guild/screens/GuildIconSelectPanel.h"

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RecyclingScrollList.h"
#include "foundation/core/EngineHelper.h"
#include "foundation/core/MathHelper.h"
#include "online/rankings/GuildEmblem.h"

namespace {

std::string NameOf(const engine::Image* inImage) {
  return inImage && inImage->sprite ? inImage->sprite->name : std::string();
}

}  // namespace

void GuildIconItem::SetData(std::shared_ptr<engine::Sprite> inSprite) {
  if (engine::Image* icon = Icon.get()) icon->sprite = std::move(inSprite);
}

void GuildIconItem::OnSelect() { EngineHelper::SetActivity(Select.get(), true); }

void GuildIconItem::SelectInPicker() {
  if (GuildIconSelectPanel* picker = GetComponentInParent<GuildIconSelectPanel>())
    picker->OnSelect(this);
  else
    OnSelect();
}

std::string GuildIconItem::PictureName() const { return NameOf(Icon.get()); }

// Replaces any earlier receiver; the callback stays stored after OnConfirm.
void GuildIconSelectPanel::StartSelect(SelectCallback inCallback) {
  Callback = std::move(inCallback);
  gameObject()->SetActive(true);
}

void GuildIconSelectPanel::Start() {
  Init();
  RefreshPanel();
}

void GuildIconSelectPanel::Init() {
  // A filler that is already set is kept. Otherwise it is installed before the first RefillCells,
  // so that cells can be drawn through DisplayItem.
  if (engine::RecyclingScrollList* list = LoopScrollRect.get(); list && !list->fillCell)
    list->fillCell = [self = engine::Ref<GuildIconSelectPanel>(this)](engine::Transform* cell, int index) {
      if (self) self->DisplayItem(cell, index);
    };
  const engine::Ref<GuildIconSelectPanel> self(this);
  LoadSprites(IconSignNames, SignList, self);
  LoadSprites(IconFrameNames, FrameList, self);
  LoadSprites(IconBGNames, ColorList, self);
  RefreshPanel();
}

void GuildIconSelectPanel::LoadSprites(const std::vector<std::string>& inNames,
                                       std::vector<std::shared_ptr<engine::Sprite>>& ioList,
                                       engine::Ref<GuildIconSelectPanel> inOwner) {
  ioList.clear();
  // This points at a list inside the panel, so the callback must test inOwner before writing
  // through it.
  std::vector<std::shared_ptr<engine::Sprite>>* list = &ioList;
  for (const std::string& name : inNames)
    // A failed load still reports (an empty picture), so the counts agree.
    GuildEmblem::LoadPicture(name, [inOwner, list](std::shared_ptr<engine::Sprite> sprite) {
      if (inOwner) list->push_back(sprite ? std::move(sprite) : std::make_shared<engine::Sprite>());
    });
}

void GuildIconSelectPanel::OnEnable() { StartCoroutine(ProcessRefresh()); }

// Checks once per frame until each sprite list is as long as its name list: with 12 sign names and
// 11 loaded signs it keeps waiting. This ends only because every load adds one entry, even a
// failed one.
engine::Task GuildIconSelectPanel::ProcessRefresh() {
  while (true) {
    co_yield engine::WaitForEndOfFrame{};
    if (IconBGNames.size() == ColorList.size() && IconSignNames.size() == SignList.size() &&
        IconFrameNames.size() == FrameList.size()) {
      RefreshPanel();
      co_return;
    }
  }
}

std::vector<std::shared_ptr<engine::Sprite>>& GuildIconSelectPanel::CurrentList() {
  switch (_TabType) {
    case TabType::Frame:
      return FrameList;
    case TabType::Color:
      return ColorList;
    case TabType::Sign:
      break;
  }
  return SignList;
}

// The selection is dropped because the cells are about to be filled from the start of a list that
// may belong to another tab.
void GuildIconSelectPanel::RefreshPanel() {
  _SelectingIcon = nullptr;
  if (engine::RecyclingScrollList* list = LoopScrollRect.get()) {
    list->totalCount = static_cast<int>(CurrentList().size());
    list->RefillCells(0);
  }
}

void GuildIconSelectPanel::DisplayItem(engine::Transform* inCell, int inIndex) {
  const std::vector<std::shared_ptr<engine::Sprite>>& pictures = CurrentList();
  // Guards the lookup below, since the current list may be shorter than the one the index was
  // meant for.
  if (!inCell || inIndex < 0 || inIndex >= static_cast<int>(pictures.size())) return;
  auto* item = inCell->gameObject()->GetComponent<GuildIconItem>();
  if (!item) return;
  const std::shared_ptr<engine::Sprite>& picture = pictures[static_cast<std::size_t>(inIndex)];
  item->SetData(picture);
  const GuildIconItem* pressed = _SelectingIcon.get();
  EngineHelper::SetActivity(item->Select.get(), pressed && picture && picture->name == pressed->PictureName());
}

void GuildIconSelectPanel::OnSelect(GuildIconItem* inCell) {
  if (!inCell) return;
  // Must be set before RefreshCells, because DisplayItem compares each picture's name with the one
  // in this cell to decide on the mark.
  _SelectingIcon = inCell;
  inCell->OnSelect();
  if (engine::RecyclingScrollList* list = LoopScrollRect.get()) list->RefreshCells();
  const engine::Image* icon = inCell->Icon.get();
  if (!icon) return;
  // The match is case-sensitive and does not look at the open tab. A name with none of the three
  // words changes no preview.
  const std::string name = inCell->PictureName();
  // Each test on its own: the picture's name says which preview it fits.
  if (name.find("Sign") != std::string::npos)
    if (engine::Image* preview = Icon_Sign.get()) preview->sprite = icon->sprite;
  if (name.find("Frame") != std::string::npos)
    if (engine::Image* preview = Icon_Frame.get()) preview->sprite = icon->sprite;
  if (name.find("BG") != std::string::npos)
    if (engine::Image* preview = Icon_Color.get()) preview->sprite = icon->sprite;
}

void GuildIconSelectPanel::OnTabSign(bool inOn) {
  // The call for a tab going off is ignored, so only the tab going on picks the list. The other
  // two tab handlers work the same way.
  if (!inOn) return;
  _TabType = TabType::Sign;
  RefreshPanel();
}

void GuildIconSelectPanel::OnTabFrame(bool inOn) {
  if (!inOn) return;
  _TabType = TabType::Frame;
  RefreshPanel();
}

void GuildIconSelectPanel::OnTabColor(bool inOn) {
  if (!inOn) return;
  _TabType = TabType::Color;
  RefreshPanel();
}

void GuildIconSelectPanel::RandomIcon() {
  _SelectingIcon = nullptr;
  const std::pair<std::vector<std::shared_ptr<engine::Sprite>>*, engine::Image*> tabs[] = {
      {&SignList, Icon_Sign.get()}, {&FrameList, Icon_Frame.get()}, {&ColorList, Icon_Color.get()}};
  for (const auto& [list, preview] : tabs) {
    // A list with nothing loaded yet keeps its preview, and the other parts are still drawn at
    // random.
    if (list->empty() || !preview) continue;
    // Relies on RandomInt excluding its upper bound: for 8 pictures the call is (0, 8) and the
    // valid indices are 0 to 7.
    preview->sprite = (*list)[static_cast<std::size_t>(MathHelper::RandomInt(0, static_cast<int>(list->size())))];
  }
}

void GuildIconSelectPanel::OnConfirm() {
  // A preview without a sprite gives an empty name. The receiver set by GuildInfoPanel drops the
  // whole choice when the sign name is empty.
  if (Callback) Callback(NameOf(Icon_Sign.get()), NameOf(Icon_Frame.get()), NameOf(Icon_Color.get()));
  gameObject()->SetActive(false);
}
