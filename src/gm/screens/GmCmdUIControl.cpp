/*
 * Drives a developer command panel whose buttons change account, stage, pet, guild and event
 * state. A handler typically reads its input fields, reaches a manager through Root() or Gm(),
 * sends the request and reports in a message box; when the root, the manager or a required number
 * is missing, it does nothing. Several input fields serve more than one command. Another group of
 * methods writes reports on loaded assets into the MemInfo text. The drop test and the tutorial
 * setting run as coroutines that wait for replies, and GmScreens::RegisterTypes binds the handlers
 * by name.
 */
#include "gm/screens/GmCmdUIControl.h"

#include "app/DeviceInfo.h"
#include "app/GameControl.h"
#include "battle/screens/stage/EnterSceneUIControl.h"
#include "battle/stage/StageManager.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/LoadedObjects.h"
#include "engine/platform/SystemInfo.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIEvent.h"
#include "events/AbyssManager.h"
#include "events/ActivityManager.h"
#include "events/BusinessActivityManager.h"
#include "events/ExpeditionManager.h"
#include "events/SignInManager.h"
#include "events/WorldBossManager.h"
#include "events/screens/activities/UnlimitedTowerPanel.h"
#include "foundation/core/TextSource.h"
#include "foundation/ui/CanvasControl.h"
#include "foundation/ui/MessageBoxControl.h"
#include "gm/GmManager.h"
#include "gm/model/DebugInfoSetting.h"
#include "guild/GuildActivityQuestManager.h"
#include "guild/GuildBossManager.h"
#include "guild/GuildManager.h"
#include "guild/GuildQuestManager.h"
#include "items/ItemManager.h"
#include "items/model/ItemStaticData.h"
#include "items/screens/drops/ExtraRewardUIControl.h"
#include "lobby/navigation/LobbyToolBar.h"
#include "online/AIPVPManager.h"
#include "online/MatchRoomManager.h"
#include "online/PVP1V1Manager.h"
#include "pets/viewer/RenderToTextureLive2dModel.h"
#include "quests/TeachingManager.h"
#include "quests/model/QuestData.h"
#include "sdk/SocialControl.h"
#include "social/MailManager.h"
#include "startup/AccountManager.h"
#include "startup/AccountRequest.h"
#include "startup/model/AccountData.h"
#include "tables/catalogue/PublicVariableStaticData.h"
#include "tables/catalogue/SceneStaticData.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <memory>

