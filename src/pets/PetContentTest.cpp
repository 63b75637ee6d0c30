// The pets' 2D models and popup in the shipped content: every pet's show
// model (or the fallback) loads with the motions its behaviour rows and the
// view's idle and laugh name, the reward popup's template carries its parts,
// and the lobby main screen's pet corner is wired to its view.

#include "app/MiscSetting.h"
#include "engine/assets/Resources.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/LogCapture.h"
#include "engine/testing/ShippedContent.h"
#include "foundation/resources/AssetKind.h"
#include "foundation/ui/CustomColor.h"
#include "foundation/ui/UIFramework.h"
#include "hero/screens/HeroScreens.h"
#include "items/screens/inventory/ItemScreens.h"
#include "lobby/LobbyScreens.h"
#include "lobby/main/LobbyMainUIControl.h"
#include "lobby/showroom/LobbyPetLive2DControl.h"
#include "pets/model/PetBehaviorStaticData.h"
#include "pets/model/PetShowStaticData.h"
#include "pets/screens/PetFateItem.h"
#include "pets/screens/PetFeelLevelUp.h"
#include "pets/screens/PetIconControl.h"
#include "pets/screens/PetInfoUIControl.h"
#include "pets/screens/PetLive2DControl.h"
#include "pets/screens/PetQuestDispatchSelectUI.h"
#include "pets/screens/PetQuestItemUI.h"
#include "pets/screens/PetQuestUIControl.h"
#include "pets/screens/PetRewardUIControl.h"
#include "pets/screens/PetScreens.h"
#include "pets/screens/PetSelectUIControl.h"
#include "pets/screens/PetUIControl.h"
#include "pets/viewer/RenderToTextureLive2dModel.h"

#include <boost/algorithm/string/trim.hpp>
#include <gtest/gtest.h>

#include <boost/describe.hpp>
#include <boost/mp11.hpp>

#include <set>
#include <string>
#include <type_traits>
#include <vector>

namespace {

// Tells engine::Ref members from plain values at compile time, so that EmptyRefs applies its null
// test only to references.
template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<engine::Ref<T>> : std::true_type {};

// The names of the component's own references that the template leaves
// empty (a list counts as empty when it holds nothing or a null).
template <class T>
std::vector<std::string> EmptyRefs(const T& inComponent) {
  // Holds member names in the order they are described, so a failed comparison prints which
  // references are missing instead of a bare count.
  std::vector<std::string> empty;
  using Members = boost::describe::describe_members<T, boost::describe::mod_public>;
  // The walk sees only public members listed in T's describe macro. mod_inherited is not asked
  // for, so references described on a base class are not checked here.
  boost::mp11::mp_for_each<Members>([&](auto member) {
    const auto& value = inComponent.*member.pointer;
    using V = std::remove_cvref_t<decltype(value)>;
    if constexpr (IsRef<V>::value) {
      if (!value) empty.push_back(member.name);
    } else if constexpr (requires { typename V::value_type; } && !std::is_same_v<V, std::string>) {
      if constexpr (IsRef<typename V::value_type>::value) {
        // A list reports its name once however many of its entries are null; an empty list is
        // reported too, because the template was expected to fill it.
        bool any = value.empty();
        for (const auto& each : value) any = any || !each;
        if (any) empty.push_back(member.name);
      }
    }
  });
  return empty;
}

// Loads the shipped tables and registers the screen component types that the templates below are
// read with. The tables sit in static maps, so each test fills them afresh and empties them
// afterwards.
class PetContent : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The content root is set and the types registered before any test loads a template. A failed
    // table load is fatal, and gtest then skips the test body.
    engine::Resources::SetRoot(engine::testing::ShippedContentFolder());
    MiscSetting::ResetForTests();
    UIFramework::RegisterComponents();
    ItemScreens::RegisterTypes();
    LobbyScreens::RegisterTypes();
    PetScreens::RegisterTypes();
    ASSERT_TRUE(PetShowStaticData::InitStaticData(engine::testing::ShippedText("StaticData/PetShow.txt"), true));
    ASSERT_TRUE(PetBehaviorStaticData::InitStaticData(engine::testing::ShippedText("StaticData/PetBehavior.txt"), true));
  }
  void TearDown() override {
    // Static data outlives the fixture object, so it is emptied here before the engine itself is
    // taken down.
    PetShowStaticData::s_StaticDataMap.clear();
    PetBehaviorStaticData::ClearStaticData();
    MiscSetting::ResetForTests();
    EngineTest::TearDown();
  }
};

