/*
 * Drives the holiday window, its store page and the tabbed festival window. Showing a holiday
 * event stores its row in a static, picks the stage or the store page, and starts coroutines on
 * GameControl that wait until the window is really active before they fill the store list and load
 * the pictures. Callbacks that can outlive their window hold a Ref and test it before use. The
 * festival window is separate and shares only the tool bar helper; it keeps its last tab in a
 * static index.
 */
#include "events/screens/activities/HolidayActivityPanel.h"

#include "app/GameControl.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIEvent.h"
#include "events/model/ActivityStaticData.h"
#include "events/screens/activities/DayActivityPanel.h"
#include "events/screens/activities/HolidayTimeItemInfoUI.h"
#include "foundation/core/EngineHelper.h"
#include "foundation/core/TextSource.h"
#include "foundation/resources/AssetBundleControl.h"
#include "foundation/resources/FileSystem.h"
#include "foundation/ui/CanvasControl.h"
#include "lobby/navigation/LobbyToolBar.h"
#include "startup/model/AccountData.h"
#include "startup/model/VersionControlManager.h"
#include "store/model/NewStoreStaticData.h"
#include "store/screens/StoreProductItemControl.h"

#include <algorithm>
#include <memory>
#include <string>

namespace {

// Null until the game and its account manager exist; SetActivity then treats the event as one
// without stages.
const ::AccountData* Account() {
  GameControl* game = GameControl::Existing();
  return game && game->AccountManager ? game->AccountData() : nullptr;
}

// Without a tool bar the window is simply switched on, so it still opens.
void ShowOnToolBar(engine::GameObject* inPanel) {
  if (LobbyToolBar* bar = LobbyToolBar::Instance())
    bar->ShowPanel(inPanel, true);
  else
    inPanel->SetActive(true);
}

// Waits at least one frame, then until every parent of the page is active too, and only then fills
// the list. The page can be destroyed during the wait, so the Ref is tested after each step.
engine::Task CoShowStorePage(engine::Ref<FestivalStorePanel> inPage, const ActivityStaticData* inActivity) {
  co_yield engine::WaitForEndOfFrame{};
  while (inPage && !inPage->gameObject()->activeInHierarchy()) co_yield engine::WaitForEndOfFrame{};
  if (inPage) inPage->SetData(inActivity);
}

}  // namespace

// ---- store page ----

void FestivalStorePanel::ShowPanel(const ActivityStaticData* inActivity) {
  gameObject()->SetActive(true);
  // Runs on GameControl because the page's window may still be inactive here:
  // HolidayActivityPanel::ShowPanel calls SetActivity before it puts the window on the tool bar.
  // Without a GameControl the page is switched on but not filled.
  if (GameControl* game = GameControl::Existing())
    game->StartCoroutine(CoShowStorePage(engine::Ref<FestivalStorePanel>(this), inActivity));
}

void FestivalStorePanel::SetData(const ActivityStaticData* inActivity) {
  if (!inActivity) return;
  // The cell callback is set once per page and must be in place before RefillCells below asks for
  // cells. The flag is set only when the list exists, so a later call can still bind it.
  if (!m_IsBound && ItemLoopScrollRect) {
    m_IsBound = true;
    engine::Ref<FestivalStorePanel> self = this;
    ItemLoopScrollRect->fillCell = [self](engine::Transform* inCell, int inIndex) {
      if (self) self->DisplayItem(inCell, inIndex);
    };
  }
  if (HolidayTimeItemInfoUI) HolidayTimeItemInfoUI->SetActivityStaticData(inActivity);
  StoreStaticDatas = NewStoreStaticData::GetActivityStaticDatas(inActivity->ID);
  GameControl* game = GameControl::Existing();
  const ::VersionControlManager* switches = game && game->AccountManager ? game->VersionControlManager() : nullptr;
  // Drops the rows whose version switches are off. Without an account there are no switches to
  // ask, so every row goes and the list is empty.
  std::erase_if(StoreStaticDatas, [switches](const NewStoreStaticData* inRow) {
    return !switches || !switches->IsVersionActive(inRow->VersionControlList());
  });
  if (ItemLoopScrollRect) {
    // The count has to match the filtered rows before the refill, since DisplayItem uses the cell
    // index directly as an index into StoreStaticDatas.
    ItemLoopScrollRect->totalCount = static_cast<int>(StoreStaticDatas.size());
    ItemLoopScrollRect->RefillCells(0);
  }
}

void FestivalStorePanel::DisplayItem(engine::Transform* inCell, int inIndex) {
  // An index outside the current rows leaves the cell untouched; with 2 rows only 0 and 1 are
  // drawn.
  if (!inCell || inIndex < 0 || inIndex >= static_cast<int>(StoreStaticDatas.size())) return;
  if (auto* row = inCell->gameObject()->GetComponent<StoreProductItemControl>()) {
    row->SetStoreStaticData(StoreStaticDatas[static_cast<size_t>(inIndex)]);
    engine::Ref<FestivalStorePanel> self = this;
    // Set at every fill along with the row, so a purchase made from any cell redraws the currency
    // line of this page.
    row->onBuyEnd = [self] {
      if (self) self->OnBuyEnd();
    };
  }
  AssetBundleControl::ResetFont(inCell->gameObject());
}

