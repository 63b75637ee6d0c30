// Every picture a shipped table names, under the folder the code puts before
// it, and every picture the code falls back on ships with the content, so no
// window meets "Load Sprite Filed." when it opens. Names that carry their
// whole path in a table are the resource-name check's (ResourceNamesContent);
// this one adds the folders the code supplies and the code's own pictures.

#include "engine/testing/ShippedContent.h"
#include "events/model/ActivityStaticData.h"
#include "events/screens/activities/HolidayActivityPanel.h"
#include "hero/model/AttributeStaticData.h"
#include "hero/model/FashionStaticData.h"
#include "hero/model/HeadFrameStaticData.h"
#include "hero/model/HeadPicStaticData.h"
#include "hero/screens/RoleSettingItem.h"
#include "items/model/EquipShowStaticData.h"
#include "items/model/ItemStaticData.h"
#include "items/model/RuneSetStaticData.h"
#include "items/screens/inventory/ItemIconControl.h"
#include "items/screens/runes/RuneItem.h"
#include "online/model/KingRankData.h"
#include "online/screens/rooms/ActivityUIControl.h"
#include "pets/model/PetQuestStaticData.h"
#include "quests/model/QuestStaticData.h"
#include "social/screens/ChatItem.h"
#include "social/screens/MailItem.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Picture name to what names it ("Activity.BackgroundImg", "code: ...").
using Missing = std::map<std::string, std::set<std::string>>;

// A table column whose cells name pictures below a folder of the code's.
struct PictureColumn {
  // File name under StaticData, without ".txt".
  std::string table;
  // Must equal a cell of the table's first line exactly, case included.
  std::string column;
  // Joined to the cell with nothing between them, so it has to bring its own closing slash. Empty
  // where the cell already holds the whole path.
  std::string folder;
};

// One row for each column to check. A table with several picture columns has several rows, and its
// file is read again for each. A new picture column is checked only once it is listed here.
std::vector<PictureColumn> PictureColumns() {
  const std::string activityImages(HolidayActivityPanel::ActivityImageFolder);
  return {
      {"Activity", "Icon", std::string(ActivityStaticData::IconPath)},
      {"Activity", "StageIcon", std::string(ActivityStaticData::IconPath)},
      {"Activity", "StoreIcon", std::string(ActivityStaticData::IconPath)},
      {"Activity", "BackgroundImg", std::string(ActivityStaticData::IconPath)},
      {"Activity", "BannerImg", activityImages},
      {"Activity", "ForegroundImg", activityImages},
      {"SCENE", "BossPicture", std::string(DayActivitySceneUI::MonsterImagePath)},
      {"HeadPic", "IconName", std::string(HeadPicStaticData::IconPath)},
      {"HeadFrame", "IconName", std::string(HeadFrameStaticData::IconPath)},
      {"Quest", "Icon", std::string(QuestStaticData::IconPath)},
      {"PetQuest", "Icon", std::string(PetQuestStaticData::IconPath)},
      {"RuneSet", "Icon", std::string(RuneSetStaticData::IconPath)},
      {"RuneBasic", "Icon", std::string(ItemStaticData::IconPath)},
      {"EquipShow", "RoleImage", std::string(EquipShowStaticData::RoleImagePath)},
      {"EquipShow", "RoleCloseEye", std::string(EquipShowStaticData::RoleImagePath)},
      {"Fashion", "Image", std::string(FashionStaticData::ImagePath)},
      {"ITEM", "ICON", ""},
  };
}

// The pictures the code shows when nothing else names one.
std::vector<std::pair<std::string, std::string>> CodePictures() {
  // Each pair is a label for the report and the resource path. The two chat heads are bare names
  // that need the head-picture folder in front, while the other entries are used as they stand.
  std::vector<std::pair<std::string, std::string>> pictures = {
      {"KingBuffSetting.Icon", KingBuffSetting{}.Icon},
      {"MailItem.AnnounceIconPath", Game::MailItem::AnnounceIconPath()},
      {"RoleSettingItem.NullImage", std::string(RoleSettingItem::NullImage)},
      {"ChatItem.SystemHead", std::string(HeadPicStaticData::IconPath) + std::string(ChatItem::SystemHead)},
      {"ChatItem.HeraldHead", std::string(HeadPicStaticData::IconPath) + std::string(ChatItem::HeraldHead)},
  };
  for (const auto& [part, path] : RuneItem::EmptyIconMap) pictures.emplace_back("RuneItem.EmptyIconMap " + part, path);
  // Covers colours 0 to 5 inclusive; a further colour needs this bound raised to be checked.
  for (int color = 0; color <= 5; ++color)
    pictures.emplace_back("ItemIconControl.GetIconBackgroundPath " + std::to_string(color),
                          ItemIconControl::GetIconBackgroundPath(color));
  using Element = AttributeStaticData::Element;
  // The elements are listed by hand, so a new one has to be added here. The label carries the
  // element's number, not its name.
  for (Element element : {Element::Physical, Element::Light, Element::Dark, Element::Fire, Element::Water,
                          Element::Wind, Element::Thunder})
    pictures.emplace_back("ItemIconControl.GetIconElementSprites " + std::to_string(static_cast<int>(element)),
                          ItemIconControl::GetIconElementSprites(element));
  return pictures;
}