TEST_F(PetContent, EveryPetsShowModelLoadsWithTheMotionsItsRowsName) {
  // Starts with the four idle and laugh names, which no row has to mention, then adds those of the
  // behaviour rows. The set drops repeats.
  std::set<std::string> named = {"Normal_Body.mtn", "Normal.mtn", "Laugh_Body.mtn", "Laugh.mtn"};
  // Rows of all pets go into one set, so every model must carry each motion named for any pet, not
  // just its own.
  for (const auto& [pet, types] : PetBehaviorStaticData::s_StaticDataMap)
    for (const auto& [type, rows] : types)
      for (const PetBehaviorStaticData& row : rows) {
        // Names are trimmed because the motion map is searched by exact key, where a stray space
        // around a table cell would count as a missing motion.
        named.insert(boost::algorithm::trim_copy(row.BehaviorFile));
        named.insert(boost::algorithm::trim_copy(row.FaceFile));
      }
  int checked = 0;
  for (const auto& [id, row] : PetShowStaticData::s_StaticDataMap) {
    // Adds the pet's id to failure messages, since the assertions in the loop read the same for
    // each row.
    SCOPED_TRACE(id);
    std::string path = Game::LobbyPetLive2DControl::GetLive2DPath(id);
    // A path of just "Show/" carries no model name, so nothing is loaded for it and the fallback
    // is used.
    engine::GameObject* loaded = path == "Show/" ? nullptr : engine::Resources::LoadTemplate(path);
    // A named model that fails to load also ends up here, so the test accepts the fallback in its
    // place; only a missing fallback stops it.
    if (!loaded) loaded = engine::Resources::LoadTemplate(Game::LobbyPetLive2DControl::FallbackPath);
    ASSERT_NE(loaded, nullptr);
    auto* model = engine::Instantiate(*loaded)->GetComponent<RenderToTextureLive2dModel>();
    // The component belongs to the instantiated copy, so the template can go while model stays in
    // use.
    engine::Destroy(loaded);
    ASSERT_NE(model, nullptr);
    // Runs the engine for a tenth of a second so that the new object gets its start-up; IsInit is
    // asserted only after this, and before the motion map is read.
    rt().Step(0.1f);
    ASSERT_TRUE(model->IsInit);
    EXPECT_NE(model->live2DModel, nullptr) << "its model data loads";
    for (const std::string& motion : named) EXPECT_TRUE(model->MotionMap->contains(motion)) << motion;
    ++checked;
  }
  // An empty or badly cut table would run the loop zero times and pass, so at least four rows must
  // have been checked.
  EXPECT_GE(checked, 4);
}

TEST_F(PetContent, TheRewardPopupAndThePetCornerAreWired) {
  // Captures the log while templates load, so that a failed load can print its cause next to the
  // assertion.
  engine::testing::LogCapture log;
  engine::GameObject* popup = engine::Resources::LoadTemplate(PetRewardUIControl::Name);
  ASSERT_NE(popup, nullptr) << log.Text();
  const auto* control = popup->GetComponent<PetRewardUIControl>();
  ASSERT_NE(control, nullptr);
  EXPECT_TRUE(control->Info && control->InfoOjbect && control->ItemParent && control->ItemPrefab && control->OkButton &&
              control->PetAnchor);
  // The value comes from the template's own data, so this also shows that plain fields are read,
  // not only references.
  EXPECT_FLOAT_EQ(control->ShowSpeed, 0.3f);
  engine::Destroy(popup);

  engine::GameObject* lobby = engine::Resources::LoadTemplate("UI/Lobby/LobbyMainUIControl");
  ASSERT_NE(lobby, nullptr) << log.Text();
  const auto* home = lobby->GetComponent<LobbyMainUIControl>();
  ASSERT_NE(home, nullptr);
  // The corner's view is reached through the main screen's reference, which proves the link
  // between the two as well as the view's own parts.
  const PetLive2DControl* view = home->PetLive2D.get();
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(view->Live2D && view->TouchHead && view->TouchChest && view->TouchOther && view->Dialog &&
              view->TouchProgressBar && view->HandRectTrans);
  EXPECT_TRUE(home->TouchHeadCD && home->PetFeelBar && home->TouchHeadResetButton && home->PetGiftButton);
  engine::Destroy(lobby);
}

// Loads one template and expects its T component to have no empty reference. A fatal assertion
// returns from this helper only, so the calling test goes on to its next template.
template <class T>
void ExpectWired(std::string_view inPath, engine::testing::LogCapture& log) {
  engine::GameObject* asset = engine::Resources::LoadTemplate(std::string(inPath));
  ASSERT_NE(asset, nullptr) << inPath << log.Text();
  const T* control = asset->GetComponent<T>();
  ASSERT_NE(control, nullptr) << inPath;
  EXPECT_EQ(EmptyRefs(*control), std::vector<std::string>{}) << inPath;
  // Must be if constexpr: CountImageNames is looked up on T, and the other component types need
  // not have it.
  if constexpr (std::is_same_v<T, PetSelectUIControl>) {
    // The names are indexed by tries, so 0 to 5 needs six; five names would leave the full count
    // without a picture.
    ASSERT_EQ(control->CountImageNames.size(), 6u) << "one picture per number of tries, 0 to the cap of 5";
    for (const std::string& name : control->CountImageNames)
      EXPECT_NE(AssetKind<engine::Sprite>::FromResources(name), nullptr) << name;
  }
  engine::Destroy(asset);
}

