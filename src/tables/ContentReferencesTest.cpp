// Every id a shipped design table or template names ships in the content of
// every edition: the drops, items, statuses, skills, stages, levels,
// characters, pets, attributes, pictures and sounds it points at, and each
// text key in every language table. A missing row is met by a player as a
// step that pays nothing, a battle that logs "not exist", or a key on screen.

#include "engine/testing/ShippedContent.h"
#include "foundation/core/DataTable.h"
#include "foundation/core/GameArea.h"
#include "tables/StaticDataControl.h"
#include "tables/testing/ContentTexts.h"

#include <boost/json.hpp>
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using tables_testing::LanguageTexts;

// What a cell names, and where such a name must be found.
enum class Names { Drop, DropGroup, Item, Status, Skill, BonusSkill, Stage, Activity, Character, Pet, Attribute, AttributeGroup, Text, Resource };

// The table and column whose cells form the set of valid ids for one kind of name. Both are empty
// strings for kinds that are not looked up in a table.
struct Target {
  const char* table;
  const char* column;
};

// The switch lists each enumerator and has no default, so a compiler that checks enum switches can
// point out a kind added to Names but not here.
Target TargetOf(Names inNames) {
  switch (inNames) {
    case Names::Drop: return {"DropMain", "ID"};
    case Names::DropGroup: return {"DropGroup", "GROUP"};
    case Names::Item: return {"ITEM", "ID"};
    case Names::Status: return {"STATUS", "ID"};
    case Names::Skill: return {"SKILL", "ID"};
    case Names::BonusSkill: return {"BONUS_SKILL", "ID"};
    case Names::Stage: return {"SCENE", "ID"};
    case Names::Activity: return {"Activity", "ID"};
    case Names::Character: return {"Character", "ID"};
    case Names::Pet: return {"Pet", "ID"};
    case Names::Attribute: return {"Attribute", "ID"};
    case Names::AttributeGroup: return {"AttributeGroup", "GroupID"};
    // Texts are looked up in the language tables and resources among the files, so neither has a
    // single target column. CheckReference branches on these two kinds itself.
    case Names::Text:
    case Names::Resource: break;
  }
  // Empty strings and not null, because CheckReference reads the first character of `table` to see
  // whether there is a target.
  return {"", ""};
}

// One column of one table that names something. A list cell holds several
// names split at `split`; a resource name is looked for below `folder`; a
// reference with `when` only holds on rows whose column `when` is `is`.
struct Reference {
  // Kept as a bare pointer, as are the other strings here, so whatever it points at must outlive
  // the list: a literal, or text passed through Intern.
  const char* table;
  const char* column;
  Names names;
  // Zero means that the whole cell is one name, even if it contains a dash.
  char split = 0;
  // Joined to the name as it stands, so it has to end with its slash: "LevelDesign/" and "LD_102a"
  // give "LevelDesign/LD_102a".
  const char* folder = "";
  // Null applies the reference to each row. When set, `is` must be set too, since the trimmed cell
  // is compared with it.
  const char* when = nullptr;
  const char* is = nullptr;
};

// Column names made at run time outlive the list.
const char* Intern(std::string inText) {
  // A std::set never moves its elements, so a pointer handed out earlier stays valid as more names
  // arrive. Being static, it also serves repeated calls of References: "Step1_DropIDs" is stored
  // once and gives the same pointer each time.
  static std::set<std::string> kept;
  return kept.insert(std::move(inText)).first->c_str();
}

