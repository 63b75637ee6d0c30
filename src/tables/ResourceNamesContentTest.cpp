// Every resource a shipped design table or template names by its path ships
// with the content, so no screen, effect or row meets a failed load in play.

#include "engine/testing/ShippedContent.h"

#include <boost/json.hpp>
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Resource name to the content files that name it.
using Missing = std::map<std::string, std::set<std::string>>;

// Finds names of resources that do not ship. Check walks the content root; tables are cut into
// cells and templates parsed as JSON, and what they hold goes through Note, which drops text that
// does not look like a resource path and records the rest only if nothing ships under that name.
// The folder is read anew on each Check and nothing in it is changed.
class ResourceNames {
 public:
  explicit ResourceNames(fs::path inRoot) : m_Root(std::move(inRoot)) {
    // Gathered before any check, as NamesResource tells a path from other text by its first
    // folder.
    for (const fs::directory_entry& entry : fs::directory_iterator(m_Root))
      if (entry.is_directory()) m_TopFolders.insert(entry.path().filename().string());
  }

  Missing Check() const {
    Missing missing;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(m_Root)) {
      if (!entry.is_regular_file()) continue;
      const std::string rel = fs::relative(entry.path(), m_Root).generic_string();
      const std::string ext = entry.path().extension().string();
      if (rel.starts_with("StreamingAssets/")) continue;
      // The prefix has no slash after it, so .txt files under any top folder whose name starts
      // with StaticData are read as tables.
      if (rel.starts_with("StaticData") && ext == ".txt") {
        // Texts are wording, not names.
        if (rel.find("/Text/") == std::string::npos) CheckTable(rel, entry.path(), missing);
      } else if (ext == ".prefab" || ext == ".controller" || ext == ".scene" || ext == ".asset") {
        CheckTemplate(rel, entry.path(), missing);
      }
    }
    return missing;
  }

 private:
  // A path below one of the content's own top folders ("UI/Head/Head_2").
  bool NamesResource(std::string_view inText) const {
    // "UI/Head/Head_2" passes because UI is a top folder; "3/4" has a slash too, but passes only
    // if a folder 3 exists. A blank marks the text as wording.
    const std::size_t slash = inText.find('/');
    if (slash == std::string_view::npos || slash == 0 || inText.find_first_of(" \t\r") != std::string_view::npos)
      return false;
    return m_TopFolders.count(std::string(inText.substr(0, slash))) > 0;
  }

  bool Ships(std::string_view inName) const { return engine::testing::ResourceShips(m_Root, inName); }

  void Note(std::string_view inName, const std::string& inSource, Missing& outMissing) const {
    if (NamesResource(inName) && !Ships(inName)) outMissing[std::string(inName)].insert(inSource);
  }

  void CheckTable(const std::string& inRel, const fs::path& inPath, Missing& outMissing) const {
    const std::string text = engine::testing::ReadFileText(inPath);
    std::size_t start = 0;
    // After a final line break start equals the size, which gives one empty cell that Note drops;
    // end + 1 then passes the size and ends the loop.
    while (start <= text.size()) {
      std::size_t end = text.find_first_of(",\n", start);
      if (end == std::string::npos) end = text.size();
      std::string_view cell(text.data() + start, end - start);
      // With CRLF the last cell of a row keeps the CR, and NamesResource rejects text with one, so
      // the name would go unchecked.
      if (!cell.empty() && cell.back() == '\r') cell.remove_suffix(1);
      Note(cell, inRel, outMissing);
      start = end + 1;
    }
  }

  static void CollectNames(const boost::json::value& inValue, std::set<std::string>& outNames) {
    if (const boost::json::object* object = inValue.if_object()) {
      if (const boost::json::value* name = object->if_contains("name"); name && name->is_string())
        outNames.insert(std::string(name->get_string()));
      for (const auto& [key, child] : *object) CollectNames(child, outNames);
    } else if (const boost::json::array* array = inValue.if_array()) {
      for (const boost::json::value& child : *array) CollectNames(child, outNames);
    }
  }

  void CheckStrings(const boost::json::value& inValue, const std::set<std::string>& inObjects,
                    const std::string& inRel, Missing& outMissing) const {
    if (const boost::json::object* object = inValue.if_object()) {
      for (const auto& [key, child] : *object) CheckStrings(child, inObjects, inRel, outMissing);
    } else if (const boost::json::array* array = inValue.if_array()) {
      for (const boost::json::value& child : *array) CheckStrings(child, inObjects, inRel, outMissing);
    } else if (const boost::json::string* text = inValue.if_string()) {
      const std::string_view name(*text);
      // A field that points into the template's own tree ("Player/Name")
      // names one of its objects, not a resource.
      const std::size_t slash = name.rfind('/');
      if (slash != std::string_view::npos && inObjects.count(std::string(name.substr(slash + 1)))) return;
      Note(name, inRel, outMissing);
    }
  }

  void CheckTemplate(const std::string& inRel, const fs::path& inPath, Missing& outMissing) const {
    boost::system::error_code error;
    const boost::json::value root = boost::json::parse(engine::testing::ReadFileText(inPath), error);
    if (error) return;  // not a JSON asset; the loaders' own tests read those
    std::set<std::string> objects;
    // The object names are collected before the first string is checked, since a field may point
    // at an object further down the file.
    CollectNames(root, objects);
    CheckStrings(root, objects, inRel, outMissing);
  }

  fs::path m_Root;
  std::set<std::string> m_TopFolders;
};

