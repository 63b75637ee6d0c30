/*
 * Plays a dialogue show over a paused battle. BeginShow opens the panel and pauses the game,
 * SetShowData clears the stage, and StartLine runs the SetNowDialog coroutine, which brings in a
 * line's music, voice, roles, picture and words. Next and OnSkip find their place by looking up
 * NowDialog, the line the coroutine last made current, in the show's list. CloseShow puts the
 * battle back and hands the show's ID to the finish callback. Install connects all this to the
 * wave, animation, login and screen services.
 */
#include "quests/screens/dialogue/ShowPanel.h"

#include "app/AppServices.h"
#include "app/GameControl.h"
#include "app/LoginServices.h"
#include "app/MiscSetting.h"
#include "battle/characters/AnimationEventUtility.h"
#include "battle/hud/BattleHUDControl.h"
#include "battle/scene/BattleStageControl.h"
#include "battle/scene/GameCameraControl.h"
#include "battle/scene/LevelDesignControl.h"
#include "battle/scene/WaveControl.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/render/TimedSelfDestruct.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Time.h"
#include "engine/ui/UIEvent.h"
#include "foundation/audio/SoundControl.h"
#include "foundation/core/PathGuard.h"
#include "foundation/effects/EffectControl.h"
#include "foundation/resources/FileSystem.h"
#include "foundation/ui/CanvasControl.h"
#include "foundation/ui/ImageLerpControl.h"
#include "foundation/ui/ShakeObject.h"
#include "net/ConnectionUI.h"
#include "quests/model/DialogStaticData.h"
#include "tables/LocalizationText.h"

#include <algorithm>
#include <cctype>
#include <memory>

namespace {

constexpr std::string_view kBusyFlag = "";

void SetActive(engine::GameObject* inObject, bool inActive) {
  if (inObject) inObject->SetActive(inActive);
}
// A game object is switched directly and a component through the object that owns it. An empty
// reference is ignored, so a panel with an unset field still works.
template <class C>
void SetActive(const engine::Ref<C>& inRef, bool inActive) {
  if (!inRef) return;
  if constexpr (std::is_same_v<C, engine::GameObject>) {
    inRef->SetActive(inActive);
  } else {
    inRef->gameObject()->SetActive(inActive);
  }
}
bool ActiveSelf(const engine::Ref<engine::GameObject>& inObject) { return inObject && inObject->activeSelf(); }
void SetText(const engine::Ref<engine::Text>& inText, const std::string& inValue) {
  if (inText) inText->text = inValue;
}
std::string TextOf(const engine::Ref<engine::Text>& inText) { return inText ? inText->text : std::string(); }

void DestroyChildren(engine::Component* inParent) {
  if (!inParent) return;
  engine::Transform* t = inParent->transform();
  // Goes from the last child to the first, so the indices still to come stay right even if a
  // destroyed child leaves the list at once.
  for (int i = t->childCount() - 1; i >= 0; --i) engine::Destroy(t->GetChild(i)->gameObject());
}
void DestroyChildren(engine::GameObject* inParent) {
  if (inParent) DestroyChildren(inParent->transform());
}

// Null while GameControl is not initialised. The callers below then use full volume or leave the
// render setting alone.
CustomSetting* Settings() {
  if (GameControl::IsNotInit_ForBot()) return nullptr;
  return GameControl::Instance()->CustomSetting.get();
}
float UserMusicVolume() {
  const CustomSetting* settings = Settings();
  return settings ? settings->BGMVolume() : 1.0f;
}
void ApplyRenderSetting() {
  if (CustomSetting* settings = Settings()) settings->SetRenderSetting();
}
// The level is multiplied by the player's own music volume: 0.5 with a setting of 0.8 plays at
// 0.4. The product is assigned, so repeated calls do not add up.
void SetMainMusicVolume(float inLevel) {
  SoundControl* sound = SoundControl::Existing();
  if (sound && sound->BGM) sound->BGM->volume = inLevel * UserMusicVolume();
}

// Reads prefix1, prefix2 and so on until a lookup gives back the key itself, which is taken to
// mean that there is no such text. A gap therefore ends the list: with 1, 2 and 4 defined, two
// texts come back.
std::vector<std::string> LocalizedList(std::string_view inPrefix) {
  std::vector<std::string> out;
  for (int i = 1;; ++i) {
    const std::string key = std::string(inPrefix) + std::to_string(i);
    std::string text = LocalizationText::Get(key);
    if (text == key) return out;
    out.push_back(std::move(text));
  }
}

// Name lists shared by the whole process. GetRandomNames fills all three in one go, and they stay
// until ResetForTests.
struct RandomNames {
  bool filled = false;
  std::vector<std::string> role1;
  std::vector<std::string> role2;
  std::vector<std::string> pre;
};
RandomNames& Names() {
  static RandomNames names;
  return names;
}

// A role model that has been set up: its render texture goes, then the model.
void ReleaseModel(engine::Ref<RenderToTextureLive2dModel>& inModel) {
  if (!inModel) return;
  inModel->ReleaseTexture();
  engine::Destroy(inModel->gameObject());
  // Clearing the reference makes a second release of the same slot return at the check above.
  inModel = {};
}

}  // namespace