// Builds the whole list anew on each call: the fixed references first, then the numbered columns,
// then the text columns. A table may appear with the same column twice when the kind of name
// depends on another column, as DropMain does with DropType.
std::vector<Reference> References() {
  using N = Names;
  std::vector<Reference> refs = {
      {"SCENE", "FirstPassDropID", N::Drop},
      {"SCENE", "OneStarDropID", N::Drop},
      {"SCENE", "TwoStarDropID", N::Drop},
      {"SCENE", "ThreeStarDropID", N::Drop},
      {"SCENE", "DropID", N::Drop},
      {"DefaultSet", "DropID", N::Drop},
      {"CarnivalReward", "Drop", N::Drop},
      {"GuildBossReward", "DropID_OnTime", N::Drop},
      {"GuildBossReward", "DropID_NoOnTime", N::Drop},
      {"GuildBossReward", "KillDropID", N::Drop},
      {"GuildCheckinReward", "DropID", N::Drop},
      {"GuildQuest", "DropID", N::Drop},
      {"KingPVPReward", "DropID", N::Drop},
      {"PetQuest", "Drop_Normal", N::Drop},
      {"PetQuest", "Drop_Big", N::Drop},
      {"PetFateSkill", "DispatchExtraDrop", N::Drop},
      {"Quest", "Drop", N::Drop},
      {"NewStore", "DropID", N::Drop},
      {"NewStore", "FreeDiamodItemIDs", N::Drop, '-'},
      {"DropManager", "ID", N::Drop},
      {"ExtraDrop", "ID", N::Drop},
      {"DropMain", "DropRefrence", N::Item, 0, "", "DropType", "Item"},
      {"DropMain", "DropRefrence", N::DropGroup, 0, "", "DropType", "Drop"},
      {"DropGroup", "ITEM", N::Item},
      {"ExtraDrop", "Item", N::Item},
      {"FBInviteReward", "ItemID", N::Item},
      {"GameFriendInviteReward", "ItemID", N::Item},
      {"GrowthPlan", "RewardItem", N::Item},
      {"GuildQuest", "ItemID", N::Item},
      {"ItemExchange", "SourceItem", N::Item},
      {"ItemExchange", "TargetItem", N::Item},
      {"LittleMaryDrop", "ItemID", N::Item},
      {"NewStore", "ItemIDs", N::Item, '-'},
      {"NewStore", "SpecialItemIDs", N::Item, '-'},
      {"NewStore", "PriceItemID", N::Item},
      {"NewStore", "FreeExchangeItemID", N::Item},
      {"NewStoreFirstBuy", "ItemIDs", N::Item, '-'},
      {"Pet", "FragmentID", N::Item},
      {"Pet", "SummonItem", N::Item},
      {"PetClassRefrence", "FragmentID", N::Item},
      {"PetClassRefrence", "material_1", N::Item},
      {"PetFavorite", "ItemID", N::Item},
      {"PetLoveLevel", "ItemID", N::Item},
      {"Character", "FragmentID", N::Item},
      {"CharacterClassRefrence", "FragmentID", N::Item},
      {"EquipClass", "NextItemID", N::Item},
      {"Gem", "UpgradeItemID", N::Item},
      {"Activity", "DKPItemID", N::Item},
      {"TESTITEM", "ItemID", N::Item},
      {"DefaultSet", "EquipItemID", N::Item, '-'},
      {"EnergyCost", "ItemID", N::Item},
      {"ITEM", "BreakItem", N::Item},
      {"HeadPic", "ItemCondition", N::Item},
      {"Equipset", "SetReviewItemIDs", N::Item, '-'},
      {"CharacterClassRefrence", "StatusOnStart", N::Status},
      {"BONUS_SKILL", "STATUS", N::Status},
      {"SKILL", "STATUS_IDs", N::Status, '-'},
      {"SKILL", "Remove_Status", N::Status, '-'},
      {"SKILL_TRIGGER", "STATUS_IDs", N::Status, '-'},
      {"HitCRT", "Status_ID", N::Status},
      {"PetLevelRefrence", "SkillStatus", N::Status},
      {"PetFate", "SkillStatus", N::Status},
      {"RuneSet", "SetStatus_2", N::Status},
      {"RuneSet", "SetStatus_4", N::Status},
      {"RuneSet", "SetStatus_6", N::Status},
      {"RuneBasic", "SetStatus_2", N::Status},
      {"RuneBasic", "SetStatus_4", N::Status},
      {"CharacterEvent", "KingStatus", N::Status},
      {"STATUS", "OnEndStatus", N::Status},
      {"STATUS", "AuraWorkStatus", N::Status, '-'},
      {"Character", "CollectSkill", N::Skill},
      {"Character", "NormalSkills", N::Skill, '-'},
      {"Character", "Skills", N::Skill, '-'},
      {"Character", "DashSkill", N::Skill},
      {"Character", "ChangeSkill", N::Skill},
      {"Character", "PowerUpSkill", N::Skill},
      {"SKILL_TRIGGER", "SKILL_ID", N::Skill},
      {"SkillEffectTriggerStaticData", "SkillID", N::Skill},
      {"SkillUIList", "Genre", N::Skill, '-'},
      {"SkillUpgrade", "Genre", N::Skill},
      {"PetLevelRefrence", "NormalSkillID", N::Skill},
      {"Attribute", "BONUS_SKILL", N::BonusSkill, '-'},
      {"SCENE", "NextID", N::Stage, '-'},
      {"StarCondition", "SceneID", N::Stage},
      {"Activity", "PreScene", N::Stage},
      {"GuildBossReward", "Scene", N::Stage},
      {"HeadPic", "StageCondition", N::Stage},
      {"Teaching", "Condition_Stage", N::Stage},
      {"Quest", "GuideCondition_Stage", N::Stage},
      {"SCENE", "Activity", N::Activity},
      {"SCENE", "LevelDesign", N::Resource, 0, "LevelDesign/"},
      {"SCENE", "RandomLevelDesigns", N::Resource, '-', "LevelDesign/"},
      {"SCENE", "LevelName", N::Resource, 0, "Scenes/"},
      {"CharacterClassRefrence", "ID", N::Character},
      {"CharacterFate", "RoleID", N::Character},
      {"CharacterFate", "PartnerID", N::Character},
      {"DefaultSet", "CharacterID", N::Character},
      {"Fashion", "Role", N::Character},
      {"RoleSound", "RoleID", N::Character},
      {"HeadPic", "RoleCondition", N::Character},
      {"EquipClass", "ExclusiveRole", N::Character},
      {"PetClassRefrence", "ID", N::Pet},
      {"PetShow", "ID", N::Pet},
      {"PetFavorite", "PetID", N::Pet},
      {"PetBehavior", "TribeID", N::Pet},
      {"PetQuestAbility", "PetID", N::Pet},
      {"PetFate", "PetID", N::Pet},
      {"PetFate", "PartnerID", N::Pet, '-'},
      {"SCENE", "PetID", N::Pet},
      {"GemMergeEvent", "PetID", N::Pet},
      {"PetLevelRefrence", "ID", N::Pet},
      {"Character", "ATTRIBUTE_ID", N::Attribute},
      {"CharacterClassRefrence", "PassiveAttribute", N::Attribute, '-'},
      {"CharacterFate", "Attribute", N::Attribute},
      {"STATUS", "ATTRIBUTE_ID", N::Attribute},
      {"EquipClass", "ExclusiveAttr", N::Attribute},
      {"Equipset", "SetAttrID_2", N::Attribute},
      {"Equipset", "SetAttrID_4", N::Attribute},
      {"Equipset", "SetAttrID_6", N::Attribute},
      {"PetClassRefrence", "UnAwakeAttribute", N::Attribute},
      {"PetClassRefrence", "AwakeAttribute", N::Attribute},
      {"CharacterLevelRefrence", "BasicAttributeID", N::Attribute},
      {"RuneSubAttrGroup", "AttributeID", N::Attribute},
      {"RuneMainAttrRefrence", "AttributeID", N::Attribute},
      {"EquipMainAttrRefrence", "AttributeID", N::Attribute},
      {"EquipSubAttrGroup", "AttributeID", N::Attribute},
      {"Star", "AttributeID", N::AttributeGroup},
      {"Fashion", "AttributeGroup", N::AttributeGroup, '-'},
      {"Gem", "AttributeGroup", N::AttributeGroup},
      {"GuildActivityQuestSkill", "AttributeGroupID", N::AttributeGroup},
      // Pictures the screens find by a bare name below their folder (the
      // tables' full paths are the resource-name check's).
      {"HeadPic", "IconName", N::Resource, 0, "Icon/"},
      {"HeadFrame", "IconName", N::Resource, 0, "Icon/HeadFrame/"},
      {"Fashion", "Image", N::Resource, 0, "Icon/character/"},
      {"RuneSet", "Icon", N::Resource, 0, "Icon/Item/"},
      {"RuneBasic", "Icon", N::Resource, 0, "Icon/Item/"},
      {"EquipShow", "RoleImage", N::Resource, 0, "Icon/character/"},
      {"EquipShow", "RoleCloseEye", N::Resource, 0, "Icon/character/"},
      {"Quest", "Icon", N::Resource, 0, "Icon/Quest/"},
      {"SKILL", "ICON", N::Resource, 0, "Icon/Item/Skill/"},
      {"SCENE", "BossPicture", N::Resource, 0, "UI/MonsterImage/"},
      {"SCENE", "BgPicture", N::Resource, 0, "UI/UI_BG/Stage/"},
      {"PetShow", "EffectUI", N::Resource, 0, "UI/Pet/CutInUI/"},
      {"PetShow", "TwoDImageNames", N::Resource, 0, "Icon/PetBig/"},
      {"GuildSkillIcon", "Icon", N::Resource, 0, "Icon/Guild/"},
      {"Activity", "BannerImg", N::Resource, 0, "UI/ActivityImage/"},
      {"Activity", "ForegroundImg", N::Resource, 0, "UI/ActivityImage/"},
      {"Dialog", "Monster1Image", N::Resource, 0, "UI/MonsterImage/"},
      {"Dialog", "Monster2Image", N::Resource, 0, "UI/MonsterImage/"},
      {"Dialog", "Monster3Image", N::Resource, 0, "UI/MonsterImage/"},
      {"Dialog", "Music", N::Resource, 0, "Sound/"},
      {"Dialog", "Sound", N::Resource, 0, "Sound/"},
      {"PetBehavior", "VoiceFile", N::Resource, 0, "Sound/"},
      {"PetShow", "VoiceUI1", N::Resource, 0, "Sound/"},
      {"PetShow", "VoiceUI2", N::Resource, 0, "Sound/"},
      {"PetShow", "VoiceUI3", N::Resource, 0, "Sound/"},
  };
  // Gives six references, from Step1_DropIDs and Step1_ShowDropIDs to those of step 3. The pattern
  // is a loop variable and not a constant, so fmt needs it wrapped in fmt::runtime.
  for (int i = 1; i <= 3; ++i)
    for (const char* column : {"Step{}_DropIDs", "Step{}_ShowDropIDs"})
      refs.push_back({"SceneClassStarReward", Intern(fmt::format(fmt::runtime(column), i)), N::Drop, '-'});
  // Ten references: ItemID_1 to ItemID_5 of the guild rewards and material_1 to material_5 of the
  // equipment classes.
  for (int i = 1; i <= 5; ++i) {
    refs.push_back({"GuildActivityQuestReward", Intern(fmt::format("ItemID_{}", i)), N::Item});
    refs.push_back({"EquipClass", Intern(fmt::format("material_{}", i)), N::Item});
  }
  // Six more, AwakeningMaterial_1 to AwakeningMaterial_3 and mat1 to mat3. A numbered column that
  // a table does not have is reported as a problem, so these bounds must match the tables'
  // headers.
  for (int i = 1; i <= 3; ++i) {
    refs.push_back({"Pet", Intern(fmt::format("AwakeningMaterial_{}", i)), N::Item});
    refs.push_back({"SkillUpgrade", Intern(fmt::format("mat{}", i)), N::Item});
  }
  // Text columns grouped by table to keep the list short. They need no split or folder, as a text
  // cell holds one key.
  const std::vector<std::pair<const char*, std::vector<const char*>>> texts = {
      {"SCENE", {"Name", "Description", "EndGameUIText"}},
      {"SceneArea", {"TitleKey"}},
      {"SceneClass", {"TitleKey", "SubTitleKey"}},
      {"StarCondition", {"DescKey"}},
      {"Character", {"Title", "NAME", "Description"}},
      {"CharacterClassRefrence", {"PassiveInfoTitle", "PassiveInfo"}},
      {"CharacterFate", {"Name", "Description"}},
      {"SKILL", {"SKILL_NAME", "SKILL_TIP"}},
      {"BONUS_SKILL", {"BSkillTips"}},
      {"STATUS", {"ShowText"}},
      {"ITEM", {"NAME", "Info", "Source"}},
      {"Activity", {"RewardInfo", "Name", "ShopName"}},
      {"Dialog", {"Speaker", "Dialog"}},
      {"HeadPic", {"Name"}},
      {"Mail", {"From", "Title", "Content"}},
      {"NewStore", {"NameKey"}},
      {"Quest", {"TypeString", "Title", "Info"}},
      {"GuildQuest", {"Name", "Description"}},
      {"GuildActivityQuestReward", {"RankString"}},
      {"GuildActivityQuestSkill", {"Info"}},
      {"GuildBossReward", {"RankDisplay"}},
      {"KingPVPReward", {"RankDisplay"}},
      {"HitCRT", {"HitText"}},
      {"PetShow", {"Names", "PetTitle", "BattleSkillTitle", "BattleBuffTitle", "NormalSkillTitle", "HouseKeepTitle"}},
      {"Pet", {"Description"}},
      {"PetClassRefrence", {"PassiveInfoTitle", "PassiveInfo"}},
      {"PetFate", {"FateName", "FateInfo"}},
      {"PetQuest", {"Title", "Info"}},
      {"PetQuestCondition", {"Info"}},
      {"PetBehavior", {"Dialog"}},
      {"RuneSet", {"Info", "description", "SetInfo_2", "SetInfo_4"}},
      {"Equipset", {"SetName", "SetInfo_2", "SetInfo_4", "SetInfo_6", "description"}},
      {"EquipClass", {"ExclusiveDescription"}},
      {"GrowthPlan", {"Content"}},
      {"ExtraDropRate", {"NameKey"}},
      {"VersionControl", {"Description"}},
      {"SkillUIList", {"Name"}},
      {"CarnivalQuest", {"ToogleName"}},
      {"Teaching", {"Info", "Info2"}},
      {"GemMergeEvent", {"Description"}},
      {"Fashion", {"SkinName", "Info"}},
  };
  // The vector ends with this function, but the references copy its pointers, which lead to string
  // literals and stay valid.
  for (const auto& [table, columns] : texts)
    for (const char* column : columns) refs.push_back({table, column, N::Text});
  return refs;
}

