#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/runtime/Task.h"
#include "engine/ui/Image.h"
#include "engine/ui/RecyclingScrollList.h"
#include "engine/ui/Text.h"
#include "foundation/core/DateTime.h"
#include "foundation/ui/DragRotationControl.h"
#include "foundation/ui/IconStarControl.h"
#include "foundation/ui/UIPanel.h"
#include "hero/screens/hub/RoleSimpleInfoPanel.h"
#include "store/model/NewStoreSummonData.h"
#include "store/model/StoreRecords.h"
#include "store/screens/StoreProductItemControl.h"

#include <boost/describe.hpp>

#include <array>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

class SimpleSkillIconControl;

// The template objects of the summon kinds: the standing kinds and the
// first limited one, then the other limited ones.
struct NewStoreUIKindObjects {
  engine::Ref<engine::GameObject> SummonButton;
  engine::Ref<engine::GameObject> SummonPanel;
  engine::Ref<engine::GameObject> SummonRemind;
  engine::Ref<engine::GameObject> SummonDropInfoButton;
  engine::Ref<StoreProductItemControl> OneSummonButton;
  engine::Ref<StoreProductItemControl> TenSummonButton;
  engine::Ref<engine::GameObject> TenSummonTipObj;
  engine::Ref<engine::Text> TenSummonTipText;
  engine::Ref<engine::GameObject> FriendButton;
  engine::Ref<engine::GameObject> FriendPanel;
  engine::Ref<engine::GameObject> FriendRemind;
  engine::Ref<engine::GameObject> FriendDropInfoButton;
  engine::Ref<StoreProductItemControl> OneFriendButton;
  engine::Ref<StoreProductItemControl> TenFriendButton;
  engine::Ref<engine::GameObject> Limit1Button;
  engine::Ref<engine::GameObject> Limit1Panel;
  engine::Ref<engine::GameObject> Limit1Remind;
  engine::Ref<engine::GameObject> Limit1DropInfoButton;
  engine::Ref<StoreProductItemControl> OneLimit1Button;
  engine::Ref<StoreProductItemControl> TenLimit1Button;
  engine::Ref<engine::GameObject> TenLimit1TipObj;
  engine::Ref<engine::Text> TenLimit1TipText;
  engine::Ref<engine::RawImage> Limit1Icon;
  engine::Ref<engine::Text> Limit1Name;
};
BOOST_DESCRIBE_STRUCT(NewStoreUIKindObjects, (),
                      (SummonButton, SummonPanel, SummonRemind,
                       SummonDropInfoButton, OneSummonButton, TenSummonButton,
                       TenSummonTipObj, TenSummonTipText, FriendButton,
                       FriendPanel, FriendRemind, FriendDropInfoButton,
                       OneFriendButton, TenFriendButton, Limit1Button,
                       Limit1Panel, Limit1Remind, Limit1DropInfoButton,
                       OneLimit1Button, TenLimit1Button, TenLimit1TipObj,
                       TenLimit1TipText, Limit1Icon, Limit1Name))
struct NewStoreUILimitObjects {
  engine::Ref<engine::GameObject> Limit2Button;
  engine::Ref<engine::GameObject> Limit2Panel;
  engine::Ref<engine::GameObject> Limit2Remind;
  engine::Ref<engine::GameObject> Limit2DropInfoButton;
  engine::Ref<StoreProductItemControl> OneLimit2Button;
  engine::Ref<StoreProductItemControl> TenLimit2Button;
  engine::Ref<engine::GameObject> TenLimit2TipObj;
  engine::Ref<engine::Text> TenLimit2TipText;
  engine::Ref<engine::RawImage> Limit2Icon;
  engine::Ref<engine::Text> Limit2Name;
  engine::Ref<engine::GameObject> Limit3Button;
  engine::Ref<engine::GameObject> Limit3Panel;
  engine::Ref<engine::GameObject> Limit3Remind;
  engine::Ref<engine::GameObject> Limit3DropInfoButton;
  engine::Ref<StoreProductItemControl> OneLimit3Button;
  engine::Ref<StoreProductItemControl> TenLimit3Button;
  engine::Ref<engine::GameObject> TenLimit3TipObj;
  engine::Ref<engine::Text> TenLimit3TipText;
  engine::Ref<engine::RawImage> Limit3Icon;
  engine::Ref<engine::Text> Limit3Name;
  engine::Ref<engine::GameObject> Limit4Button;
  engine::Ref<engine::GameObject> Limit4Panel;
  engine::Ref<engine::GameObject> Limit4Remind;
  engine::Ref<engine::GameObject> Limit4DropInfoButton;
  engine::Ref<StoreProductItemControl> OneLimit4Button;
  engine::Ref<StoreProductItemControl> TenLimit4Button;
  engine::Ref<engine::GameObject> TenLimit4TipObj;
  engine::Ref<engine::Text> TenLimit4TipText;
  engine::Ref<engine::RawImage> Limit4Icon;
  engine::Ref<engine::Text> Limit4Name;
};
BOOST_DESCRIBE_STRUCT(
    NewStoreUILimitObjects, (),
    (Limit2Button, Limit2Panel, Limit2Remind, Limit2DropInfoButton,
     OneLimit2Button, TenLimit2Button, TenLimit2TipObj, TenLimit2TipText,
     Limit2Icon, Limit2Name, Limit3Button, Limit3Panel, Limit3Remind,
     Limit3DropInfoButton, OneLimit3Button, TenLimit3Button, TenLimit3TipObj,
     TenLimit3TipText, Limit3Icon, Limit3Name, Limit4Button, Limit4Panel,
     Limit4Remind, Limit4DropInfoButton, OneLimit4Button, TenLimit4Button,
     TenLimit4TipObj, TenLimit4TipText, Limit4Icon, Limit4Name))