// Redraws the currency at once; otherwise the count would change only at the line's next timed
// refresh. The list itself is not refilled.
void FestivalStorePanel::OnBuyEnd() {
  if (HolidayTimeItemInfoUI) HolidayTimeItemInfoUI->RefreshData();
}

// ---- holiday window ----

void HolidayActivityPanel::ShowPanel(const ::ActivityStaticData* inActivity) {
  CanvasControl* canvas = Canvas();
  if (!canvas) {
    engine::Log::Warningf("[HolidayActivityPanel] no canvas to show it on");
    return;
  }
  // The window may arrive later than this call. The row is set before the window is shown, so the
  // right page is already chosen when it appears.
  canvas->GetPanelAsync<HolidayActivityPanel>(std::string(Name), [inActivity](HolidayActivityPanel* panel) {
    if (!panel) return;
    panel->SetActivity(inActivity);
    ShowOnToolBar(panel->gameObject());
  });
}

bool HolidayActivityPanel::IsShow() {
  const CanvasControl* canvas = Canvas();
  return canvas && canvas->ContainPanel(Name);
}

void HolidayActivityPanel::Awake() {
  // Listeners are added once per object; a second set would run OnToggle twice for one tap.
  if (m_IsBound) return;
  m_IsBound = true;
  engine::Ref<HolidayActivityPanel> self = this;
  for (engine::Toggle* toggle : {SceneToggle.get(), StoreToggle.get()}) {
    if (!toggle) continue;
    engine::Ref<engine::Toggle> ref = toggle;
    // Only the toggle that goes on acts. The one that goes off at the same time is ignored, or
    // both pages would be switched in turn.
    toggle->onValueChanged.AddListener([self, ref](bool isOn) {
      if (isOn && self && ref) self->OnToggle(ref.get());
    });
  }
}

void HolidayActivityPanel::Start() {
  // Fills a window object that was created without ShowPanel from the row kept in the static.
  // After ShowPanel this draws the same row again.
  if (s_Activity) SetActivity(s_Activity);
}

void HolidayActivityPanel::SetActivity(const ::ActivityStaticData* inActivity) {
  // Stored before the null test, so passing null clears the shared row but leaves this window's
  // drawing as it is.
  s_Activity = inActivity;
  if (!inActivity) return;
  const ::AccountData* account = Account();
  const bool hasStages = account && !inActivity->GetActivityScenes(*account).empty();
  // An event with stages opens on the stage page, one without on the store page, where the stage
  // toggle is hidden as well.
  engine::Toggle* page = hasStages ? SceneToggle.get() : StoreToggle.get();
  EngineHelper::SetActivity(SceneToggle.get(), hasStages);
  if (hasStages && SceneToggle)
    if (auto* label = SceneToggle->gameObject()->GetComponentInChildren<engine::Text>(true))
      label->text = inActivity->NameText();
  // Set without notice so that the listener from Awake does not run; the direct OnToggle call
  // below then switches the page exactly once, even if the toggle was already on.
  if (page) page->SetIsOnWithoutNotify(true);
  OnToggle(page);
  ProcessShowBanner();
}

void HolidayActivityPanel::OnToggle(engine::Toggle* inToggle) {
  engine::GameObject* stagePage = DayActivityPanel ? DayActivityPanel->gameObject() : nullptr;
  // Anything but the stage toggle, null included, leads to the store page. So a window that lacks
  // the wanted toggle still shows a page.
  if (inToggle && inToggle == SceneToggle.get()) {
    // The stage page gets its event before it is switched on.
    if (DayActivityPanel) DayActivityPanel->DisplayActivity(s_Activity);
    EngineHelper::SetActivity(stagePage, true);
    if (FestivalStorePanel) FestivalStorePanel->gameObject()->SetActive(false);
    return;
  }
  if (FestivalStorePanel) FestivalStorePanel->ShowPanel(s_Activity);
  EngineHelper::SetActivity(stagePage, false);
}

void HolidayActivityPanel::ProcessShowBanner() {
  // On GameControl for the same reason as the store page: the window can still be inactive when
  // SetActivity runs.
  if (GameControl* game = GameControl::Existing())
    game->StartCoroutine(LoadBannerImage(engine::Ref<HolidayActivityPanel>(this), s_Activity));
}