std::optional<std::string> ShowPanel::SafeResourcePath(std::string_view inPath) {
  // A drive letter reads as a relative name to PathGuard only when it is
  // followed by nothing; refuse any ':' outright, as resource paths have none.
  if (inPath.find(':') != std::string_view::npos) return std::nullopt;
  std::optional<PathGuard::Relative> safe = PathGuard::Normalize(inPath);
  // A path that Normalize would change is refused, not repaired, so the text that gets loaded is
  // exactly the text in the table.
  if (!safe || safe->path != inPath) return std::nullopt;
  return safe->path;
}

// Accepts '#' with six or eight hex digits, or one of the names below in any letter case;
// everything else, empty text included, gives nullopt. "#FF8000" yields 255/255, 128/255 and 0, so
// red 1, green about 0.5 and blue 0.
std::optional<engine::Color> ShowPanel::ParseHtmlColor(std::string_view inText) {
  auto hex = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  if (!inText.empty() && inText[0] == '#') {
    const std::string_view digits = inText.substr(1);
    if (digits.size() != 6 && digits.size() != 8) return std::nullopt;
    // Alpha starts at 1 and is replaced only when a fourth pair of digits is given.
    float parts[4] = {0, 0, 0, 1};
    for (size_t i = 0; i < digits.size(); i += 2) {
      const int hi = hex(digits[i]);
      const int lo = hex(digits[i + 1]);
      if (hi < 0 || lo < 0) return std::nullopt;
      parts[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return engine::Color(parts[0], parts[1], parts[2], parts[3]);
  }
  struct Named {
    std::string_view name;
    engine::Color color;
  };
  static const Named kNames[] = {
      {"red", {1, 0, 0, 1}},
      {"cyan", {0, 1, 1, 1}},
      {"blue", {0, 0, 1, 1}},
      {"darkblue", {0, 0, 160.0f / 255, 1}},
      {"lightblue", {173.0f / 255, 216.0f / 255, 230.0f / 255, 1}},
      {"purple", {128.0f / 255, 0, 128.0f / 255, 1}},
      {"yellow", {1, 1, 0, 1}},
      {"lime", {0, 1, 0, 1}},
      {"fuchsia", {1, 0, 1, 1}},
      {"white", {1, 1, 1, 1}},
      {"silver", {192.0f / 255, 192.0f / 255, 192.0f / 255, 1}},
      {"grey", {128.0f / 255, 128.0f / 255, 128.0f / 255, 1}},
      {"black", {0, 0, 0, 1}},
      {"orange", {1, 165.0f / 255, 0, 1}},
      {"brown", {165.0f / 255, 42.0f / 255, 42.0f / 255, 1}},
      {"maroon", {128.0f / 255, 0, 0, 1}},
      {"green", {0, 128.0f / 255, 0, 1}},
      {"olive", {128.0f / 255, 128.0f / 255, 0, 1}},
      {"navy", {0, 0, 128.0f / 255, 1}},
      {"teal", {0, 128.0f / 255, 128.0f / 255, 1}},
      {"aqua", {0, 1, 1, 1}},
      {"magenta", {1, 0, 1, 1}},
  };
  std::string lower(inText);
  // The character goes through unsigned char because tolower is undefined for negative values
  // other than EOF, which bytes outside ASCII can become.
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  for (const Named& n : kNames)
    if (n.name == lower) return n.color;
  return std::nullopt;
}

// The show is held by pointer and its lines are read until the panel closes, so it must outlive
// the run. The lambda is mutable so that the callback can be moved out of its capture.
void ShowPanel::BeginShow(const ::ShowData* inShow, FinishCallback inFinishCallback) {
  UIPanel<::ShowPanel>::ShowPanel([inShow, callback = std::move(inFinishCallback)](ShowPanel* panel) mutable {
    if (!panel) return;
    if (BattleStageControl* stage = BattleStageControl::Instance(); stage && stage->BattleHUDControl)
      stage->BattleHUDControl->set_Visiable(false);
    SetText(panel->LogText, "");
    panel->SetShowData(inShow);
    panel->m_FinishCallback = std::move(callback);
    ApplyRenderSetting();
  });
  // The battle stops at once, without waiting for the panel.
  GameControl::PauseGame();
}

bool ShowPanel::IsShow() { return UIPanel<ShowPanel>::IsShow(); }

void ShowPanel::SetBusy(bool inBusy) {
  if (inBusy)
    ConnectionUI::Show(kBusyFlag);
  else
    ConnectionUI::Hide(kBusyFlag);
}

// The panel is hidden and not destroyed between shows, so whatever the last one left in the texts,
// role images and picture has to be cleared before the first line starts.
void ShowPanel::SetShowData(const ::ShowData* inShow) {
  // Lowers or raises the main music to the dialogue level for the length of the show; CloseShow
  // sets the battle level again.
  SetMainMusicVolume(MiscSetting::Instance().DialogBGMVolume);
  m_ShowData = inShow;
  // Stays raised while the first line loads; SetNowDialog lowers it once that line is on screen.
  SetBusy(true);
  SetText(Speaker, "");
  SetText(Dialog, "");
  SetText(DramaDialog, "");
  for (engine::RawImage* image : Roles()) SetActive(image ? image->gameObject() : nullptr, false);
  for (engine::RawImage* image : MonsterImages()) SetActive(image ? image->gameObject() : nullptr, false);
  DestroyChildren(DialogImageTransfrom.get());
  if (inShow) engine::Log::Infof("[ShowPanel] show {} begins", inShow->ShowID);
  if (!inShow || inShow->DialogueDatas.empty()) {
    CloseShow();
    return;
  }
  StartLine(inShow->DialogueDatas.front().get());
}

void ShowPanel::StartLine(const DialogStaticData* inLine) {
  // The registry's object hosts the line, so hiding the panel does not stop it.
  engine::Behaviour* host = CanvasControl::Instance();
  if (!host) host = this;
  // The coroutine gets a Ref and not a bare this, because its host can outlive the panel.
  host->StartCoroutine(SetNowDialog(engine::Ref<ShowPanel>(this), inLine));
}

// Each entry ends in a newline, and OnLog counts those newlines to size the scroll area.
void ShowPanel::AppendLog(const std::string& inText) {
  if (LogText) LogText->text += inText + "\n";
}

// Both boxes receive the words, since DialogType decides which of the two panels is visible.
void ShowPanel::ShowDialogWords() {
  if (!NowDialog) return;
  SetText(Dialog, NowDialog->DialogText());
  SetText(DramaDialog, NowDialog->DialogText());
  AppendLog(NowDialog->SpeakerText() + ": " + NowDialog->DialogText());
}

// Brings one line onto the screen in numbered steps. The panel may be destroyed during any wait,
// so self is tested again after each co_yield, before anything is touched; a new wait needs the
// same test.
engine::Task ShowPanel::SetNowDialog(engine::Ref<ShowPanel> self, const DialogStaticData* inLine) {
  if (!self || !inLine) co_return;
  // The show-type words, CantSkip and DialogType are this line's; every other
  // column is read from the current line when its step runs, which a skip may
  // have changed meanwhile.
  const bool isBlack = inLine->ContainsType(DialogStaticData::Black_ShowType);
  const bool isBlackTitle = inLine->ContainsType(DialogStaticData::BlackTitle_ShowType);
  const bool isFull = inLine->ContainsType(DialogStaticData::Full_ShowType);
  const bool shakeBackground = inLine->ContainsType(DialogStaticData::ShakeBackground_ShowType);
  const bool shakeCharacter = inLine->ContainsType(DialogStaticData::ShakeCharacter_ShowType) ||
                              inLine->ContainsType(DialogStaticData::ShakeDialogCharacter_ShowType);
  const bool shakeDialog = inLine->ContainsType(DialogStaticData::ShakeDialog_ShowType);
  const bool cantSkip = inLine->CantSkip;
  const int dialogType = inLine->DialogType;

  // 1.
  self->NowDialog = inLine;
  SetText(self->Dialog, "");
  if (self->NowEffect) {
    self->DestoryEffect(self->NowEffect.get());
    self->NowEffect = {};
  }
  // Step 11 shakes the dialogue box only if it finds this component, so it is added here once.
  // Roles and the picture get none here and are passed over when they lack it.
  if (self->DialogPanel && !self->DialogPanel->GetComponent<ShakeObject>())
    self->DialogPanel->AddComponent<ShakeObject>();
  SetActive(self->SkipButton, !cantSkip);

  // 2.
  SoundControl* sound = SoundControl::Instance();
  if (!self->NowDialog->Music.empty() && sound) {
    // The track's name has to be taken before PlayDialogBGM runs, because CloseShow hands it to
    // PlayBGM to bring the battle music back.
    self->NowBackgroudMusic = sound->CurrentBGMName;
    sound->PlayDialogBGM(self->NowDialog->Music);
  }
  // 3.
  while (true) {
    // Looked up anew each frame, since the sound control may go away during the wait. Having none
    // counts as ready, so the line goes on in silence.
    SoundControl* s = SoundControl::Existing();
    if (!s || s->Ready) break;
    co_yield engine::NextFrame{};
    if (!self) co_return;
  }
  // 4.
  if (!self->NowDialog->Sound.empty()) {
    const std::vector<std::string> pieces = DialogStaticData::SplitList(self->NowDialog->Sound);
    // Shared with the callbacks, because one may still arrive after this coroutine has ended and
    // its locals are gone.
    auto done = std::make_shared<size_t>(0);
    for (size_t i = 0; i < pieces.size(); ++i) {
      SoundControl* s = SoundControl::Existing();
      if (pieces[i].empty() || !s) {
        // A piece that starts no sound gets no callback, so it is counted here or the wait below
        // would not end. With three pieces and the middle one empty, the count reaches 3 after two
        // callbacks.
        ++*done;
        continue;
      }
      s->PlayDialogSound(pieces[i], static_cast<int>(i), [done](float, engine::AudioSource*) { ++*done; });
    }
    while (*done < pieces.size()) {
      co_yield engine::NextFrame{};
      if (!self) co_return;
    }
  }
  // 5.
  if (isBlack) {
    // A black line ends here, before roles, picture and buttons, and wins when the line carries
    // the title type too. NextButton is left as it was, and Next needs it active to move on. The
    // black panel stays until a later ordinary line reaches step 12.
    SetActive(self->BlackPanel, true);
    SetText(self->BlackText, self->NowDialog->DialogText());
    SetText(self->Dialog, self->NowDialog->DialogText());
    self->AppendLog(self->NowDialog->DialogText());
    self->SetBusy(false);
    engine::Log::Infof("[ShowPanel] black screen {}: {}", self->NowDialog->ID, self->NowDialog->DialogText());
    co_return;
  }
  // 6.
  if (isBlackTitle) {
    // With no title text to write to, the line shows nothing, but the busy sign must still come
    // down.
    if (!self->BlackTitleText) {
      self->SetBusy(false);
      co_return;
    }
    SetActive(self->BlackPanel_Title, true);
    SetText(self->BlackTitleText, self->NowDialog->DialogText());
    SetText(self->Dialog, self->NowDialog->DialogText());
    self->AppendLog(self->NowDialog->DialogText());
    self->SetBusy(false);
    co_return;
  }
  // 7.
  SetActive(self->NextButton, false);
  for (int slot = 0; slot < 3; ++slot) {
    // Read again for each slot, because a skip during the wait in SetRole can make another line
    // current.
    const DialogStaticData* row = self->NowDialog;
    // The order is image, motion, face, scale, colour, monster image and monster prefab, and the
    // SetRole call below picks them out by index. The entries point into the row, so the row has
    // to stay loaded until SetRole is done.
    const std::array<const std::string*, 7> cols =
        slot == 0   ? std::array{&row->Role1, &row->Role1Motion, &row->Role1Face, &row->Role1Scale, &row->Role1Color,
                                 &row->Monster1Image, &row->Monster1Prefab}
        : slot == 1 ? std::array{&row->Role2, &row->Role2Motion, &row->Role2Face, &row->Role2Scale, &row->Role2Color,
                                 &row->Monster2Image, &row->Monster2Prefab}
                    : std::array{&row->Role3, &row->Role3Motion, &row->Role3Face, &row->Role3Scale, &row->Role3Color,
                                 &row->Monster3Image, &row->Monster3Prefab};
    const std::vector<std::string>& effects =
        slot == 0 ? row->Role1Effects() : slot == 1 ? row->Role2Effects() : row->Role3Effects();
    co_yield self->SetRole(self->Roles()[static_cast<size_t>(slot)], slot, *cols[0], *cols[1], *cols[2], *cols[3],
                           *cols[4], effects, self->MonsterImages()[static_cast<size_t>(slot)], *cols[5], *cols[6]);
    if (!self) co_return;
  }
  // 8.
  const std::string picture = self->NowDialog->DialogImagePerfab;
  // The word "no" removes the picture, an empty column keeps the one from earlier lines, and any
  // other value replaces it.
  if (picture == "no") {
    DestroyChildren(self->DialogImageTransfrom.get());
  } else if (!picture.empty()) {
    // Filled by the callback through a reference. It lives in the coroutine's frame, so the load
    // has to be awaited here.
    engine::GameObject* loaded = nullptr;
    if (std::optional<std::string> path = SafeResourcePath(picture)) {
      co_yield FileSystem::Instance().CoLoadGameObjectAsync(*path, [&loaded](engine::GameObject* go) { loaded = go; });
      if (!self) co_return;
    } else {
      engine::Log::Errorf("[ShowPanel] refused picture path {}", picture);
    }
    // The old picture is removed only once the load has ended, so it stays visible meanwhile. A
    // refused path or a failed load also ends up here and leaves no picture.
    DestroyChildren(self->DialogImageTransfrom.get());
    if (loaded && self->DialogImageTransfrom) engine::Instantiate(*loaded, self->DialogImageTransfrom->transform());
  }
  // 9.
  SetActive(self->DialogPanel, false);
  SetActive(self->DramaPanel, false);
  if (self->DialogImageTransfrom) {
    // A full-picture line moves the picture to the last place among its siblings and opens neither
    // text panel. Other lines put it first and open the one panel that matches DialogType.
    if (isFull) {
      self->DialogImageTransfrom->transform()->SetAsLastSibling();
    } else {
      self->DialogImageTransfrom->transform()->SetAsFirstSibling();
      if (dialogType == static_cast<int>(DialogStaticData::E_DialogType::Normal)) SetActive(self->DialogPanel, true);
      if (dialogType == static_cast<int>(DialogStaticData::E_DialogType::Drama)) SetActive(self->DramaPanel, true);
    }
  }
  // 10.
  if (!self->NowDialog->SpeakerText().empty()) {
    SetText(self->Speaker, self->NowDialog->SpeakerText());
    self->ShowDialogWords();
  }
  // 11.
  if (shakeBackground) {
    if (BattleStageControl* stage = BattleStageControl::Instance(); stage && stage->GameCameraControl)
      stage->GameCameraControl->StartShake({0, 0.15f, 0}, 100, 1);
    if (self->DialogImageTransfrom)
      if (auto* shake = self->DialogImageTransfrom->GetComponent<ShakeObject>())
        shake->StartShake({0, 10.15f, 0}, 100, 1);
  }
  // Only roles now on screen are shaken; the image objects of unused slots are inactive.
  if (shakeCharacter) {
    for (engine::RawImage* image : self->Roles())
      if (image && image->gameObject()->activeSelf())
        if (auto* shake = image->GetComponent<ShakeObject>()) shake->StartShake({10.03f, 10.02f, 0}, 100, 0.5f);
  }
  if (shakeDialog && self->DialogPanel)
    if (auto* shake = self->DialogPanel->GetComponent<ShakeObject>()) shake->StartShake({10.03f, 10.02f, 0}, 100, 0.5f);
  // 12.
  SetActive(self->BlackPanel, false);
  // The black panels go only now, so roles and picture are put in place while a preceding black
  // line still covers the screen.
  SetActive(self->BlackPanel_Title, false);
  self->SortRole();
  self->SetBusy(false);
  engine::Log::Infof("[ShowPanel] line {}: {}", self->NowDialog->ID, self->NowDialog->DialogText());
  // 13.
  for (int i = 0; i < kNextButtonDelayFrames; ++i) {
    // Next does nothing while its button is hidden, so these frames keep a quick second press from
    // running past a line that has only just appeared.
    co_yield engine::WaitForEndOfFrame{};
    if (!self) co_return;
  }
  SetActive(self->NextButton, true);
}

// The first press completes the words if the box does not show them yet, and stays on the line. A
// further press moves on, provided NextButton is active. The text check is left out while a black
// panel is up.
void ShowPanel::Next() {
  if (!NowDialog) return;
  const std::string& text = NowDialog->DialogText();
  if (TextOf(Dialog) != text && !ActiveSelf(BlackPanel) && BlackPanel_Title && !BlackPanel_Title->activeSelf()) {
    SetText(Dialog, text);
    SetText(DramaDialog, text);
    return;
  }
  if (!ActiveSelf(NextButton)) return;
  if (!m_ShowData) return;
  const auto& lines = m_ShowData->DialogueDatas;
  // Compares addresses and not texts, so two lines with the same words remain distinct.
  auto it = std::find_if(lines.begin(), lines.end(), [this](const auto& l) { return l.get() == NowDialog; });
  // A current line that is not part of this show starts the show again from its first line.
  // Otherwise the last line closes it and any other leads to its successor.
  if (it == lines.end()) {
    SetShowData(m_ShowData);
  } else if (it + 1 == lines.end()) {
    CloseShow();
  } else {
    StartLine((it + 1)->get());
  }
}

// Jumps to the nearest line that cannot be skipped, counting from the current one. With lines A,
// B, C and D, where C has CantSkip, a skip on A goes to C; a skip on C starts C again. If no such
// line is left, the show closes.
void ShowPanel::OnSkip() {
  if (SoundControl* sound = SoundControl::Existing()) sound->StopDialogSound();
  // A skip can come while a line is still loading with the busy sign up.
  SetBusy(false);
  if (!m_ShowData) return;
  const auto& lines = m_ShowData->DialogueDatas;
  auto it = std::find_if(lines.begin(), lines.end(), [this](const auto& l) { return l.get() == NowDialog; });
  for (; it != lines.end(); ++it) {
    if ((*it)->CantSkip) {
      StartLine(it->get());
      return;
    }
  }
  // Set only when the skip ends the whole show, not when it stops at a CantSkip line.
  if (BattleStageControl* stage = BattleStageControl::Instance()) stage->IsSkipDrama = true;
  CloseShow();
}

void ShowPanel::CloseShow() {
  for (auto& model : RoleModels) ReleaseModel(model);
  for (engine::RawImage* image : Roles()) SetActive(image ? image->gameObject() : nullptr, false);
  gameObject()->SetActive(false);
  BattleStageControl* stage = BattleStageControl::Instance();
  ::BattleHUDControl* hud = stage ? stage->BattleHUDControl.get() : nullptr;
  // The battle display comes back unless the camera track panel is up or the level runs in story
  // mode.
  if (hud && !ActiveSelf(hud->CameraTrackPanel) && !LevelDesignControl::IsStoryMode()) hud->set_Visiable(true);
  ::LevelDesignControl* level = stage ? stage->LevelDesignControl.get() : nullptr;
  if (!NowBackgroudMusic.empty() && level && level->IsReloadMusicAfterDialog)
    if (SoundControl* sound = SoundControl::Existing()) sound->PlayBGM(NowBackgroudMusic);
  // Runs before the finish callback, so a callback that pauses the game again is not undone by
  // this call.
  GameControl::ResumeGame();
  engine::Log::Infof("[ShowPanel] show {} ends, the battle resumes", m_ShowData ? m_ShowData->ShowID : std::string());
  // The callback is moved out and the field emptied before the call, so a callback that begins
  // another show can store a new one without having it wiped here.
  FinishCallback callback = std::move(m_FinishCallback);
  m_FinishCallback = {};
  if (callback) callback(m_ShowData ? m_ShowData->ShowID : std::string());
  SetMainMusicVolume(MiscSetting::Instance().BGMVolume);
  if (SoundControl* sound = SoundControl::Existing()) sound->StopDialogSound();
  ApplyRenderSetting();
}

void ShowPanel::OnLog() {
  SetActive(LogPanel, true);
  const std::string log = TextOf(LogText);
  // One more than the number of newlines: two entries give "A\nB\n", which counts as 3 and leaves
  // an empty line at the bottom. An empty log still gets the height of one line.
  const auto pieces = 1 + std::count(log.begin(), log.end(), '\n');
  if (LogParent) {
    LogParent->sizeDelta = {0, kLogLineHeight * static_cast<float>(pieces)};
    LogParent->anchoredPosition = {0, 0};
  }
}

void ShowPanel::OnLogClose() { SetActive(LogPanel, false); }

bool ShowPanel::IsInputShowType() const {
  return NowDialog && (NowDialog->ContainsType(DialogStaticData::InputRole1Name_ShowType) ||
                       NowDialog->ContainsType(DialogStaticData::InputRole2Name_ShowType));
}

// Index 0 gives the first role's names and any other index the second's. The reference points into
// the shared lists, so it must not be kept across ResetForTests.
const std::vector<std::string>& ShowPanel::GetRandomNames(int inIndex) {
  RandomNames& names = Names();
  if (!names.filled) {
    // A flag of its own, so lists that turn out empty are not looked up again on every call.
    names.filled = true;
    names.role1 = LocalizedList("UI_Role1Name");
    names.role2 = LocalizedList("UI_Role2Name");
    names.pre = LocalizedList("UI_PreRoleName");
  }
  return inIndex == 0 ? names.role1 : names.role2;
}

std::vector<std::string> ShowPanel::GetAllRandomNames() {
  std::vector<std::string> all = GetRandomNames(0);
  const auto& second = GetRandomNames(1);
  all.insert(all.end(), second.begin(), second.end());
  return all;
}

// Returns the list as it stands and does not fill it; GetRandomNames has to run first.
std::vector<std::string>& ShowPanel::PreRoleRandomNames() { return Names().pre; }

void ShowPanel::ResetForTests() { Names() = {}; }

// Runs during static initialisation and again from Install, so registering the same type or
// handler twice has to be harmless.
void ShowPanel::RegisterTypes() {
  engine::ComponentRegistry::Register<ShowPanel>();
  engine::ComponentRegistry::Register<::ShowEffectList>();
  engine::ComponentRegistry::Register<RenderToTextureLive2dModel>();
  engine::UIHandlers::Register<ShowPanel>("Next", &ShowPanel::Next);
  engine::UIHandlers::Register<ShowPanel>("OnSkip", &ShowPanel::OnSkip);
  engine::UIHandlers::Register<ShowPanel>("OnLog", &ShowPanel::OnLog);
  engine::UIHandlers::Register<ShowPanel>("OnLogClose", &ShowPanel::OnLogClose);
}

namespace {
// The comma expression turns the void call into a value, so the types are registered at program
// start, before Install is called.
[[maybe_unused]] const bool kTypesRegistered = (ShowPanel::RegisterTypes(), true);
}  // namespace

void ShowPanel::Install() {
  RegisterTypes();
  AppServices::Current().Screens.ShowPanelIsShow = [] { return ShowPanel::IsShow(); };
  LoginServices::Current().ShowPanel.GetAllRandomNames = [] { return ShowPanel::GetAllRandomNames(); };
  LoginServices::Current().ShowPanel.PreRoleRandomNames = [] {
    // Called only for its side effect: it fills the list that the next line returns.
    GetRandomNames(0);
    return ShowPanel::PreRoleRandomNames();
  };
  WaveControl::Services.HasShow = [](const std::string& id) { return DialogStaticData::GetShowData(id) != nullptr; };
  WaveControl::Services.BeginShow = [](const std::string& id, std::function<void()> done) {
    const ShowData* show = DialogStaticData::GetShowData(id);
    if (!show) {
      // An unknown ID reports completion at once, so a wave waiting for the show can go on.
      if (done) done();
      return;
    }
    BeginShow(show, [done = std::move(done)](const std::string&) {
      if (done) done();
    });
  };
  AnimationEventUtility::Services.HasShowData = [](const std::string& id) {
    return DialogStaticData::GetShowData(id) != nullptr;
  };
  AnimationEventUtility::Services.BeginShow = [](const std::string& id, std::function<void(std::string)> done) {
    const ShowData* show = DialogStaticData::GetShowData(id);
    if (!show) {
      // The animation side expects an ID back. For an unknown show it gets the one it asked for;
      // otherwise it gets the ID that CloseShow reports.
      if (done) done(id);
      return;
    }
    BeginShow(show, [done = std::move(done)](const std::string& shown) {
      if (done) done(shown);
    });
  };
}

void ShowPanel::Update() { RemoveEffect(); }