namespace {

::AccountManager* Root() {
  // Asked before Instance() is touched. A non-null root therefore also tells callers that
  // GameControl::Instance() may be used, and some handlers rely on this without another check.
  if (GameControl::IsNotInit_ForBot()) return nullptr;
  return GameControl::Instance()->AccountManager.get();
}

GmManager* Gm() {
  ::AccountManager* root = Root();
  // Null at either level comes back as null, so callers need a single test.
  return root ? root->GmManager.get() : nullptr;
}

void Msg(std::string_view inText) { MessageBoxControl::ShowMessage(GmCmdUIControl::MsgTitle, inText); }

// Shows the success text, or the failure text when one is given.
auto Report(std::string inSuccess, std::string inFailure = {}) {
  // The closure owns both texts because the reply may come after the handler has returned. With no
  // failure text, a failed request passes silently.
  return [inSuccess = std::move(inSuccess), inFailure = std::move(inFailure)](bool ok) {
    if (ok) Msg(inSuccess);
    else if (!inFailure.empty()) Msg(inFailure);
  };
}

// Reads the field as one whole number or not at all: " +12 " gives 12, while "12a", "1.5" and a
// blank field give nothing. A number too large for T also gives nothing instead of a cut-off
// value.
template <class T>
std::optional<T> ParseWhole(const engine::InputField* inField) {
  if (!inField) return std::nullopt;
  std::string_view text = inField->text();
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  // std::from_chars accepts a leading minus but no plus, so the plus is removed by hand.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  T value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The end pointer must reach the end of the text; otherwise "12a" would pass as 12.
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

std::optional<int32_t> GmCmdUIControl::ReadInt(const engine::InputField* inField) { return ParseWhole<int32_t>(inField); }

std::optional<int64_t> GmCmdUIControl::ReadLong(const engine::InputField* inField) {
  return ParseWhole<int64_t>(inField);
}

// A missing field reads as empty text, so handlers can pass the result on without a null check.
std::string GmCmdUIControl::ReadText(const engine::InputField* inField) {
  return inField ? inField->text() : std::string();
}

// Integer division makes steps of 15000, capped at 3: 14999 gives 0, 15000 gives 1, 44999 gives 2,
// and 45000 or more gives 3.
int GmCmdUIControl::GetEquipUseColor(int inFightValue) { return std::min(inFightValue / 15000, 3); }

void GmCmdUIControl::ShowPanel() {
  // Checked before pausing. Without a canvas no panel would appear, and nobody could press the
  // close button that resumes the game.
  if (!CanvasControl::Instance()) return;
  GameControl::PauseGame();
  UIPanel<GmCmdUIControl>::ShowPanel([](GmCmdUIControl*) {});
}

void GmCmdUIControl::OnEnable() {
  ::AccountManager* root = Root();
  // Prefills the tutorial field with the current progress, which shows where the account stands
  // before a new step is typed.
  if (engine::InputField* field = TeachingID.get(); field && root && root->TeachingManager)
    field->SetText(std::to_string(root->TeachingManager->NowProgressID()));
  if (engine::Text* info = MemInfo.get())
    info->text = DeviceInfo::GetDeviceInfo() + "LoadStaticTime:" + fmt::format("{}", LoadStaticTime) +
                 "   CPU Freq:" + std::to_string(engine::SystemInfo::processorFrequency());
}

void GmCmdUIControl::OnClose() {
  // Undoes the pause made by ShowPanel(), so a path that closes the panel has to come through
  // here, as EnterStage does.
  GameControl::ResumeGame();
  ClosePanel();
}

// ---- money, energy, items ----

void GmCmdUIControl::OnSetMoney() {
  ::AccountManager* root = Root();
  std::optional<int32_t> n = ReadInt(SetMoney.get());
  if (!root || !n) return;
  // Negative input becomes 0 here and in OnSetGold, whereas guild points and energy are passed on
  // as typed.
  const int money = std::max(*n, 0);
  root->GMAddMoney(money);
  Msg("加錢 " + std::to_string(money));
  // The account data may not be loaded yet, hence the two-step test. When it is, the field is
  // overwritten with the held Money, so the next press reads that figure and not the amount typed
  // before.
  if (const AccountInfo* info = root->AccountData && root->AccountData->Info ? &*root->AccountData->Info : nullptr)
    if (engine::InputField* field = SetMoney.get()) field->SetText(std::to_string(info->Money));
  // Passes the amount just added, not the new balance.
  if (GameControl::Instance()->SocialControl) GameControl::Instance()->SocialControl->MoneyAchievement(money);
}

void GmCmdUIControl::OnAddGuildPoint() {
  ::AccountManager* root = Root();
  // Reads the same field as the money and gold commands; the button pressed decides what the
  // number means.
  std::optional<int32_t> n = ReadInt(SetMoney.get());
  if (!root || !n || !root->GuildManager) return;
  root->GuildManager->GM_AddPoint(*n, nullptr);
  Msg("加公會點數 " + std::to_string(*n));
}

void GmCmdUIControl::OnSetGold() {
  ::AccountManager* root = Root();
  std::optional<int32_t> n = ReadInt(SetMoney.get());
  if (!root || !n) return;
  const int gold = std::max(*n, 0);
  // The reply is ignored, and the message below appears without waiting for it.
  root->GMAddGold(gold, [](const WWWError*) {});
  Msg("加元寶 " + std::to_string(gold));
  if (const AccountInfo* info = root->AccountData && root->AccountData->Info ? &*root->AccountData->Info : nullptr)
    if (engine::InputField* field = SetMoney.get()) field->SetText(std::to_string(info->Gold()));
  if (GameControl::Instance()->SocialControl) GameControl::Instance()->SocialControl->MoneyAchievement(gold);
}

void GmCmdUIControl::OnSetEnergy() {
  ::AccountManager* root = Root();
  std::optional<int32_t> n = ReadInt(EnergyInput.get());
  if (!root || !n) return;
  root->GMSetEnergy(*n);
  Msg("體力增加 " + std::to_string(*n));
}

void GmCmdUIControl::OnAddItem() {
  ::AccountManager* root = Root();
  if (!root || !root->ItemManager) return;
  const std::string id = ReadText(AddItem.get());
  // A blank or unreadable count means one item.
  const int count = ReadInt(AddItemCount.get()).value_or(1);
  // The id and count are captured by value for a reply that may come later. The message needs both
  // success and a table row for the id, since the name comes from that row.
  root->ItemManager->GMAddItem(id, count, [id, count](bool ok) {
    const ItemStaticData* row = ItemStaticData::GetStaticData(id);
    if (ok && row) Msg(row->ItemName() + " x " + std::to_string(count));
  });
  // The level is optional. Its request goes out right after the item request, without waiting for
  // that reply, and only success is reported.
  if (std::optional<int32_t> level = ReadInt(AddItemLV.get()))
    root->ItemManager->GMSetItemLv(id, *level, Report("等級設定成功"));
}

// Lists the items whose IDName contains the typed text, one per line, in place of the current
// MemInfo text. An empty search text is found in every name, so it lists the whole table.
void GmCmdUIControl::OnQueryItemByName() {
  const std::string text = ReadText(AddItem.get());
  std::string found;
  for (const auto& [id, row] : ItemStaticData::StaticDataMap()) {
    const std::string name = row.IDName();
    if (name.find(text) != std::string::npos) found += name + "\n";
  }
  if (engine::Text* info = MemInfo.get()) info->text = found;
}

// ---- resource reports ----

std::string GmCmdUIControl::SizeText(int64_t inBytes) {
  // Zero gives an empty string, so an unmeasured size leaves a blank in the reports instead of a
  // 0.
  if (inBytes == 0) return {};
  // The sign is set aside while grouping; otherwise -123456 would be grouped with the minus
  // counted as a digit and come out as "-,123,456" or similar.
  std::string digits = std::to_string(inBytes < 0 ? -inBytes : inBytes);
  // Inserts from the right, so positions still to come don't shift: 1234567 becomes "1234,567" at
  // 4, then "1,234,567" at 1. Stopping at 0 keeps 123456 from getting a leading comma.
  for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) digits.insert(static_cast<size_t>(at), ",");
  return inBytes < 0 ? "-" + digits : digits;
}

namespace {

int64_t Total(const std::vector<GmCmdUIControl::ReportEntry>& inEntries) {
  int64_t total = 0;
  for (const auto& entry : inEntries) total += entry.size;
  return total;
}

}  // namespace

// Takes the list by value because it sorts it, which leaves the caller's order alone. A single
// clip "Run" of 1.5 seconds and 2048 bytes gives the header "Ani count:1 TotalSize:2,048" and the
// line "Run  Ani len:1.5  size:2,048".
std::string GmCmdUIControl::GetAnimationString(std::vector<ReportEntry> inClips) {
  // Larger first: by size, or by whole seconds of length where sizes are
  // not measured.
  std::stable_sort(inClips.begin(), inClips.end(), [](const ReportEntry& x, const ReportEntry& y) {
    if (y.size < 1) return static_cast<int>(y.length - x.length) < 0;
    return y.size - x.size < 0;
  });
  std::string text = "Ani count:" + std::to_string(inClips.size()) + " TotalSize:" + SizeText(Total(inClips)) + "\n";
  for (const ReportEntry& clip : inClips)
    text += clip.name + "  Ani len:" + fmt::format("{}", clip.length) + "  size:" + SizeText(clip.size) + "\n";
  return text;
}

std::string GmCmdUIControl::GetTextureString(std::vector<ReportEntry> inTextures) {
  std::stable_sort(inTextures.begin(), inTextures.end(), [](const ReportEntry& x, const ReportEntry& y) {
    if (y.size > 0) return y.size - x.size < 0;
    // Widened to 64 bits before multiplying, so the area of a very large texture can't overflow an
    // int. By area, 1024 x 1024 comes before 512 x 512.
    return int64_t{y.height} * y.width - int64_t{x.height} * x.width < 0;
  });
  std::string text =
      "Textrue count:" + std::to_string(inTextures.size()) + " TotalSize:" + SizeText(Total(inTextures)) + "\n";
  // At most 101 lines are written, while the header counts and sums the full list: with 150
  // textures it says 150 and the 49 last in the order go unlisted.
  for (size_t i = 0; i < inTextures.size() && i < 101; ++i) {
    const ReportEntry& texture = inTextures[i];
    text += texture.name + "TSize" + std::to_string(texture.width) + ":" + std::to_string(texture.height) +
            "  size:" + SizeText(texture.size) + "\n";
  }
  return text;
}

// The model names come first in the order given. Only the clips are sorted, largest first, and cut
// at 101 lines as in the texture report.
std::string GmCmdUIControl::GetAudioString(const std::vector<std::string>& inModels,
                                           std::vector<ReportEntry> inClips) {
  std::stable_sort(inClips.begin(), inClips.end(),
                   [](const ReportEntry& x, const ReportEntry& y) { return y.size - x.size < 0; });
  std::string text;
  for (const std::string& model : inModels) text += model + "\n";
  text += "Audio count:" + std::to_string(inClips.size()) + " TotalSize:" + SizeText(Total(inClips)) + "\n";
  for (size_t i = 0; i < inClips.size() && i < 101; ++i)
    text += inClips[i].name + "  size:" + SizeText(inClips[i].size) + "\n";
  return text;
}

namespace {

// Turns engine records into plain entries, so the report builders above work on any list and need
// no loaded assets.
std::vector<GmCmdUIControl::ReportEntry> Entries(const std::vector<engine::LoadedObject>& inObjects) {
  std::vector<GmCmdUIControl::ReportEntry> entries;
  for (const engine::LoadedObject& object : inObjects)
    entries.push_back({object.name, object.length, object.width, object.height, object.size});
  return entries;
}

}  // namespace

std::string GmCmdUIControl::GetAnimationString() { return GetAnimationString(Entries(engine::LoadedObjects::AnimationClips())); }

std::string GmCmdUIControl::GetTextureString() { return GetTextureString(Entries(engine::LoadedObjects::Textures())); }

// Adds one name per model component, so an object carrying two of them is listed twice.
std::string GmCmdUIControl::GetAudioString() {
  std::vector<std::string> models;
  for (engine::GameObject* go : engine::LoadedObjects::AllGameObjects())
    for (const RenderToTextureLive2dModel* model : go->GetComponents<RenderToTextureLive2dModel>())
      models.push_back(model->gameObject()->name());
  return GetAudioString(models, Entries(engine::LoadedObjects::AudioClips()));
}

void GmCmdUIControl::OnAniMemory() {
  // The report is built only when there is a text to show it, which spares the walk over the
  // loaded assets otherwise.
  if (engine::Text* info = MemInfo.get()) info->text = GetAnimationString();
}

void GmCmdUIControl::OnTextureMemory() {
  if (engine::Text* info = MemInfo.get()) info->text = GetTextureString();
}

void GmCmdUIControl::OnAudioMemory() {
  if (engine::Text* info = MemInfo.get()) info->text = GetAudioString();
}

// ---- stages, tutorial, activities ----

void GmCmdUIControl::OnResetAllActivity() {
  ::AccountManager* root = Root();
  if (root && root->ActivityManager)
    root->ActivityManager->GMResetAllActivity([](const WWWError* inError) {
      // Only success is announced here; the two stage commands that follow show the error's
      // message as well.
      if (!inError) Msg("重設所有活動");
    });
}

void GmCmdUIControl::OnOpenAllScene() {
  ::AccountManager* root = Root();
  if (root && root->StageManager)
    root->StageManager->GmOpenAllScene([](const WWWError* inError) { Msg(inError ? inError->Message : "開啟全場景成功"); });
}

void GmCmdUIControl::OnResetSceneLimitCount() {
  ::AccountManager* root = Root();
  if (root && root->StageManager)
    root->StageManager->GmResetSceneLimitCount([](const WWWError* inError) { Msg(inError ? inError->Message : "重置成功"); });
}

void GmCmdUIControl::OpenStage() {
  ::AccountManager* root = Root();
  // Both fields go to the manager as typed, empty text included, and nothing is reported here.
  if (root && root->StageManager) root->StageManager->GmOpenScene(ReadText(FromStageLevel.get()), ReadText(ToStageLevel.get()));
}

// Opens the stage-entry panel for the typed scene id. The scene is looked up first, so an unknown
// id is reported and this panel stays open.
void GmCmdUIControl::EnterStage() {
  SceneStaticData* scene = SceneStaticData::GetStaticData(ReadText(EnterStageLevel.get()));
  CanvasControl* canvas = CanvasControl::Instance();
  if (!scene) {
    MessageBoxControl::ShowMessage("Msg", "無此關卡");
    return;
  }
  if (!canvas) return;
  canvas->ShowPanelAsync<EnterSceneUIControl>(
      std::string(EnterSceneUIControl::Name),
      [console = engine::Ref<GmCmdUIControl>(this), scene](EnterSceneUIControl* panel) {
        if (!panel) return;
        // Closes the console only once the new panel exists, which also resumes the game. If the
        // panel fails to load, the console stays open and the game stays paused.
        if (GmCmdUIControl* self = console.get()) self->OnClose();
        // The scene and the flag go in before Reset(), so they are in place when it runs.
        panel->SetEnterSceneStaticData(scene);
        panel->IsFromGmTool = true;
        panel->Reset();
        if (LobbyToolBar* bar = LobbyToolBar::Instance()) bar->ShowPanel(panel->gameObject(), true);
      });
}

void GmCmdUIControl::OnTeachingSet() { StartCoroutine(ProcessTeaching()); }

engine::Task GmCmdUIControl::ProcessTeaching() {
  ::AccountManager* root = Root();
  std::optional<int32_t> step = ReadInt(TeachingID.get());
  if (!root || !root->TeachingManager || !step) co_return;
  // The flag is shared between coroutine and callback, so a reply that comes after the coroutine
  // has ended still writes to live memory. The loop yields once per frame until the flag falls,
  // and not at all if the reply comes at once.
  auto waiting = std::make_shared<bool>(true);
  root->TeachingManager->GmSetTeaching(*step, [waiting] { *waiting = false; });
  while (*waiting) co_yield engine::WaitForEndOfFrame{};
  Msg("設定完成");
}

void GmCmdUIControl::OnSetOneTeaching() {
  ::AccountManager* root = Root();
  std::optional<int32_t> step = ReadInt(TeachingID.get());
  // Needs no coroutine, since the message is shown straight from the callback.
  if (root && root->TeachingManager && step) root->TeachingManager->GmSetOneTeaching(*step, [] { Msg("設定完成"); });
}

void GmCmdUIControl::OnReStartExpedition() {
  ::AccountManager* root = Root();
  // The message follows any reply, with or without an error, unlike OnEndExpedition, which stays
  // silent on an error.
  if (root && root->ExpeditionManager) root->ExpeditionManager->GMReStartLevel([](const WWWError*) { Msg("遠征重置完成!!!"); });
}

void GmCmdUIControl::OnEndExpedition() {
  ::AccountManager* root = Root();
  if (root && root->ExpeditionManager)
    root->ExpeditionManager->GMEndGame([](const WWWError* inError) {
      if (!inError) Msg("遠征過關完成!!!");
    });
}

void GmCmdUIControl::OnEndAbyss() {
  ::AccountManager* root = Root();
  if (!root || !root->AbyssManager) return;
  root->AbyssManager->GMEndStage([root](const WWWError* inError) {
    if (inError) return;
    // Fetches the data again, because the finished stage has changed it. The manager is tested
    // anew since the reply may come much later than the request.
    if (root->AbyssManager) root->AbyssManager->QueryAbyssData([](const WWWError*, const ::AbyssPlayerContainer*) {});
    Msg("深淵過關完成!!!");
  });
}

void GmCmdUIControl::OnResetAbyss() {
  ::AccountManager* root = Root();
  if (root && root->AbyssManager)
    root->AbyssManager->GMReset([](const WWWError* inError) {
      if (!inError) Msg("深淵重置!!!");
    });
}

void GmCmdUIControl::OnNextAbyss() {
  ::AccountManager* root = Root();
  if (root && root->AbyssManager)
    root->AbyssManager->GMNextWeek([](const WWWError* inError) {
      if (!inError) Msg("深淵結算完成!!!");
    });
}

void GmCmdUIControl::SetUnlimitedTowerLayer() {
  GmManager* gm = Gm();
  if (!gm) return;
  // A blank or unreadable layer is sent as 0 instead of stopping the command.
  gm->GmPassUnlimitedTower(ReadInt(UnlimitedTowerLayerField.get()).value_or(0), [] {
    // A static flag, so it can be raised whether or not a tower panel is open.
    UnlimitedTowerPanel::GmRefresh = true;
    Msg("無限塔設定完成!");
  });
}

void GmCmdUIControl::CreateNewQuest() {
  if (GmManager* gm = Gm())
    gm->GMCreateQuest(ReadInt(QuestIDField.get()).value_or(0), [](const QuestData* inQuest) {
      // The reverse of most handlers here: a created quest passes without a message, and only a
      // missing one is reported.
      if (!inQuest) Msg("無此任務");
    });
}

// ---- pets and heroes ----

void GmCmdUIControl::SetPetFeel() {
  if (GmManager* gm = Gm())
    gm->GMAddPetFeel(ReadText(PetID.get()), ReadInt(FeelValue.get()).value_or(0), Report("加寵物好感 成功", "加寵物好感 失敗"));
}

void GmCmdUIControl::GMSetPetQuestComplate() {
  if (GmManager* gm = Gm()) gm->GMSetPetQuestComplate(Report("設定妖精任務時間倒數1分鐘", "設定失敗"));
}

void GmCmdUIControl::OnOpenAllRole() {
  if (GmManager* gm = Gm()) gm->GmOpenAllRole(Report("開放所有角色完成...", "取得所有角色失敗了...XD"));
}

void GmCmdUIControl::OnGetAllPet() {
  if (GmManager* gm = Gm()) gm->GmGetAllPet(Report("取得所有妖精...", "取得所有妖精失敗了...XD"));
}

void GmCmdUIControl::OnGetAllPetAndSetFullFeel() {
  if (GmManager* gm = Gm()) gm->GmGetAllPetAndSetFullFeel(Report("取得所有妖精...親密度30級", "取得所有妖精失敗了...XD"));
}

void GmCmdUIControl::OnSetTouchHead() {
  if (GmManager* gm = Gm())
    gm->GmSetTouchHead([](bool ok) {
      // The number shown comes from the static table, not from the reply.
      Msg(ok ? "摸頭次數 " + std::to_string(PublicVariableStaticData::PetTouchHeadCheck()) + " 次" : "失敗了...XD");
    });
}

// ---- PVP, guilds, world boss ----

void GmCmdUIControl::OnSetKingScore() {
  ::AccountManager* root = Root();
  // Takes its number from the energy field, which also serves OnSetEnergy and OnSetGuildBossPoint.
  std::optional<int32_t> n = ReadInt(EnergyInput.get());
  if (root && root->MatchRoomManager && n)
    root->MatchRoomManager->GMSetKingScore(*n, [value = *n](const WWWError* inError) {
      if (!inError) Msg("盃數增加 " + std::to_string(value));
    });
}

void GmCmdUIControl::OnSetGuildBossPoint() {
  ::AccountManager* root = Root();
  std::optional<int32_t> n = ReadInt(EnergyInput.get());
  if (root && root->GuildBossManager && n) root->GuildBossManager->GM_SetGildBPoint(*n, nullptr);
}

void GmCmdUIControl::OnAddPVP1V1Score() {
  ::AccountManager* root = Root();
  // This field supplies the score here and the fight value in OnPVPFightValue.
  std::optional<int32_t> n = ReadInt(FightValueField.get());
  if (root && root->PVP1V1Manager && n) root->PVP1V1Manager->GMPVP1V1AddScore(*n, nullptr);
}

void GmCmdUIControl::OnPVPFightValue() {
  ::AccountManager* root = Root();
  std::optional<int32_t> n = ReadInt(FightValueField.get());
  if (root && root->AIPVPManager && n) root->AIPVPManager->GM_SetNowFightValue(*n);
}

void GmCmdUIControl::OnGuildBossDamage() {
  ::AccountManager* root = Root();
  // Borrows the drop test's two fields: DropCount holds the damage and DropID the text sent with
  // it.
  std::optional<int32_t> damage = ReadInt(DropCount.get());
  if (!root || !root->GuildBossManager || !damage) return;
  GuildBossManager* bosses = root->GuildBossManager.get();
  // Replies reach the callback only while the account root (and so its
  // guild boss manager) lives.
  bosses->GM_GuildBossDamage(ReadText(DropID.get()), *damage, [bosses] {
    const auto& held = bosses->GuildBossContainer().Data;
    // Written to the log instead of a message box, and only when boss data is held.
    if (held) engine::Log::Info("NowBossHP:" + std::to_string(held->Info.NowHP()));
  });
}

void GmCmdUIControl::OnChangeGuildBossToNextWeek() {
  ::AccountManager* root = Root();
  if (root && root->GuildBossManager)
    root->GuildBossManager->GM_ChangeGuildBossToNextWeek([](const WWWError* inError) {
      Msg(inError ? inError->ToString() : "Change GuildBoss Score To Last Week.   Relogin Get Reward ");
    });
}

void GmCmdUIControl::OnChangePVP1V1ToNextWeek() {
  ::AccountManager* root = Root();
  if (root && root->PVP1V1Manager)
    root->PVP1V1Manager->GMPVP1V1NextWeek([](const WWWError* inError) {
      Msg(inError ? inError->ToString() : "Change PVP1v1 Score To Last Week.   Relogin Get Reward ");
    });
}

void GmCmdUIControl::OnWorldBossDamage() {
  ::AccountManager* root = Root();
  // Read as 64 bits, so damage such as 3000000000 gets through; ReadInt would reject it and
  // nothing would be sent.
  std::optional<int64_t> n = ReadLong(DropCount.get());
  if (root && root->WorldBossManager && n) root->WorldBossManager->GM_WorldBossDamage(*n);
}

void GmCmdUIControl::OnNextWorldBoss() {
  ::AccountManager* root = Root();
  if (root && root->WorldBossManager) root->WorldBossManager->GM_NextBoss();
}

void GmCmdUIControl::OnResetGuildQuest() {
  ::AccountManager* root = Root();
  if (!root) return;
  // The manager stores the reply's quest state; the message follows every
  // reply, failed or not.
  if (!root->GuildQuestManager) return;
  root->GuildQuestManager->GM_ResetQuesr([](const WWWError*, const ::GuildAccountInfo*) { Msg("重設任務完成"); });
}

void GmCmdUIControl::ResetGuildActivityQuest() {
  ::AccountManager* root = Root();
  if (root && root->GuildActivityQuestManager) root->GuildActivityQuestManager->GMResetGuildActivityQuest([] { Msg("重置完成"); });
}

// ---- stores, events, mail ----

void GmCmdUIControl::OnTestMail() {
  ::AccountManager* root = Root();
  if (!root || !root->MailManager) return;
  root->MailManager->GMTestMail();
  // Confirms that the request was made; no reply is awaited.
  Msg("新增測試信");
}

void GmCmdUIControl::OnResetCarnival() {
  if (GmManager* gm = Gm()) gm->GMResetCarnival(Report("嘉年華重置成功!", "嘉年華重置失敗!"));
}

void GmCmdUIControl::OnResetShop() {
  if (GmManager* gm = Gm()) gm->GmResetShop(Report("重置商店成功!", "重置商店失敗!"));
}

void GmCmdUIControl::OnResetCustomStore() {
  if (GmManager* gm = Gm()) gm->GMResetCustomStore(Report("重置禮包成功!", "重置禮包失敗!"));
}

void GmCmdUIControl::OnRestartFirstFailGame() {
  if (::AccountManager* root = Root(); root && root->BusinessActivityManager)
    root->BusinessActivityManager->RestartFirstFailGameRecord();
}

void GmCmdUIControl::ResetSignIn() {
  if (::AccountManager* root = Root(); root && root->SignInManager)
    root->SignInManager->GMResetRewardTime([] { Msg("重置完成"); });
}

void GmCmdUIControl::UpdateSignIn() {
  if (::AccountManager* root = Root(); root && root->SignInManager)
    root->SignInManager->GMUpdateRewardTime([] { Msg("更新完成"); });
}

void GmCmdUIControl::SetReturnSignIn() {
  if (::AccountManager* root = Root(); root && root->SignInManager)
    root->SignInManager->GMSetReturnTime([] { Msg("更新完成"); });
}

// ---- drop test ----

void GmCmdUIControl::OnDrop() { StartCoroutine(ProcessDrop()); }

// Requests one drop at a time and sends the next only after the reply, so the log blocks stay in
// order. Everything collected is shown together at the end. An unreadable count stops at once, and
// zero or less runs no round and opens no panel.
engine::Task GmCmdUIControl::ProcessDrop() {
  std::optional<int32_t> count = ReadInt(DropCount.get());
  if (!count) co_return;
  // The list outlives the coroutine, so without this a second run would show the first run's items
  // again. The callback uses it without capturing this, which works because it is a static member.
  TotalDropItems.clear();
  for (int32_t i = 0; i < *count; ++i) {
    // Looked up again each round, because the account root may have gone away during the wait.
    GmManager* gm = Gm();
    if (!gm) co_return;
    auto waiting = std::make_shared<bool>(true);
    // The id is read inside the loop, so editing the field during a run changes the remaining
    // rounds.
    gm->GmTestDrop(ReadText(DropID.get()), [waiting, i](const std::vector<ItemData>* inItems) {
      *waiting = false;
      // The waiting flag has already been lowered, so a reply without items skips the log and
      // still lets the loop go on.
      if (!inItems) return;
      // Rounds are numbered from 0, so a count of 3 logs 0, 1 and 2.
      engine::Log::Info(fmt::format("==============第{}次掉落=================", i));
      for (const ItemData& item : *inItems) {
        const ItemStaticData* row = ItemStaticData::GetStaticData(item.StaticID());
        // An item without a table row is logged with an empty name and still collected. A row
        // named Potion with id p1 and count 3 reads "Potion(p1)x3".
        engine::Log::Info(fmt::format("{}({})x{}", row ? row->ItemName() : std::string(), item.StaticID(), item.Count));
      }
      engine::Log::Info("================================================");
      TotalDropItems.insert(TotalDropItems.end(), inItems->begin(), inItems->end());
    });
    while (*waiting) co_yield engine::WaitForEndOfFrame{};
  }
  if (!TotalDropItems.empty())
    ExtraRewardUIControl::ShowPanel(TextSource::Get("UI_MsgBox_GetItem"), TotalDropItems, nullptr, true);
}

// ---- the device's saved account ----

void GmCmdUIControl::OnChangeAID() { GameControl::SetSavedID(ReadText(EnterStageLevel.get())); }

// The stage-entry field doubles as the id input, for this command and for OnChangeAID. The text is
// saved as typed.
void GmCmdUIControl::OnChangeDBID() { GameControl::SetSavedDBID(ReadText(EnterStageLevel.get())); }

void GmCmdUIControl::ResetAccount() {
  DebugInfoSetting::ResetAccount();
  // The result of the box is ignored, so any answer quits the game. Until then it keeps running
  // after the reset.
  MessageBoxControl::ShowMessage(MsgTitle, "請重新啟動遊戲", [](MessageBoxResult) { GameControl::DirectQuitGame(); });
}

void GmScreens::RegisterTypes() {
  using engine::UIHandlers;
  using C = GmCmdUIControl;
  engine::ComponentRegistry::Register<C>();
  // Maps each name to its method. A new handler needs an entry here to be found by name, and it
  // must take no arguments and return nothing to fit the table.
  const std::pair<const char*, void (C::*)()> handlers[] = {
      {"OnSetMoney", &C::OnSetMoney},
      {"OnAddGuildPoint", &C::OnAddGuildPoint},
      {"OnSetGold", &C::OnSetGold},
      {"OnSetEnergy", &C::OnSetEnergy},
      {"OnAddItem", &C::OnAddItem},
      {"OnQueryItemByName", &C::OnQueryItemByName},
      {"OnAniMemory", &C::OnAniMemory},
      {"OnTextureMemory", &C::OnTextureMemory},
      {"OnAudioMemory", &C::OnAudioMemory},
      {"OnResetAllActivity", &C::OnResetAllActivity},
      {"OnOpenAllScene", &C::OnOpenAllScene},
      {"OnResetSceneLimitCount", &C::OnResetSceneLimitCount},
      {"OpenStage", &C::OpenStage},
      {"EnterStage", &C::EnterStage},
      {"OnTeachingSet", &C::OnTeachingSet},
      {"OnSetOneTeaching", &C::OnSetOneTeaching},
      {"OnReStartExpedition", &C::OnReStartExpedition},
      {"OnEndExpedition", &C::OnEndExpedition},
      {"OnEndAbyss", &C::OnEndAbyss},
      {"OnResetAbyss", &C::OnResetAbyss},
      {"OnNextAbyss", &C::OnNextAbyss},
      {"SetUnlimitedTowerLayer", &C::SetUnlimitedTowerLayer},
      {"CreateNewQuest", &C::CreateNewQuest},
      {"SetPetFeel", &C::SetPetFeel},
      {"GMSetPetQuestComplate", &C::GMSetPetQuestComplate},
      {"OnOpenAllRole", &C::OnOpenAllRole},
      {"OnGetAllPet", &C::OnGetAllPet},
      {"OnGetAllPetAndSetFullFeel", &C::OnGetAllPetAndSetFullFeel},
      {"OnSetTouchHead", &C::OnSetTouchHead},
      {"OnSetKingScore", &C::OnSetKingScore},
      {"OnSetGuildBossPoint", &C::OnSetGuildBossPoint},
      {"OnAddPVP1V1Score", &C::OnAddPVP1V1Score},
      {"OnPVPFightValue", &C::OnPVPFightValue},
      {"OnGuildBossDamage", &C::OnGuildBossDamage},
      {"OnChangeGuildBossToNextWeek", &C::OnChangeGuildBossToNextWeek},
      {"OnChangePVP1V1ToNextWeek", &C::OnChangePVP1V1ToNextWeek},
      {"OnWorldBossDamage", &C::OnWorldBossDamage},
      {"OnNextWorldBoss", &C::OnNextWorldBoss},
      {"OnResetGuildQuest", &C::OnResetGuildQuest},
      {"ResetGuildActivityQuest", &C::ResetGuildActivityQuest},
      {"OnTestMail", &C::OnTestMail},
      {"OnResetCarnival", &C::OnResetCarnival},
      {"OnResetShop", &C::OnResetShop},
      {"OnResetCustomStore", &C::OnResetCustomStore},
      {"OnRestartFirstFailGame", &C::OnRestartFirstFailGame},
      {"ResetSignIn", &C::ResetSignIn},
      {"UpdateSignIn", &C::UpdateSignIn},
      {"SetReturnSignIn", &C::SetReturnSignIn},
      {"OnDrop", &C::OnDrop},
      {"OnChangeAID", &C::OnChangeAID},
      {"OnChangeDBID", &C::OnChangeDBID},
      {"ResetAccount", &C::ResetAccount},
      {"OnClose", &C::OnClose},
      {"AutoLearnSkill", &C::AutoLearnSkill},
      {"OnCharacterGrow", &C::OnCharacterGrow},
  };
  for (const auto& [name, handler] : handlers) UIHandlers::Register<C>(name, handler);
}