// Splits a table line at every comma; quotes have no special meaning. Empty cells are kept so that
// positions match the header: "a,,b" gives three cells, and an empty line gives one empty cell.
std::vector<std::string> Cells(const std::string& inLine) {
  std::vector<std::string> cells;
  std::size_t start = 0;
  for (;;) {
    const std::size_t comma = inLine.find(',', start);
    std::string cell = inLine.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    // With CRLF line ends the last cell keeps a carriage return, which would spoil both the header
    // match and the picture name.
    if (!cell.empty() && cell.back() == '\r') cell.pop_back();
    cells.push_back(std::move(cell));
    if (comma == std::string::npos) return cells;
    start = comma + 1;
  }
}

// Walks the table columns and then the code's own pictures, and collects each name that does not
// ship under the given root together with what names it. Taking the root as a parameter lets the
// same check run on the real content and on a damaged copy.
Missing MissingPictures(const fs::path& inRoot) {
  Missing missing;
  for (const PictureColumn& column : PictureColumns()) {
    const std::string source = column.table + "." + column.column;
    const std::string text = engine::testing::ReadFileText(inRoot / "StaticData" / (column.table + ".txt"));
    std::vector<std::string> lines;
    // "a\nb\n" gives two lines, as the final newline starts no third one. A last line without a
    // newline ends at the text's size, and the next start then lies past it and stops the loop.
    for (std::size_t start = 0; start < text.size();) {
      std::size_t end = text.find('\n', start);
      if (end == std::string::npos) end = text.size();
      lines.push_back(text.substr(start, end - start));
      start = end + 1;
    }
    // A table without text is reported as missing itself; otherwise it would name no pictures and
    // the check would pass unnoticed.
    if (lines.empty()) {
      missing["StaticData/" + column.table + ".txt"].insert(source);
      continue;
    }
    const std::vector<std::string> header = Cells(lines.front());
    const auto at = std::find(header.begin(), header.end(), column.column);
    // A renamed or dropped column is reported for the same reason. The key leaves out the table,
    // so tables lacking a column of the same name share one entry, told apart by their sources.
    if (at == header.end()) {
      missing["column " + column.column].insert(source);
      continue;
    }
    const std::size_t index = static_cast<std::size_t>(at - header.begin());
    for (std::size_t i = 1; i < lines.size(); ++i) {
      const std::vector<std::string> cells = Cells(lines[i]);
      // A row too short to reach the column, or with an empty cell there, names no picture. This
      // also passes over blank lines.
      if (index >= cells.size() || cells[index].empty()) continue;
      const std::string name = column.folder + cells[index];
      // Keyed by picture, so one named by many rows appears once, with each table column that
      // names it listed once.
      if (!engine::testing::ResourceShips(inRoot, name)) missing[name].insert(source);
    }
  }
  for (const auto& [what, path] : CodePictures())
    if (!engine::testing::ResourceShips(inRoot, path)) missing[path].insert("code: " + what);
  return missing;
}

TEST(ShippedPictures, EveryPictureATableOrTheCodeNamesShips) {
  // The map is kept in a variable so that a failure can print the missing names with their
  // sources.
  const Missing missing = MissingPictures(engine::testing::ShippedContentFolder());
  EXPECT_TRUE(missing.empty()) << "pictures named but not shipped:\n" << engine::testing::DescribeNames(missing);
}

// The check itself, on a copy of the content with a table's picture and a
// code default taken out.
TEST(ShippedPictures, APictureTakenOutOfACopyIsReportedWithWhatNamesIt) {
  // The process id keeps test processes running at the same time out of each other's copy.
  const fs::path copy = fs::temp_directory_path() / ("shipped-pictures-" + std::to_string(::getpid()));
  fs::remove_all(copy);
  fs::create_directories(copy);
  // Only these three folders are copied, so a checked picture kept elsewhere would count as
  // missing here and upset the count below.
  for (const char* folder : {"StaticData", "UI", "Icon"})
    fs::copy(engine::testing::ShippedContentFolder() / folder, copy / folder, fs::copy_options::recursive);
  struct Case {
    // Path of the file to delete, with its extension.
    const char* file;
    // The name the report must use, without the extension.
    const char* name;
    // One source that must be listed for that name.
    const char* namedBy;
  };
  const std::vector<Case> cases = {
      {"UI/ActivityImage/Bg_Element.png", "UI/ActivityImage/Bg_Element", "Activity.BackgroundImg"},
      {"UI/ActivityIcon/Store_King.png", "UI/ActivityIcon/Store_King", "Activity.StoreIcon"},
      {"UI/MonsterImage/King_001.png", "UI/MonsterImage/King_001", "code: KingBuffSetting.Icon"},
      {"Icon/Item/EventIcon/UI12_Event_Icon_Announce.png", "Icon/Item/EventIcon/UI12_Event_Icon_Announce",
       "code: MailItem.AnnounceIconPath"},
  };
  // remove returns false when there is no such file, so a case whose picture has moved or been
  // renamed stops the test here.
  for (const Case& removed : cases) ASSERT_TRUE(fs::remove(copy / removed.file)) << removed.file;
  const Missing missing = MissingPictures(copy);
  // The copy goes before the checks, so a failed expectation does not leave it behind.
  fs::remove_all(copy);
  // An equal count shows that nothing beyond the removed pictures is reported, which also requires
  // the shipped content itself to be complete.
  EXPECT_EQ(missing.size(), cases.size()) << engine::testing::DescribeNames(missing);
  for (const Case& removed : cases) {
    SCOPED_TRACE(removed.name);
    const auto found = missing.find(removed.name);
    ASSERT_NE(found, missing.end()) << engine::testing::DescribeNames(missing);
    // Looks for the expected source among those listed, since other columns or code may name the
    // same picture.
    EXPECT_TRUE(found->second.count(removed.namedBy)) << engine::testing::DescribeNames(missing);
  }
}

}  // namespace