TEST(ResourceNamesContent, EveryResourceATableOrTemplateNamesShips) {
  const Missing missing = ResourceNames(engine::testing::ShippedContentFolder()).Check();
  EXPECT_TRUE(missing.empty()) << "content named but not shipped:\n" << engine::testing::DescribeNames(missing);
}

// The check itself, on a copy of the content with pieces taken out: two
// tables' pictures and a template's model data file.
TEST(ResourceNamesContent, APieceTakenOutOfACopyIsReportedWithWhatNamesIt) {
  // The process id keeps test runs at the same time out of each other's copy; a leftover under the
  // same id is removed before the new copy is made.
  const fs::path copy = fs::temp_directory_path() / ("resource-names-" + std::to_string(::getpid()));
  fs::remove_all(copy);
  fs::copy(engine::testing::ShippedContentFolder(), copy, fs::copy_options::recursive);
  struct Case {
    const char* file;
    const char* name;
    const char* namedBy;
  };
  // A resource is named without its last extension, so Role_Guide.moc.json goes by the name
  // Role_Guide.moc.
  const std::vector<Case> cases = {
      {"UI/Head/Head_2.png", "UI/Head/Head_2", "StaticData/Character.txt"},
      {"UI/ActivityIcon/Activity_Duel.png", "UI/ActivityIcon/Activity_Duel", "StaticData/Activity.txt"},
      {"UI/Show/Role_Guide.moc.json", "UI/Show/Role_Guide.moc", "UI/Show/Role_Guide.prefab"},
  };
  for (const Case& removed : cases) ASSERT_TRUE(fs::remove(copy / removed.file)) << removed.file;
  // The result holds its own strings, so the copy can go before the checks and does not stay
  // behind when one of them fails.
  const Missing missing = ResourceNames(copy).Check();
  fs::remove_all(copy);
  // Equal sizes mean nothing beyond the removed pieces is reported, so this also depends on the
  // shipped content being complete.
  EXPECT_EQ(missing.size(), cases.size()) << engine::testing::DescribeNames(missing);
  for (const Case& removed : cases) {
    SCOPED_TRACE(removed.name);
    const auto found = missing.find(removed.name);
    ASSERT_NE(found, missing.end());
    // Other files may name the same resource, so the set needs to contain this one, not equal it.
    EXPECT_TRUE(found->second.count(removed.namedBy)) << engine::testing::DescribeNames(missing);
  }
}

}  // namespace