// A cell that names nothing: empty, or the drop groups' "0" (no item).
bool NamesNothing(std::string_view inCell, const Reference& inRef) {
  // The "0" exception is tied to DropGroup. In another item column, such as PriceItemID of
  // NewStore, a "0" is looked up like any id and reported if ITEM has no such row.
  return inCell.empty() || (inRef.names == Names::Item && std::string_view(inRef.table) == "DropGroup" && inCell == "0");
}

// The references of one content folder that do not resolve, one line each:
// "<file> row <n> (<first cell>): <column> names <id>, which <file> lacks".
class ContentReferences {
 public:
  // The members are initialised in the order they are declared: the root first, then the languages
  // read from it, then the prefixes taken from those languages. The initialisers use m_Root, as
  // inRoot has been moved from by then.
  explicit ContentReferences(fs::path inRoot)
      : m_Root(std::move(inRoot)), m_Languages(tables_testing::ShippedLanguages(m_Root)),
        m_KeyPrefixes(tables_testing::KeyPrefixes(m_Languages)) {}

  // Runs the table references and hero sounds once per edition, then the templates once. Editions
  // that read the same file produce identical lines, and the set merges them, so a broken row in a
  // shared table is listed once and not four times. The set also gives the lines a stable order.
  std::set<std::string> Check() {
    std::set<std::string> problems;
    // Without a language the text checks would loop over nothing and pass, so the empty list is a
    // problem of its own.
    if (m_Languages.empty()) problems.insert("no language table ships");
    for (const GameArea area : {GameArea::Taskel, GameArea::Global, GameArea::SouthAsia, GameArea::Korea}) {
      for (const Reference& ref : References()) CheckReference(area, ref, problems);
      CheckRoleSounds(area, problems);
    }
    CheckTemplates(problems);
    return problems;
  }

