#pragma once

#include <boost/describe.hpp>

#include <array>
#include <map>
#include <string>
#include <string_view>

// The editor's direct-battle test data, the settings asset "TestPlayerData":
// a JSON text of named test entries and the key of the one in use. Editor
// tooling writes it; the game only reads it.
struct TestPlayerData {
  int Index = 0;
  std::string CurrentKey;
  std::string JsonData;

  // The shipped asset, loaded on first use and kept for the life of the
  // process; an empty record when the build carries none.
  static const TestPlayerData& Instance();
  // Forgets the loaded asset, so the next Instance reads it again.
  static void ResetForTests();
};
BOOST_DESCRIBE_STRUCT(TestPlayerData, (), (Index, CurrentKey, JsonData))

// One test entry: an account and the two heroes of the direct battle start.
// Skill and character ids are whole numbers here.
struct TestPlayerDataEditor {
  // What one hero of the entry names.
  struct Hero {
    int StaticID = 0;
    std::string ModelName;
    // Normal attacks A to AAAAA, then hot keys B to AAAAB.
    std::array<int, 5> NormalSkills{};
    std::array<int, 5> HotKeySkills{};
    int ChargeSkillID = 0;
    int ChangeSkillID = 0;
  };

  std::string AccountName;
  int AccountLevel = 1;
  int AccountGold = 0;
  int AccountMoney = 0;
  int AcocuntDKP = 0;

  int FirstBattleCharStaticID = 0;
  std::string FirstBattleCharModelName;
  int FirstBattleCharLevel = 1;
  int FirstBattleCharA = 0;
  int FirstBattleCharAA = 0;
  int FirstBattleCharAAA = 0;
  int FirstBattleCharAAAA = 0;
  int FirstBattleCharAAAAA = 0;
  int FirstBattleCharB = 0;
  int FirstBattleCharAB = 0;
  int FirstBattleCharAAB = 0;
  int FirstBattleCharAAAB = 0;
  int FirstBattleCharAAAAB = 0;
  int FirstBattleCharChargeSkillID = 0;
  int FirstBattleCharChangeSkillID = 0;

  int SecondBattleCharStaticID = 0;
  std::string SecondBattleCharModelName;
  int SecondBattleCharLevel = 1;
  int SecondBattleCharA = 0;
  int SecondBattleCharAA = 0;
  int SecondBattleCharAAA = 0;
  int SecondBattleCharAAAA = 0;
  int SecondBattleCharAAAAA = 0;
  int SecondBattleCharB = 0;
  int SecondBattleCharAB = 0;
  int SecondBattleCharAAB = 0;
  int SecondBattleCharAAAB = 0;
  int SecondBattleCharAAAAB = 0;
  int SecondBattleCharChargeSkillID = 0;
  int SecondBattleCharChangeSkillID = 0;

  // The hot-key skill ids B to AAAAB, joined by "," (the hero builder
  // splits them again).
  std::string FirstBattleCharHotKeyList() const;
  std::string SecondBattleCharHotKeyList() const;
  TestPlayerDataEditor Clone() const { return *this; }

  Hero FirstHero() const {
    return {FirstBattleCharStaticID,
            FirstBattleCharModelName,
            {FirstBattleCharA, FirstBattleCharAA, FirstBattleCharAAA, FirstBattleCharAAAA, FirstBattleCharAAAAA},
            {FirstBattleCharB, FirstBattleCharAB, FirstBattleCharAAB, FirstBattleCharAAAB, FirstBattleCharAAAAB},
            FirstBattleCharChargeSkillID,
            FirstBattleCharChangeSkillID};
  }
  Hero SecondHero() const {
    return {SecondBattleCharStaticID,
            SecondBattleCharModelName,
            {SecondBattleCharA, SecondBattleCharAA, SecondBattleCharAAA, SecondBattleCharAAAA, SecondBattleCharAAAAA},
            {SecondBattleCharB, SecondBattleCharAB, SecondBattleCharAAB, SecondBattleCharAAAB, SecondBattleCharAAAAB},
            SecondBattleCharChargeSkillID,
            SecondBattleCharChangeSkillID};
  }
};
BOOST_DESCRIBE_STRUCT(TestPlayerDataEditor, (),
                      (AccountName, AccountLevel, AccountGold, AccountMoney, AcocuntDKP, FirstBattleCharStaticID,
                       FirstBattleCharModelName, FirstBattleCharLevel, FirstBattleCharA, FirstBattleCharAA,
                       FirstBattleCharAAA, FirstBattleCharAAAA, FirstBattleCharAAAAA, FirstBattleCharB,
                       FirstBattleCharAB, FirstBattleCharAAB, FirstBattleCharAAAB, FirstBattleCharAAAAB,
                       FirstBattleCharChargeSkillID, FirstBattleCharChangeSkillID, SecondBattleCharStaticID,
                       SecondBattleCharModelName, SecondBattleCharLevel, SecondBattleCharA, SecondBattleCharAA,
                       SecondBattleCharAAA, SecondBattleCharAAAA, SecondBattleCharAAAAA, SecondBattleCharB,
                       SecondBattleCharAB, SecondBattleCharAAB, SecondBattleCharAAAB, SecondBattleCharAAAAB,
                       SecondBattleCharChargeSkillID, SecondBattleCharChangeSkillID))

struct TestPlayerDataListEditor {
  std::map<std::string, TestPlayerDataEditor> PlayerList;
};
BOOST_DESCRIBE_STRUCT(TestPlayerDataListEditor, (), (PlayerList))