engine::Task HolidayActivityPanel::LoadBannerImage(engine::Ref<HolidayActivityPanel> inPanel,
                                                   const ::ActivityStaticData* inActivity) {
  if (!inActivity) co_return;
  while (inPanel && !inPanel->gameObject()->activeInHierarchy()) co_yield engine::WaitForEndOfFrame{};
  if (!inPanel) co_return;
  // The two icons load on their own and nothing waits for them. Their callbacks hold the images
  // instead of the window, and a failed load keeps the sprite already there.
  const engine::Ref<engine::Image> stageIcon = inPanel->StageIcon;
  const engine::Ref<engine::Image> storeIcon = inPanel->StoreIcon;
  FileSystem::Instance().LoadSpriteAsync(inActivity->StageIconFullName(), [stageIcon](std::shared_ptr<engine::Sprite> s) {
    if (s && stageIcon) stageIcon->sprite = std::move(s);
  });
  FileSystem::Instance().LoadSpriteAsync(inActivity->StoreIconFullName(), [storeIcon](std::shared_ptr<engine::Sprite> s) {
    if (s && storeIcon) storeIcon->sprite = std::move(s);
  });
  // Copies: the row may be replaced while the pictures load.
  const std::string bannerImg = inActivity->BannerImg;
  const std::string foregroundImg = inActivity->ForegroundImg;
  // Nothing with a destructor is captured in the awaited calls: the compiler
  // destroys such temporaries of a suspended call twice.
  std::shared_ptr<engine::Texture2D> banner;
  if (!bannerImg.empty()) {
    const std::string path = std::string(ActivityImageFolder) + bannerImg;
    // The callback writes into a local of this coroutine, which resumes after the load and then
    // hands the texture over. The window is tested again because it may have been closed
    // meanwhile.
    co_yield FileSystem::Instance().CoLoadTexture2DAsync(
        path, [&banner](std::shared_ptr<engine::Texture2D> inTexture) { banner = std::move(inTexture); });
    if (inPanel && inPanel->Banner) inPanel->Banner->texture = banner;
  }
  std::shared_ptr<engine::Texture2D> foreground;
  // Starts only after the banner is done, so the two textures load one after the other. An event
  // that names no foreground skips the load.
  if (!foregroundImg.empty()) {
    const std::string path = std::string(ActivityImageFolder) + foregroundImg;
    co_yield FileSystem::Instance().CoLoadTexture2DAsync(
        path, [&foreground](std::shared_ptr<engine::Texture2D> inTexture) { foreground = std::move(inTexture); });
    if (inPanel && inPanel->Foreground) inPanel->Foreground->texture = foreground;
  }
}

// ---- tabbed event window ----

void FestivalPanel::ShowPanel() {
  CanvasControl* canvas = Canvas();
  if (!canvas) return;
  canvas->GetPanelAsync<FestivalPanel>(std::string(Name), [](FestivalPanel* panel) {
    if (panel) ShowOnToolBar(panel->gameObject());
  });
}

void FestivalPanel::Start() {
  if (LobbyToolBar* bar = LobbyToolBar::Instance())
    bar->PanelTitleMap.emplace_back(engine::Ref<engine::GameObject>(gameObject()), TextSource::Get("UI_Activity_Title"));
  // Pairs toggles and pages by index up to the shorter list: 3 toggles with 2 pages bind the first
  // 2.
  for (size_t i = 0; i < Buttons.size() && i < Panels.size(); ++i) {
    engine::Ref<FestivalPanel> self = this;
    engine::Ref<engine::GameObject> page = Panels[i];
    if (Buttons[i])
      Buttons[i]->onValueChanged.AddListener([self, page](bool isOn) {
        if (isOn && self && page) self->OnShow(page.get());
      });
  }
  // A negative index becomes 0 before the cast, since -1 would turn into a huge size_t and select
  // no tab. An index past the last toggle selects none.
  const size_t last = static_cast<size_t>(std::max(LastSelectPanelIndex, 0));
  if (last < Buttons.size() && Buttons[last]) {
    Buttons[last]->SetIsOn(true);
    // Called directly as well, so the first page does not depend on the toggle raising a change.
    if (last < Panels.size() && Panels[last]) OnShow(Panels[last].get());
  }
}

void FestivalPanel::OnShow(engine::GameObject* inPanel) {
  for (size_t i = 0; i < Panels.size(); ++i) {
    // Hides all the pages, the wanted one too, and switches that one on after the loop. A page
    // that is not in Panels is shown without changing the remembered index.
    EngineHelper::SetActivity(Panels[i].get(), false);
    if (Panels[i].get() == inPanel) LastSelectPanelIndex = static_cast<int>(i);
  }
  EngineHelper::SetActivity(inPanel, true);
}

void HolidayScreens::RegisterTypes() {
  using engine::ComponentRegistry;
  ComponentRegistry::Register<HolidayActivityPanel>();
  ComponentRegistry::Register<FestivalStorePanel>();
  ComponentRegistry::Register<FestivalPanel>();
  ComponentRegistry::Register<HolidayTimeItemInfoUI>();
}