 private:
  // One parsed file with the id sets taken from it so far, keyed by column. `table` is empty if
  // the file did not parse. The transparent comparison lets a string_view be looked up without
  // building a string.
  struct Loaded {
    std::optional<DataTable> table;
    std::map<std::string, std::set<std::string, std::less<>>, std::less<>> ids;
  };

  // The table's file under the edition's folder: the Global edition has its
  // own copy of the area tables.
  static std::string PathOf(GameArea inArea, std::string_view inTable) {
    // The edition's map is keyed by the path without its extension. For Global, "DropMain" becomes
    // "StaticData_Global/DropMain.txt" if the map lists it and "StaticData/DropMain.txt" if not;
    // the other editions take the second form.
    const std::string global = "StaticData_Global/" + std::string(inTable);
    if (inArea == GameArea::Global && StaticDataControl::StaticDataInfoMap_Global().contains(global))
      return global + ".txt";
    return "StaticData/" + std::string(inTable) + ".txt";
  }

  // Parses a file on its first request and keeps the result, failures included. The reference
  // stays valid while other files are loaded, because std::map does not move its entries;
  // CheckReference relies on this when it loads the target table while holding the source.
  Loaded& Load(const std::string& inPath) {
    auto [it, fresh] = m_Tables.try_emplace(inPath);
    if (fresh) it->second.table = DataTable::Parse(engine::testing::ReadFileText(m_Root / inPath));
    return it->second;
  }