TEST_F(PetContent, ThePetScreensTemplatesSetEveryReference) {
  // The fixture registers the item, lobby and pet types but not the hero ones, so they are added
  // before the first template is loaded.
  HeroScreens::RegisterTypes();
  engine::testing::LogCapture log;
  ExpectWired<PetSelectUIControl>(PetSelectUIControl::Name, log);
  ExpectWired<PetUIControl>(PetUIControl::Name, log);
  ExpectWired<PetInfoUIControl>(PetInfoUIControl::Name, log);
  ExpectWired<PetFeelLevelUp>(PetFeelLevelUp::Name, log);
  ExpectWired<PetFateItem>("UI/Pet/PetFateItem", log);

  engine::GameObject* lobby = engine::Resources::LoadTemplate("UI/Lobby/LobbyMainUIControl");
  ASSERT_NE(lobby, nullptr) << log.Text();
  // Find follows a slash-separated path, so both the child's name and its place under Buttons are
  // fixed by this check.
  EXPECT_NE(lobby->transform()->Find("Buttons/PetButton"), nullptr);
  engine::Destroy(lobby);

  // The team panel's pet picker and slot icons are the pet screens' own.
  engine::GameObject* team = engine::Resources::LoadTemplate("UI/Stage/EnterSceneUIControl");
  ASSERT_NE(team, nullptr) << log.Text();
  const auto* picker = team->transform()->Find("PetSelectListControl");
  ASSERT_NE(picker, nullptr);
  const auto* list = picker->gameObject()->GetComponent<PetSelectListControl>();
  ASSERT_NE(list, nullptr);
  EXPECT_TRUE(list->LoopScrollRect);
  const auto* icon = team->transform()->Find("PetIconTemplate");
  ASSERT_NE(icon, nullptr);
  const auto* cell = icon->gameObject()->GetComponent<PetIconControl>();
  ASSERT_NE(cell, nullptr);
  EXPECT_TRUE(cell->ItemPrefab);
  engine::Destroy(team);
}

// The info panel's feeding and class-up pages and the dispatch screen with
// its cells, and the texts their flows show.
TEST_F(PetContent, TheFeedingClassUpAndDispatchTemplatesAreWiredAndTheirTextsShipped) {
  HeroScreens::RegisterTypes();
  engine::testing::LogCapture log;
  engine::GameObject* info = engine::Resources::LoadTemplate(std::string(PetInfoUIControl::Name));
  ASSERT_NE(info, nullptr) << log.Text();
  const auto* panel = info->GetComponent<PetInfoUIControl>();
  ASSERT_NE(panel, nullptr);
  // Fatal, because both pages are dereferenced straight after.
  ASSERT_TRUE(panel->PetAddExpUI && panel->PetAddClassUI);
  EXPECT_EQ(EmptyRefs(*panel->PetAddExpUI), std::vector<std::string>{});
  EXPECT_EQ(EmptyRefs(*panel->PetAddClassUI), std::vector<std::string>{});
  const auto* colors = panel->PetAddClassUI->gameObject()->GetComponent<CustomColor>();
  ASSERT_NE(colors, nullptr);
  // Three comparison outcomes each need a colour, so a list of two would leave one without an
  // entry.
  EXPECT_GE(colors->ColorList.size(), 3u) << "above, at and below the next class";
  engine::Destroy(info);

  ExpectWired<PetQuestUIControl>(PetQuestUIControl::Name, log);
  ExpectWired<PetQuestItemUI>("UI/Pet/PetQuestItem", log);
  // ExpectWired destroyed its own copy, so the screen is loaded again to look inside its nested
  // parts.
  engine::GameObject* screen = engine::Resources::LoadTemplate(std::string(PetQuestUIControl::Name));
  ASSERT_NE(screen, nullptr) << log.Text();
  const auto* dispatch = screen->GetComponent<PetQuestUIControl>();
  ASSERT_NE(dispatch, nullptr);
  ASSERT_TRUE(dispatch->PetQuestDispatchSelectUI);
  EXPECT_EQ(EmptyRefs(*dispatch->PetQuestDispatchSelectUI), std::vector<std::string>{});
  // Goes one level deeper than EmptyRefs, which looks at the component it is given and not at the
  // components its references lead to.
  for (const auto& slot : dispatch->PetIconControlList) EXPECT_TRUE(slot->ItemPrefab);
  engine::Destroy(screen);

  for (const char* language : {"ENG", "CHS"}) {
    const std::string texts = engine::testing::ShippedText(std::string("StaticData/Text/") + language + ".txt");
    for (const char* key : {"UI_PetQuest_PetNotEnough@", "UI_Pet_Quest_FastComplateCheckMsg@",
                            "UI_PetQuest_CancelCheckMsg@", "UI_Pet_QuestResetCostMsg@",
                            "UI_Pet_Quest_ComplateMsg_Perfact@", "UI_Pet_Quest_ComplateMsg_Normal@",
                            "UI_PetUI_LevelUpOK_1@", "UI_PetUI_LevelUpOK_2@", "UI_PetUI_ClassUpOK@", "UI_Level@",
                            "UI_MsgBox_DKPNotEnough@", "UI_RoleUI_UpgradeInfo@"})
      EXPECT_NE(texts.find(std::string("\n") + key), std::string::npos) << language << " " << key;
  }
}

}  // namespace
