/*
 * Checks the two ways an attribute vector becomes text: the map from text key to formatted value,
 * and the localized lines with optional marks against an earlier vector. Both merge five equal
 * masteries or resists into one entry, and both show amounts as plain numbers and rates in
 * percent. They differ in what they leave out: the map applies an ignore list, while the lines
 * show those fields but drop single elemental resists. Cases are tables of setter functions, each
 * run on fresh vectors, so that no value leaks from one case into the next.
 */
#include "hero/model/AttributeData.h"
#include "hero/model/AttributeFields.h"
#include "hero/model/AttributeStaticData.h"
#include "hero/model/testing/HeroModelFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using hero_testing::HeroModelTest;
using TextMap = InsertionOrderedMap<std::string>;
using Setter = void (*)(AttributeStaticData&);

// Sets the five masteries that must be equal for the merge. Thunder and physical are left out on
// purpose, so that cases can give them other values and see what becomes of them.
void SetMasteries(AttributeStaticData& v, float value) {
  v.MASTER_LIGHT = v.MASTER_DARK = v.MASTER_FIRE = v.MASTER_WATER = v.MASTER_WIND = value;
}

class AttributeMap : public HeroModelTest {};

TEST_F(AttributeMap, ListsMergedEntriesFirstThenFieldsInOrder) {
  struct Case {
    const char* what;
    Setter set;
    TextMap expected;
  };
  const Case cases[] = {
      {"five equal masteries hide thunder but not physical",
       [](AttributeStaticData& v) {
         SetMasteries(v, 0.05f);
         // Differs from the other five, yet gets no entry of its own: once the merge happens,
         // thunder is covered by it without being compared.
         v.MASTER_THUNDER = 0.03f;
         v.MASTER_PHYSICAL = 0.02f;
       },
       {{"UI_Attribute_MASTER_ALL", "5.0%"}, {"UI_Attribute_MASTER_PHYSICAL", "2.0%"}}},
      {"four equal masteries stay apart",
       [](AttributeStaticData& v) {
         SetMasteries(v, 0.05f);
         // One differing value is enough to stop the merge, and each mastery is then listed under
         // its own key.
         v.MASTER_WIND = 0.04f;
       },
       {{"UI_Attribute_MASTER_LIGHT", "5.0%"},
        {"UI_Attribute_MASTER_DARK", "5.0%"},
        {"UI_Attribute_MASTER_FIRE", "5.0%"},
        {"UI_Attribute_MASTER_WATER", "5.0%"},
        {"UI_Attribute_MASTER_WIND", "4.0%"}}},
      {"ignore list",
       [](AttributeStaticData& v) {
         v.ATTACK = 120;
         v.CRT_RATE = 0.125f;
         // WEIGHT, Scale and SPEED are on the ignore list and are missing from the expected map
         // although they are not 0.
         v.WEIGHT = 50;
         v.Scale = 0.5f;
         v.SPEED = 2.0f;
       },
       {{"UI_Attribute_ATTACK", "120"}, {"UI_Attribute_CRT_RATE", "12.5%"}}},
      {"merged resists, skill levels as text",
       [](AttributeStaticData& v) {
         v.RESIST_LIGHT = v.RESIST_DARK = v.RESIST_FIRE = v.RESIST_WATER = v.RESIST_WIND = 0.1f;
         v.RESIST_THUNDER = 0.2f;
         v.Strength = 12.0f;
         v.MAX_HP = 5000;
         v.SKILLUP = "-S1-S1";
         // BONUS_SKILL gets no entry either, while SKILLUP is passed on as raw text with its
         // leading dash.
         v.BONUS_SKILL = "B1";
       },
       {{"UI_Attribute_RESIST_ALL", "10.0%"},
        {"UI_Attribute_Strength", "12"},
        {"UI_Attribute_MAX_HP", "5000"},
        {"UI_Attribute_SKILLUP", "-S1-S1"}}},
      {"negatives and noise",
       [](AttributeStaticData& v) {
         v.ATTACK = -5;
         v.MAX_HP = -1;
         v.MASTER_FIRE = -0.1f;
         // Too small to be listed. The limit lies above 0.0001 and not above 0.0005, which the
         // percent test expects to see as 0.1%.
         v.CRT_RATE = 0.0001f;
         // Five equal masteries below 0 give no merged entry, just as a single negative value
         // gives no entry.
         SetMasteries(v, -0.1f);
       },
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AttributeStaticData v;
    c.set(v);
    EXPECT_EQ(v.GetAttributeMap(false, false), c.expected);
  }
}

// The rate is multiplied by 100 in floats, read at seven digits and only then rounded to one
// decimal. Rounding halves to even would turn 0.25 into 0.2, and rounding 12.3499994 directly
// would give 12.3 instead of 12.4.
TEST_F(AttributeMap, PercentsRoundHalvesAwayFromZeroAtSevenDigits) {
  struct Case {
    float rate;
    const char* text;
  };
  const Case cases[] = {
      {0.05f, "5.0%"},
      {0.125f, "12.5%"},
      // x 100 in floats is exactly 0.25 and 1.25: the halves go up.
      {0.0025f, "0.3%"},
      {0.0125f, "1.3%"},
      // 12.3499994 reads as 12.35000 at seven digits.
      {0.1235f, "12.4%"},
      {0.0005f, "0.1%"},
      {0.999f, "99.9%"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    AttributeStaticData v;
    v.CRT_RATE = c.rate;
    EXPECT_EQ(v.GetAttributeMap(false, false), (TextMap{{"UI_Attribute_CRT_RATE", c.text}}));
  }
}

TEST_F(AttributeMap, ReusesOneMapPerVector) {
  AttributeStaticData v;
  v.ATTACK = 120;
  // A reference, not a copy: the next call on this vector refills the same map. The first result
  // therefore has to be checked before the second call, and a caller who wants to keep it must
  // copy it.
  const TextMap& first = v.GetAttributeMap(true, false);
  EXPECT_EQ(first, (TextMap{{"UI_Attribute_Short_ATTACK", "120"}}));
  v.ATTACK = 0;
  v.DEFENSE = 7;
  const TextMap& second = v.GetAttributeMap(false, true);
  EXPECT_EQ(&first, &second);
  // Nothing of the first call is left: the short key is gone, and so is ATTACK, which is 0 by now.
  EXPECT_EQ(second, (TextMap{{"UI_Attribute_DEFENSE", "7"}}));
}

// A hero's first level-up adds primary points; toasts that read "+600.0%"
// for six points of strength tell the player nothing.
TEST_F(AttributeMap, AmountsArePlainNumbersAndRatesArePercents) {
  struct Case {
    const char* field;
    float value;
    const char* text;
    // What the parser makes of the shown text, not the field's value: a rate of 0.02 comes back as
    // 2, and a third, shown as 0.33, comes back as 0.33.
    float readBack;
  };
  const Case cases[] = {
      {"Strength", 6.0f, "6", 6.0f},
      {"Agility", 9.0f, "9", 9.0f},
      {"Stamina", 2.5f, "2.5", 2.5f},
      {"Stamina", 1.0f / 3.0f, "0.33", 0.33f},
      {"HP_RATE", 0.02f, "2.0%", 2.0f},
      {"ATK_SPEED", 0.05f, "5.0%", 5.0f},
      {"CRT_RATE", 0.125f, "12.5%", 12.5f},
      {"VAMPIRE", 0.03f, "3.0%", 3.0f},
      {"CDTIME_CHANGE", 0.1f, "10.0%", 10.0f},
      {"DamageReduce", 0.15f, "15.0%", 15.0f},
      {"C2_PlusRate", 0.2f, "20.0%", 20.0f},
      {"PowerValueRate", 0.5f, "50.0%", 50.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    AttributeStaticData v;
    const AttributeField* field = AttributeField::Find(c.field);
    // An unknown name gives nullptr. ASSERT ends the test here, before the pointer is used on the
    // next line.
    ASSERT_NE(field, nullptr);
    // Float is a member pointer that is set for float fields only, so the table above must not
    // name an int or text field.
    v.*field->Float = c.value;
    const std::string key = std::string("UI_Attribute_") + c.field;
    const TextMap& map = v.GetAttributeMap(false, false);
    EXPECT_EQ(map, (TextMap{{key, c.text}}));
    const InsertionOrderedMap<float> numbers = AttributeStaticData::GetAttributeSourceValue(map);
    // Find returns a pointer into the map, or nullptr without an entry, so it is checked before it
    // is dereferenced.
    ASSERT_NE(numbers.Find(key), nullptr);
    EXPECT_FLOAT_EQ(*numbers.Find(key), c.readBack);
  }
}

TEST_F(AttributeMap, SourceValuesReadTheNumbersBack) {
  const TextMap map{
      {"UI_Attribute_ATTACK", "120"}, {"UI_Attribute_CRT_RATE", "12.5%"}, {"UI_Attribute_SKILLUP", "-S1"}};
  // The percent sign is dropped without dividing by 100, and the skill text, which is not a
  // number, gets no entry.
  EXPECT_EQ(AttributeStaticData::GetAttributeSourceValue(map),
            (InsertionOrderedMap<float>{{"UI_Attribute_ATTACK", 120.0f}, {"UI_Attribute_CRT_RATE", 12.5f}}));
}

class AttributeDisplay : public HeroModelTest {
 protected:
  void SetUp() override {
    HeroModelTest::SetUp();
    // Only some keys have a text. Those without one, such as UI_Attribute_Strength, appear as the
    // key itself in the expected lines, and ATTACK alone has a short name.
    SetTexts({{"UI_Attribute_ATTACK", "Attack"},
              {"UI_Attribute_Short_ATTACK", "ATK"},
              {"UI_Attribute_DEFENSE", "Defense"},
              {"UI_Attribute_MAX_HP", "HP"},
              {"UI_Attribute_CRT_RATE", "Crit"},
              {"UI_Attribute_CRT_Resist_Rate", "Crit resist"},
              {"UI_Attribute_WEIGHT", "Weight"},
              {"UI_Attribute_MASTER_ALL", "All mastery"}});
  }
};

TEST_F(AttributeDisplay, WritesOneLocalizedLinePerValue) {
  struct Case {
    const char* what;
    Setter set;
    bool shortName;
    const char* text;
  };
  const Case cases[] = {
      {"gem", [](AttributeStaticData& v) { v.ATTACK = 30; }, false, "Attack +30"},
      {"short name", [](AttributeStaticData& v) { v.ATTACK = 30; }, true, "ATK +30"},
      {"no ignore list",
       [](AttributeStaticData& v) {
         v.ATTACK = 120;
         v.CRT_RATE = 0.125f;
         // The map leaves WEIGHT out, but the lines show it.
         v.WEIGHT = 50;
       },
       false, "Attack +120\nCrit +12.5%\nWeight +50"},
      {"single resists only merged",
       [](AttributeStaticData& v) {
         // A resist on its own gets no line here, elemental or physical. CRT_Resist_Rate is no
         // elemental resist, despite its similar name, and keeps its line.
         v.RESIST_FIRE = 0.05f;
         v.RESIST_PHYSICAL = 0.05f;
         v.CRT_Resist_Rate = 0.05f;
       },
       false, "Crit resist +5.0%"},
      {"amounts plain, also the ones only this list shows",
       [](AttributeStaticData& v) {
         v.Strength = 6.0f;
         v.SPEED = 0.5f;
         v.ATK_SPEED = 0.05f;
       },
       false, "UI_Attribute_Strength +6\nUI_Attribute_SPEED +0.5\nUI_Attribute_ATK_SPEED +5.0%"},
      {"missing names show their keys",
       [](AttributeStaticData& v) {
         SetMasteries(v, 0.1f);
         // Hidden by the merged line even though it is twice as high as the others.
         v.MASTER_THUNDER = 0.2f;
         v.HitFlyValue = 3;
       },
       false, "All mastery +10.0%\nUI_Attribute_HitFlyValue +3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AttributeStaticData v;
    c.set(v);
    EXPECT_EQ(v.DisplayAttribute(c.shortName, nullptr), c.text);
  }
}

TEST_F(AttributeDisplay, ShowsBonusSkillTipsInPlaceOfTheField) {
  SetBonusSkills({{"B1", {0.0f, "Tip one"}}, {"B2", {0.0f, "Tip two"}}});
  AttributeStaticData v;
  v.CDTIME_CHANGE = 0.1f;
  // The tips take the field's place in the order, between CDTIME_CHANGE and Scale, one line each.
  // B9 has no entry and leaves no empty line, and a bonus value of 0 does not hide a tip.
  v.BONUS_SKILL = "B1-B9-B2";
  v.Scale = 0.2f;
  EXPECT_EQ(v.DisplayAttribute(false, nullptr),
            "UI_Attribute_CDTIME_CHANGE +10.0%\nTip one\nTip two\nUI_Attribute_Scale +20.0%");
}

// A mark holds the size of the change without a sign; colour and triangle give the direction. A
// value found only in the previous vector is shown as +0 with a fall by all of it, after the
// current values in these cases.
TEST_F(AttributeDisplay, MarksEachValueAgainstThePreviousVector) {
  struct Case {
    const char* what;
    Setter current;
    Setter previous;
    // The triangles are written as UTF-8 bytes, and the literal is split right after them: a hex
    // escape takes in every hex digit that follows, so "\xB2" and "10" in one literal would be
    // read as a single escape.
    const char* text;
  };
  const Case cases[] = {
      {"rise", [](AttributeStaticData& v) { v.ATTACK = 30; }, [](AttributeStaticData& v) { v.ATTACK = 20; },
       "Attack +30<color=lime>  \xE2\x96\xB2"
       "10</color>"},
      {"fall", [](AttributeStaticData& v) { v.ATTACK = 30; }, [](AttributeStaticData& v) { v.ATTACK = 40; },
       "Attack +30<color=red>  \xE2\x96\xBC"
       "10</color>"},
      {"same", [](AttributeStaticData& v) { v.ATTACK = 30; }, [](AttributeStaticData& v) { v.ATTACK = 30; },
       "Attack +30"},
      {"new value and lost value", [](AttributeStaticData& v) { v.CRT_RATE = 0.1f; },
       [](AttributeStaticData& v) { v.DEFENSE = 15; },
       "Crit +10.0%<color=lime>  \xE2\x96\xB2"
       "10.0%</color>\n"
       "Defense +0<color=red>  \xE2\x96\xBC"
       "15</color>"},
      {"64-bit max HP", [](AttributeStaticData& v) { v.MAX_HP = 1000; }, [](AttributeStaticData& v) { v.MAX_HP = 800; },
       "HP +1000<color=lime>  \xE2\x96\xB2"
       "200</color>"},
      {"rate change within noise", [](AttributeStaticData& v) { v.CRT_RATE = 0.10005f; },
       [](AttributeStaticData& v) { v.CRT_RATE = 0.1f; }, "Crit +10.0%"},
      {"merged masteries", [](AttributeStaticData& v) { SetMasteries(v, 0.1f); },
       [](AttributeStaticData& v) { SetMasteries(v, 0.05f); },
       "All mastery +10.0%<color=lime>  \xE2\x96\xB2"
       "5.0%</color>"},
      {"merged masteries lost", [](AttributeStaticData& v) { v.ATTACK = 1; },
       [](AttributeStaticData& v) {
         // Equal in both vectors, so Attack stays unmarked and the lost masteries are the only
         // change. Their +0% keeps the percent sign, because the merged entry is a rate.
         v.ATTACK = 1;
         SetMasteries(v, 0.05f);
       },
       "Attack +1\nAll mastery +0%<color=red>  \xE2\x96\xBC"
       "5.0%</color>"},
      {"amounts rise, fall and go missing in plain numbers",
       [](AttributeStaticData& v) {
         v.Strength = 6.0f;
         v.Agility = 2.0f;
       },
       [](AttributeStaticData& v) {
         v.Strength = 4.0f;
         // From 3.5 down to 2 is a fall of 1.5, shown in the plain form that amounts have.
         v.Agility = 3.5f;
         v.Stamina = 9.0f;
       },
       "UI_Attribute_Strength +6<color=lime>  \xE2\x96\xB2"
       "2</color>\n"
       "UI_Attribute_Agility +2<color=red>  \xE2\x96\xBC"
       "1.5</color>\n"
       "UI_Attribute_Stamina +0<color=red>  \xE2\x96\xBC"
       "9</color>"},
      {"a new amount rises by all of it", [](AttributeStaticData& v) { v.Strength = 6.0f; },
       [](AttributeStaticData& v) { v.ATTACK = 1; },
       "UI_Attribute_Strength +6<color=lime>  \xE2\x96\xB2"
       "6</color>\n"
       "Attack +0<color=red>  \xE2\x96\xBC"
       "1</color>"},
      // A resist both vectors share is neither listed nor shown as lost.
      {"single resists", [](AttributeStaticData& v) { v.RESIST_FIRE = 0.05f; },
       [](AttributeStaticData& v) { v.RESIST_FIRE = 0.05f; }, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AttributeData current;
    AttributeData previous;
    c.current(current.AttributeStaticData());
    c.previous(previous.AttributeStaticData());
    // The comparison goes through the accumulator, which takes the previous accumulator by
    // pointer; the tests above pass nullptr to the vector's own method and get no marks.
    EXPECT_EQ(current.DisplayAttribute(false, &previous), c.text);
  }
}

}  // namespace