  // Null says that the table did not load or lacks the column, which differs from an empty set,
  // where the column exists but holds no ids. Callers have to test for null before looking
  // anything up.
  const std::set<std::string, std::less<>>* IdsOf(const std::string& inPath, const char* inColumn) {
    Loaded& loaded = Load(inPath);
    if (!loaded.table || loaded.table->FindColumn(inColumn) < 0) return nullptr;
    auto [it, fresh] = loaded.ids.try_emplace(inColumn);
    // Filled once per column. Cells are trimmed here just as the names are in CheckReference, so
    // stray blanks on either side do not cause a mismatch.
    if (fresh)
      for (int32_t row = 0; row < loaded.table->RecordCount(); ++row)
        if (const auto cell = loaded.table->GetData(row, inColumn))
          it->second.emplace(DataTable::TrimWhiteSpace(*cell));
    return &it->second;
  }

  // Row numbers count records from 1, so index 0 with the first cell "1" reads
  // "StaticData/SceneClassStarReward.txt row 1 (1)". The test on altered copies compares these
  // lines literally, so a change of wording must be made there too.
  static std::string RowName(const std::string& inPath, const DataTable& inTable, int32_t inRow) {
    const std::string first(DataTable::TrimWhiteSpace(inTable.GetDataByIndex(inRow, 0).value_or("")));
    return fmt::format("{} row {} ({})", inPath, inRow + 1, first);
  }

