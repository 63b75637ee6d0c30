#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/runtime/Task.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/ui/UIPanel.h"
#include "quests/dialogue/RenderToTextureLive2dModel.h"
#include "quests/dialogue/ShowEffectList.h"

#include <boost/describe.hpp>

#include <array>
#include <functional>
#include <utility>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct DialogStaticData;
struct ShowData;
class ImageLerpControl;

// The story dialogue player: one show of the dialogue table over a paused
// battle, with up to three role portraits, a picture, black screens, music,
// voices, shakes, a skip button and a log of the lines shown.
//
// One panel per scene, made by the panel registry on the first show and
// reused. The line tasks run on the registry's object, so they go on while
// the panel is hidden; they hold the panel by a checked handle and stop when
// it is gone. The rows are the dialogue table's and must outlive the show
// (they live until the table loads again). Main thread only.
class ShowPanel : public UIPanel<ShowPanel> {
 public:
  static constexpr std::string_view kTypeName = "ShowPanel";
  static constexpr std::string_view Name = "UI/Show/ShowPanel";
  static constexpr std::string_view EffectListPath = "UI/Show/ShowEffectList";
  static constexpr std::string_view MonsterImagePath = "UI/MonsterImage/";
  static constexpr float kLogLineHeight = 32;
  static constexpr int kNextButtonDelayFrames = 15;

  using FinishCallback = std::function<void(const std::string&)>;

  engine::Ref<engine::Text> Speaker;
  engine::Ref<engine::Text> Dialog;
  engine::Ref<engine::Text> DramaDialog;
  engine::Ref<engine::GameObject> DialogPanel;
  engine::Ref<engine::GameObject> DramaPanel;
  engine::Ref<engine::GameObject> SkipButton;
  engine::Ref<engine::GameObject> NextButton;
  engine::Ref<engine::GameObject> DialogImageTransfrom;
  engine::Ref<engine::GameObject> BlackPanel;
  engine::Ref<engine::Text> BlackText;
  engine::Ref<engine::GameObject> BlackPanel_Title;
  engine::Ref<engine::Text> BlackTitleText;
  engine::Ref<engine::GameObject> LogPanel;
  engine::Ref<engine::RectTransform> LogParent;
  engine::Ref<engine::Text> LogText;
  engine::Ref<engine::RawImage> Role1;
  engine::Ref<engine::RawImage> Role2;
  engine::Ref<engine::RawImage> Role3;
  engine::Ref<engine::RawImage> MonsterImage1;
  engine::Ref<engine::RawImage> MonsterImage2;
  engine::Ref<engine::RawImage> MonsterImage3;
  std::vector<engine::Ref<engine::Animator>> RoleAnimators;

  std::array<engine::Ref<RenderToTextureLive2dModel>, 3> RoleModels;
  engine::Ref<::ShowEffectList> ShowEffectList;
  engine::Ref<engine::GameObject> NowEffect;
  // Live effects with their expiry, in unscaled seconds.
  std::vector<std::pair<engine::Ref<engine::GameObject>, float>> RunEffectMap;

  const ::ShowData* m_ShowData = nullptr;
  const DialogStaticData* NowDialog = nullptr;
  FinishCallback m_FinishCallback;
  // The main music playing when a line last started dialogue music; kept
  // from show to show on purpose, so a later show can bring it back.
  std::string NowBackgroudMusic;

  // Plays a show; the callback gets the show id once, after the game resumed.
  static void BeginShow(const ::ShowData* inShow, FinishCallback inFinishCallback);
  static bool IsShow();
  // Plugs the panel into the battle's and the application's hooks.
  static void Install();
  static void RegisterTypes();

  void SetShowData(const ::ShowData* inShow);
  void Next();
  void OnSkip();
  void OnLog();
  void OnLogClose();
  void CloseShow();
  bool IsInputShowType() const;

  // The motion step of one slot, and the model motions within it.
  void ProcessRoleAnimator(int inIndex, const std::string& inMotion, const std::string& inFace);
  void ProcessLiveMotion(int inIndex, const std::string& inMotion, const std::string& inFace);
  void RemoveEffect();
  void DestoryEffect(engine::GameObject* inEffect);
  void SortRole();
  static void SetInitColor(engine::Graphic* inImage);
  // '#' with six or eight hex digits, or one of the colour names.
  static std::optional<engine::Color> ParseHtmlColor(std::string_view inText);
  // A design-table name used as a resource path; none for absolute paths,
  // drive letters, backslashes and "..".
  static std::optional<std::string> SafeResourcePath(std::string_view inPath);

  // Suggested names for the name entry box.
  static const std::vector<std::string>& GetRandomNames(int inIndex);
  static std::vector<std::string> GetAllRandomNames();
  static std::vector<std::string>& PreRoleRandomNames();
  static void ResetForTests();

  engine::Task SetRole(engine::RawImage* inRole, int inIndex, std::string inModelPath, std::string inMotion,
                       std::string inFace, std::string inScale, std::string inColor,
                       std::vector<std::string> inEffects, engine::RawImage* inMonsterImage,
                       std::string inMonsterImageName, std::string inMonsterPrefab);
  engine::Task CreateEffect(engine::GameObject* inParent, std::string inEffectName);

 protected:
  void Update() override;

 private:
  static engine::Task SetNowDialog(engine::Ref<ShowPanel> self, const DialogStaticData* inLine);
  void StartLine(const DialogStaticData* inLine);
  void ShowDialogWords();
  void AppendLog(const std::string& inText);
  void SetBusy(bool inBusy);
  std::array<engine::RawImage*, 3> Roles() const { return {Role1.get(), Role2.get(), Role3.get()}; }
  std::array<engine::RawImage*, 3> MonsterImages() const {
    return {MonsterImage1.get(), MonsterImage2.get(), MonsterImage3.get()};
  }
};
BOOST_DESCRIBE_STRUCT(ShowPanel, (UIPanel<ShowPanel>),
                      (Speaker, Dialog, DramaDialog, DialogPanel, DramaPanel, SkipButton, NextButton,
                       DialogImageTransfrom, BlackPanel, BlackText, BlackPanel_Title, BlackTitleText, LogPanel,
                       LogParent, LogText, Role1, Role2, Role3, MonsterImage1, MonsterImage2, MonsterImage3,
                       RoleAnimators))