// The summon window: six summon kinds, each a list of the server's summon
// definitions the player pages through, with a one and a ten summon row per
// definition. It drives the lobby showroom for the preview (a hero, a hero's
// exclusive weapon or a pet), turns the server's banners every 5 seconds,
// previews a hero's skills and hands over to the reveal, which brings it
// back when it closes.
//
// One panel per scene, cached by the panel registry; it keeps the last kind
// shown, each kind's index and the banner grouping between showings. Main
// thread only.
class NewStoreUIControl : public UIPanel<NewStoreUIControl>,
                          public NewStoreUIKindObjects,
                          public NewStoreUILimitObjects {
public:
  static constexpr std::string_view kTypeName = "NewStoreUIControl";
  static constexpr std::string_view Name = "UI/Store/New/NewStoreUIControl";
  static constexpr int KindCount = 6;
  // Seconds a banner stays before the next one.
  static constexpr int BannerSeconds = 5;
  // Seconds the skill preview waits between casts, before the skill's own
  // cast time.
  static constexpr float SkillPreviewSeconds = 3.0f;

  engine::Ref<engine::RawImage> BgBanner;
  engine::Ref<engine::GameObject> RightArrow;
  engine::Ref<engine::GameObject> LeftArrow;
  engine::Ref<engine::GameObject> SummonRightArrow;
  engine::Ref<engine::GameObject> SummonLeftArrow;
  engine::Ref<engine::GameObject> SummonTimeObj;
  engine::Ref<engine::Text> SummonTimeText;
  engine::Ref<engine::GameObject> FriendPointObj;
  engine::Ref<engine::Text> FriendPointText;
  engine::Ref<::RoleSimpleInfoPanel> RoleSimpleInfoPanel;
  engine::Ref<engine::GameObject> EquipPanel;
  engine::Ref<engine::RecyclingScrollList> EquipScrollRect;
  engine::Ref<engine::Text> EquipNameText;
  engine::Ref<engine::Text> EquipTitleText;
  engine::Ref<engine::GameObject> PetPanel;
  engine::Ref<::IconStarControl> PetStarControl;
  engine::Ref<engine::Image> PetElem;
  engine::Ref<engine::Text> PetNameText;
  engine::Ref<engine::Text> PetTitleText;
  engine::Ref<engine::Text> PetSkillText;
  engine::Ref<engine::Text> PetBuffText;
  engine::Ref<engine::Text> PetSkillDescText;
  engine::Ref<::DragRotationControl> DragRotationControl;
  engine::Ref<engine::GameObject> StopSkillButton;

  // Each kind's definitions (in the kind order Normal, Friend, Limit1 to
  // Limit4) and the index shown.
  std::array<std::vector<NewStoreSummonData>, KindCount> DataLists;
  std::array<int, KindCount> DataIndexes{};

  std::vector<std::string> ExclusiveEquipList;
  std::map<std::string, std::vector<StoreBannerData>> ShowBannerMap;
  int ShowBannerIndex = 0;
  DateTime NextChangeTime;
  bool QueryData = false;
  engine::Ref<engine::GameObject> LastShowPanel;
  bool KeepShowSkill = false;

  // Shows the window, puts it on the tool bar's history, then runs the
  // action.
  static void
  ShowPanel(std::function<void(NewStoreUIControl *)> inCallback = {});
  // Fetches the window without showing it (loaded when missing).
  static void GetPanel(std::function<void(NewStoreUIControl *)> inCallback);
  // The registry holds the window.
  static bool IsShow();

  void OnShowPanel(engine::GameObject *inPanel);
  // The kind buttons name their page by its object's name.
  void OnShowPanelNamed(std::string_view inPanelName);
  void OnClickSummonArrow(bool inRight);
  void OnClickArrow(bool inRight);
  void OnClickShowDropList();
  void HideDropList();
  void HideLittleMary();
  void On3DModelClick();
  void OnCancelReviewSkill();
  void RefreshStoreProductItem();
  void RefreshRemind();

  // The kind whose page is shown, or -1; and its current definition, or
  // null when none is shown or the index lies beyond the list.
  int ShownKind() const;
  const NewStoreSummonData *CurrentData() const;

  // Fills kind K's page for index i; false when the kind has nothing to
  // show there.
  bool ShowKind(int inKind, int inIndex);
  void RefreshBanner(bool inForce);
  void OnClickSkill(SimpleSkillIconControl *inIcon);

protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

private:
  struct KindSlots;
  static const std::array<KindSlots, KindCount> &Kinds();

  void ShowPreview(const NewStoreSummonData &inData);
  void ShowBanner(const std::vector<StoreBannerData> &inGroup, int inIndex);
  void SetSkillPreviewControls(bool inPreview);
  engine::Task CoReviewSkill(std::string inSkillID);
};
BOOST_DESCRIBE_STRUCT(NewStoreUIControl,
                      (UIPanel<NewStoreUIControl>, NewStoreUIKindObjects,
                       NewStoreUILimitObjects),
                      (BgBanner, RightArrow, LeftArrow, SummonRightArrow,
                       SummonLeftArrow, SummonTimeObj, SummonTimeText,
                       FriendPointObj, FriendPointText, RoleSimpleInfoPanel,
                       EquipPanel, EquipScrollRect, EquipNameText,
                       EquipTitleText, PetPanel, PetStarControl, PetElem,
                       PetNameText, PetTitleText, PetSkillText, PetBuffText,
                       PetSkillDescText, DragRotationControl, StopSkillButton))