  // Checks one column in one edition. Trouble with a whole table or column gives a single line and
  // ends the check; otherwise each row's cell is split into names and each name is looked up
  // according to its kind.
  void CheckReference(GameArea inArea, const Reference& inRef, std::set<std::string>& outProblems) {
    const std::string path = PathOf(inArea, inRef.table);
    Loaded& loaded = Load(path);
    if (!loaded.table) {
      outProblems.insert(path + " does not load");
      return;
    }
    const DataTable& table = *loaded.table;
    if (table.FindColumn(inRef.column) < 0) {
      outProblems.insert(fmt::format("{} has no column {}", path, inRef.column));
      return;
    }
    const Target target = TargetOf(inRef.names);
    // The target is chosen for the same edition as the source. A shared table read for Global must
    // therefore resolve against Global's own copy of the target where there is one, even if the
    // shared target has the id.
    const std::string targetPath = *target.table ? PathOf(inArea, target.table) : std::string();
    const std::set<std::string, std::less<>>* ids = *target.table ? IdsOf(targetPath, target.column) : nullptr;
    // Returning here reports a lost target table once instead of once for each cell, and ensures
    // that `ids` is set for the table lookup at the end of the loop.
    if (*target.table && !ids) {
      outProblems.insert(fmt::format("{} does not load or has no column {}", targetPath, target.column));
      return;
    }
    for (int32_t row = 0; row < table.RecordCount(); ++row) {
      // In DropMain a row with DropType "Item" has its DropRefrence looked up in ITEM, and one
      // with "Drop" in DropGroup. The two references share the column and each skips the other's
      // rows.
      if (inRef.when && DataTable::TrimWhiteSpace(table.GetData(row, inRef.when).value_or("")) != inRef.is) continue;
      const std::string_view cell = DataTable::TrimWhiteSpace(table.GetData(row, inRef.column).value_or(""));
      std::vector<std::string_view> names{cell};
      // An empty cell is not split and stays as one empty name, which NamesNothing then skips. A
      // cell "9501-9502" split at '-' gives the two names 9501 and 9502, checked one by one.
      if (inRef.split && !cell.empty()) names = DataTable::SplitCell(cell, inRef.split);
      for (std::string_view name : names) {
        // The cell was trimmed as a whole, but blanks around a separator are still attached to the
        // parts.
        name = DataTable::TrimWhiteSpace(name);
        if (NamesNothing(name, inRef)) continue;
        // The wording " names <id>," is what the test on altered copies searches for, so the
        // messages below continue with a comma.
        const std::string where = fmt::format("{}: {} names {}", RowName(path, table, row), inRef.column, name);
        if (inRef.names == Names::Text) {
          // Each language is checked by itself, so a key absent from two of them gives two lines,
          // each with the path of the table to complete.
          for (const LanguageTexts& language : m_Languages)
            if (!language.texts.contains(name)) outProblems.insert(where + ", which " + language.path + " lacks");
        } else if (inRef.names == Names::Resource) {
          // The message gives the folder alone, since the name already stands in the first half of
          // the line.
          if (!engine::testing::ResourceShips(m_Root, std::string(inRef.folder) + std::string(name)))
            outProblems.insert(fmt::format("{}, which {} lacks", where, inRef.folder));
        } else if (!ids->contains(name)) {
          // Kinds without a target table were handled by the branches above, so `ids` is not null
          // here.
          outProblems.insert(where + ", which " + targetPath + " lacks");
        }
      }
    }
  }

  // A hero's sounds are found under its model's folder.
  void CheckRoleSounds(GameArea inArea, std::set<std::string>& outProblems) {
    // Needs a check of its own because the path depends on two tables: RoleSound gives the hero
    // and the sound names, and Character gives the model folder.
    const std::string path = PathOf(inArea, "RoleSound");
    const std::string characters = PathOf(inArea, "Character");
    Loaded& sounds = Load(path);
    Loaded& heroes = Load(characters);
    // No line is added, as the RoleSound reference in the list already reports either table when
    // it does not load.
    if (!sounds.table || !heroes.table) return;
    // Hero id to model name. emplace keeps the first entry, so if an id occurs twice the first
    // row's model decides.
    std::map<std::string, std::string, std::less<>> models;
    for (int32_t row = 0; row < heroes.table->RecordCount(); ++row)
      models.emplace(DataTable::TrimWhiteSpace(heroes.table->GetData(row, "ID").value_or("")),
                     DataTable::TrimWhiteSpace(heroes.table->GetData(row, "MODEL_NAME").value_or("")));
    for (int32_t row = 0; row < sounds.table->RecordCount(); ++row) {
      const auto model = models.find(DataTable::TrimWhiteSpace(sounds.table->GetData(row, "RoleID").value_or("")));
      if (model == models.end()) continue;  // the hero reference reports it
      for (std::string_view name : DataTable::SplitCell(sounds.table->GetData(row, "Sounds").value_or(""))) {
        if (name.empty()) continue;
        // A hero with the model "Knight" and the sound "hit" needs
        // "Sound/player/Knight/hit_AudioSource".
        const std::string sound = fmt::format("Sound/player/{}/{}_AudioSource", model->second, name);
        if (!engine::testing::ResourceShips(m_Root, sound))
          outProblems.insert(fmt::format("{}: Sounds names {}, which {} lacks", RowName(path, *sounds.table, row), name,
                                         sound));
      }
    }
  }

