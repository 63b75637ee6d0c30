/*
 * Drives one shipped attribute row through its setters and reads back which parts show and what
 * text they hold. The tests reuse the same row for several calls in a row, because a setter
 * touches just the parts it names and leftovers from the previous call are what can go wrong.
 * Frame pictures arrive some frames after the call, so that test waits or lets frames pass before
 * it checks.
 */
#include "hero/screens/training/AttrItem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "hero/model/HeadFrameStaticData.h"
#include "hero/screens/testing/HeroScreensFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class AttrItemTest : public hero_screens_testing::HeroScreensTest {
 protected:
  void SetUp() override {
    HeroScreensTest::SetUp();
    row = Make<AttrItem>("UI/Role/AttrItem");
    ASSERT_NE(row, nullptr);
  }
  // The frame table is static and would carry over into the next test, so it is emptied before the
  // base fixture goes down.
  void TearDown() override {
    HeadFrameStaticData::ClearStaticData();
    HeroScreensTest::TearDown();
  }

  // A frame image added to the shipped row, which carries none.
  engine::Image* AddFrame() {
    // The image hangs under the row and is entered in HeadFrame, the reference SetHeadFrame works
    // on.
    engine::GameObject* go = engine::GameObject::Create("Frame");
    go->transform()->SetParent(row->transform(), false);
    row->HeadFrame = go->AddComponent<engine::Image>();
    return row->HeadFrame.get();
  }

  AttrItem* row = nullptr;
};

TEST_F(AttrItemTest, AddedValueCutsBelowOneToTwoDecimalsAndHidesForNothing) {
  struct Case {
    float value;
    const char* text;
  };
  // 0.999 and 0.257 tell cutting from rounding, which would give 1 and 0.26. 1.0 and 0.5 show that
  // no trailing zeros are printed.
  for (const Case& c : {Case{0.999f, "+0.99"}, Case{12.5f, "+12.5"}, Case{0.257f, "+0.25"}, Case{1.0f, "+1"},
                        Case{0.5f, "+0.5"}}) {
    row->SetAddValue(c.value);
    EXPECT_TRUE(Shown(row->NewAddValue)) << c.value;
    EXPECT_EQ(row->NewAddValue->text, c.text) << c.value;
  }
  for (float nothing : {0.0f, -3.0f}) {
    // The row shows "+2" first, so the hidden text must come from the second call.
    row->SetAddValue(2.0f);
    row->SetAddValue(nothing);
    EXPECT_FALSE(Shown(row->NewAddValue)) << nothing;
  }
}

TEST_F(AttrItemTest, EachFormHidesWhatItDoesNotUse) {
  row->SetData("Attack", "10", "12");
  EXPECT_TRUE(Shown(row->AttrValue_2));
  EXPECT_TRUE(Shown(row->Arrow));
  EXPECT_EQ(row->AttrValue_2->text, "12");

  row->SetData("HP", "300");
  EXPECT_EQ(row->AttrName->text, "HP");
  EXPECT_EQ(row->AttrValue_1->text, "300");
  EXPECT_FALSE(Shown(row->AttrValue_2)) << "a reused before/after row loses its second value";
  EXPECT_FALSE(Shown(row->Arrow));

  row->SetData_Compare("Defence", "5", "7");
  EXPECT_TRUE(Shown(row->Compareobject));
  EXPECT_TRUE(Shown(row->Arrow));
  EXPECT_EQ(row->CompareValue->text, "7");
  row->SetData("Defence", "5", "6");
  EXPECT_TRUE(Shown(row->Compareobject)) << "the before/after form leaves the compare part as it was";
  row->SetData("Defence", "5");
  EXPECT_FALSE(Shown(row->Compareobject));
}

TEST_F(AttrItemTest, TheLockCoversTheContentAndNeedsItsObject) {
  row->SetLock(true);
  EXPECT_TRUE(Shown(row->LockObject));
  EXPECT_FALSE(Shown(row->MainObject));
  row->SetLockInfo("Reach class 3");
  EXPECT_EQ(row->LockInfo->text, "Reach class 3");
  row->SetLock(false);
  EXPECT_FALSE(Shown(row->LockObject));
  EXPECT_TRUE(Shown(row->MainObject));

  // The raw pointer keeps the content in reach after the row lets go of it, to check that the lock
  // leaves it shown.
  engine::GameObject* main = row->MainObject.get();
  row->MainObject = nullptr;
  row->SetLock(true);
  EXPECT_TRUE(Shown(row->LockObject)) << "a row without content still shows its cover";
  EXPECT_TRUE(Shown(main));

  // With both references empty the two calls have nothing to act on; the test passes by getting
  // through them.
  row->LockObject = nullptr;
  row->LockInfo = nullptr;
  row->SetLock(false);
  row->SetLockInfo("ignored");
}

TEST_F(AttrItemTest, TheFrameShowsOnlyWithItsPictureAndAnUnknownIdChangesNothing) {
  // Row 2 has a table entry but no registered picture, which separates a failed load from an
  // unknown id.
  ASSERT_TRUE(HeadFrameStaticData::InitStaticData("ID,IconName,AchievementCount\n1,Frame_1,\n2,Missing,\n", true));
  Picture("Icon/HeadFrame/Frame_1");
  engine::Image* frame = AddFrame();

  row->SetHeadFrame("");
  ASSERT_TRUE(Until([&] { return frame->sprite != nullptr; }, 2)) << "no id is the frame \"1\"";
  EXPECT_TRUE(Shown(frame));

  const auto before = frame->sprite;
  row->SetHeadFrame("404");
  Frames(5);
  EXPECT_EQ(frame->sprite, before) << "an id without a row leaves the frame as it was";
  EXPECT_TRUE(Shown(frame));

  row->SetHeadFrame("2");
  EXPECT_TRUE(Until([&] { return !Shown(frame); }, 2)) << "a picture that cannot load hides the frame";

  row->SetHeadFrame("1");
  // The image goes while its load may still be under way.
  engine::Destroy(frame->gameObject());
  // The picture then arrives for an image that is gone: dropped, not drawn.
  Frames(5);
}

}  // namespace