  // Templates, scenes and settings name texts through their localized
  // labels and characters through their monster spawns; a label whose text
  // is a key without a localization shows that key.
  void CheckTemplates(std::set<std::string>& outProblems) {
    // The templates are checked against the shared Character table, which is what PathOf gives for
    // Taskel. If it did not load, the pointer is null and the character checks below are skipped;
    // the references to Character have reported it by then.
    const std::set<std::string, std::less<>>* characters = IdsOf(PathOf(GameArea::Taskel, "Character"), "ID");
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(m_Root)) {
      const std::string ext = entry.path().extension().string();
      // These three kinds of file are read as JSON trees; everything else in the folder is passed
      // over.
      if (!entry.is_regular_file() || (ext != ".prefab" && ext != ".scene" && ext != ".asset")) continue;
      boost::system::error_code error;
      const boost::json::value root = boost::json::parse(engine::testing::ReadFileText(entry.path()), error);
      // The overload with an error code does not throw, so a file that is not JSON is skipped and
      // the walk goes on.
      if (error) continue;
      // Relative and with forward slashes, so the lines do not depend on where the content lies or
      // on the platform.
      const std::string file = fs::relative(entry.path(), m_Root).generic_string();
      // Compared with the relative path, so this matches the file at the top of the content folder
      // and not one of the same name deeper down.
      if (file == "MiscSetting.asset")
        if (const boost::json::value* id = root.as_object().if_contains("S1_0_CharacterID"))
          if (characters && !characters->contains(Scalar(*id)))
            outProblems.insert(fmt::format("{}: S1_0_CharacterID names {}, which StaticData/Character.txt lacks", file,
                                           Scalar(*id)));
      // The visitor gets each JSON object at any depth, so nested game objects are covered too.
      // Objects without a "components" array, such as the components themselves, are left at once.
      Walk(root, [&](const boost::json::object& inObject) {
        const boost::json::value* components = inObject.if_contains("components");
        if (!components || !components->is_array()) return;
        const std::string where = fmt::format("{} object {}", file, Scalar(inObject.if_contains("name")));
        // Settled in a pass of its own, because a Text component may come before the
        // UITextLocalization beside it and the order in the file must not matter.
        bool localized = false;
        for (const boost::json::value& component : components->as_array())
          if (component.is_object() && Scalar(component.as_object().if_contains("type")) == "UITextLocalization")
            localized = true;
        for (const boost::json::value& component : components->as_array()) {
          if (!component.is_object()) continue;
          const std::string type = Scalar(component.as_object().if_contains("type"));
          const boost::json::value* fieldsValue = component.as_object().if_contains("fields");
          if (!fieldsValue || !fieldsValue->is_object()) continue;
          const boost::json::object& fields = fieldsValue->as_object();
          // Music and sounds are named by their path, or by their name
          // under Sound/ (the result screens' music).
          for (const auto& [key, value] : fields) {
            // Tried on each field of each component, whatever its type. "Victory" has no slash and
            // becomes "Sound/Victory.clip", while "Sound/UI/Click" is used as it is. A value that
            // is not text or an integer reads as empty and is skipped.
            const std::string sound = Scalar(value);
            if (sound.empty() || (key != "BGM" && !key.ends_with("Sound"))) continue;
            const std::string path = sound.find('/') == std::string::npos ? "Sound/" + sound : sound;
            if (!fs::exists(m_Root / (path + ".clip")))
              outProblems.insert(fmt::format("{}: its {} names {}, which ships no {}.clip", where,
                                             std::string_view(key), sound, path));
          }
          // An empty key names nothing and is allowed; any other must be in each language.
          if (type == "UITextLocalization") {
            const std::string key = Scalar(fields.if_contains("Key"));
            for (const LanguageTexts& language : m_Languages)
              if (!key.empty() && !language.texts.contains(key))
                outProblems.insert(fmt::format("{}: its label names {}, which {} lacks", where, key, language.path));
          } else if (type == "MonsterBornControl") {
            // A spawn without this field reads as the empty id, which is looked up like the rest
            // and not skipped as an empty key is.
            const std::string id = Scalar(fields.if_contains("CharacterStaticID"));
            if (characters && !characters->contains(id))
              outProblems.insert(
                  fmt::format("{}: its spawn names {}, which StaticData/Character.txt lacks", where, id));
          } else if (type == "Text" && !localized) {
            // Looked at only when no localization stands on the same object. Ordinary text passes;
            // text is reported when it has the shape of a key, judged with the prefixes taken from
            // the shipped languages.
            const std::string text = Scalar(fields.if_contains("text"));
            if (tables_testing::IsKeyShaped(text, m_KeyPrefixes))
              outProblems.insert(fmt::format("{}: its label shows the key {} as its text", where, text));
          }
        }
      });
    }
  }

  // Takes the result of if_contains directly, so an absent field reads as empty text and callers
  // need no null test.
  static std::string Scalar(const boost::json::value* inValue) { return inValue ? Scalar(*inValue) : std::string(); }
  // Brings ids to one form: the number 103 and the string "103" both give "103" and match the
  // table's cells. Booleans, fractions, null, arrays and objects give empty text.
  static std::string Scalar(const boost::json::value& inValue) {
    if (const boost::json::string* text = inValue.if_string()) return std::string(*text);
    if (inValue.is_int64()) return std::to_string(inValue.as_int64());
    if (inValue.is_uint64()) return std::to_string(inValue.as_uint64());
    return {};
  }

  // Visits an object before its children and passes through arrays. Recursion ends at plain
  // values, so its depth is that of the JSON nesting.
  static void Walk(const boost::json::value& inValue, const std::function<void(const boost::json::object&)>& inVisit) {
    if (const boost::json::object* object = inValue.if_object()) {
      inVisit(*object);
      for (const auto& [key, child] : *object) Walk(child, inVisit);
    } else if (const boost::json::array* array = inValue.if_array()) {
      for (const boost::json::value& child : *array) Walk(child, inVisit);
    }
  }

  // This member and the next two must stay in this order, as each is initialised from the one
  // before it.
  fs::path m_Root;
  std::vector<LanguageTexts> m_Languages;
  std::set<std::string> m_KeyPrefixes;
  // Cache by relative path, shared by all editions and checks of this object. Files changed after
  // their first load are not read again, so altered content needs a new object.
  std::map<std::string, Loaded> m_Tables;
};

// One indented line per problem; an empty set gives an empty string.
std::string Joined(const std::set<std::string>& inLines) {
  std::string out;
  for (const std::string& line : inLines) out += "  " + line + "\n";
  return out;
}

// A single expectation over the whole set, so one failing run lists all unresolved references
// instead of stopping at the first.
TEST(ContentReferences, EveryIdATableOrTemplateNamesShipsInEveryEditionAndLanguage) {
  const std::set<std::string> problems = ContentReferences(engine::testing::ShippedContentFolder()).Check();
  EXPECT_TRUE(problems.empty()) << problems.size() << " references do not resolve:\n" << Joined(problems);
}

// The check on copies with one piece taken out: each names the table, the
// row and the id that lost its target, and nothing else.
class ContentReferencesCopy : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running at the same time out of each other's folder. An
    // id can be used again, so leftovers under that name are removed first.
    m_Copy = fs::temp_directory_path() / ("content-references-" + std::to_string(::getpid()));
    fs::remove_all(m_Copy);
  }
  void TearDown() override { fs::remove_all(m_Copy); }

  // The shipped content copied afresh, with the lines `drop` accepts taken
  // out of one file.
  void CopyWithout(const std::string& inFile, const std::function<bool(const std::string&)>& inDrop) {
    // Starting from a new copy each time means that the cuts of successive cases do not add up.
    fs::remove_all(m_Copy);
    fs::copy(engine::testing::ShippedContentFolder(), m_Copy, fs::copy_options::recursive);
    // The whole file is read into memory here, before the stream below truncates it.
    std::istringstream in(engine::testing::ReadFileText(m_Copy / inFile));
    std::string kept, line;
    while (std::getline(in, line))
      if (!inDrop(line)) kept += line + "\n";
    // The temporary stream is closed at the end of the statement, so the file is complete before
    // the check reads it. Binary mode keeps the line ends as they were read.
    std::ofstream(m_Copy / inFile, std::ios::binary | std::ios::trunc) << kept;
  }

  fs::path m_Copy;
};

TEST_F(ContentReferencesCopy, APieceTakenOutIsReportedByTheTableTheRowAndTheId) {
  struct Case {
    const char* what;
    std::string file;
    // Includes the separator after the id: "103," takes out the row of 103 but would leave one of
    // 1030.
    std::string dropPrefix;
    std::string id;
    // Lines that must appear. The problems may contain more than these, provided that each names
    // the same id.
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases = {
      {"the first star step's drop rows of the Taskel edition", "StaticData/DropMain.txt", "9501,", "9501",
       {"StaticData/SceneClassStarReward.txt row 1 (1): Step1_DropIDs names 9501, which StaticData/DropMain.txt lacks",
        "StaticData/SceneClassStarReward.txt row 1 (1): Step1_ShowDropIDs names 9501, which StaticData/DropMain.txt "
        "lacks"}},
      {"a status skills and runes apply", "StaticData/STATUS.txt", "ST_BURN,", "ST_BURN",
       {"StaticData/SKILL_TRIGGER.txt row 5 (1101): STATUS_IDs names ST_BURN, which StaticData/STATUS.txt lacks",
        "StaticData/BONUS_SKILL.txt row 1 (BS_BURN_ON_HIT): STATUS names ST_BURN, which StaticData/STATUS.txt lacks"}},
      {"one language's text of a stage name", "StaticData/Text/CHS.txt", "Stage_Name_101@", "Stage_Name_101",
       {"StaticData/SCENE.txt row 2 (101): Name names Stage_Name_101, which StaticData/Text/CHS.txt lacks"}},
      {"a monster a level spawns", "StaticData/Character.txt", "103,", "103",
       {"LevelDesign/LD_102a.prefab object Monster: its spawn names 103, which StaticData/Character.txt lacks"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // rfind from position 0 can match only at the start of the line, so a row that mentions the id
    // in a later cell is kept.
    CopyWithout(c.file, [&](const std::string& line) { return line.rfind(c.dropPrefix, 0) == 0; });
    // A new checker for each case, since the cached tables of an earlier one would hide the cut
    // just made.
    const std::set<std::string> problems = ContentReferences(m_Copy).Check();
    for (const std::string& line : c.expected) EXPECT_TRUE(problems.contains(line)) << line << "\nin:\n" << Joined(problems);
    // The other direction: a problem about a different id fails the case. The space before "names"
    // and the comma after the id make the match exact, so a line naming 1031 does not count as one
    // naming 103.
    for (const std::string& line : problems)
      EXPECT_NE(line.find(" names " + c.id + ","), std::string::npos) << "only what the edit broke: " << line;
  }
}

}  // namespace
