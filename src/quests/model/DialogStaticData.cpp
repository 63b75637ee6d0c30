/*
 * Turns the dialogue table's text into shows keyed by id and answers questions about single lines.
 * InitStaticData parses all rows first, then groups them in table order into ShowDataMap, which
 * GetShowData reads. The text and list accessors fill a row's mutable caches on first use, so a
 * cell changed after that is not picked up.
 */
#include "quests/model/DialogStaticData.h"

#include "engine/core/Log.h"
#include "foundation/core/DataTable.h"
#include "tables/LocalizationText.h"

#include <algorithm>
#include <exception>

namespace {

// The returned reference points into the row's own cache, so it is valid only as long as the row
// lives.
const std::vector<std::string>& Split(std::optional<std::vector<std::string>>& inCache, const std::string& inCell) {
  if (!inCache) inCache = DialogStaticData::SplitList(inCell);
  return *inCache;
}

}  // namespace

std::vector<std::string> DialogStaticData::SplitList(std::string_view inCell) {
  std::vector<std::string> out;
  size_t start = 0;
  while (true) {
    const size_t dash = inCell.find('-', start);
    if (dash == std::string_view::npos) {
      out.emplace_back(inCell.substr(start));
      return out;
    }
    out.emplace_back(inCell.substr(start, dash - start));
    start = dash + 1;
  }
}

bool DialogStaticData::InitStaticData(std::string_view inDataText, bool IsFouce) {
  if (!IsFouce && !ShowDataMap.empty()) return true;
  // Emptied before parsing, so a failure further down leaves no shows rather than the old ones.
  ShowDataMap.clear();
  std::optional<DataTable> table;
  std::vector<DialogStaticData> rows;
  try {
    table = DataTable::Parse(inDataText);
    if (table) rows = table->CreateDataObjectByTable<DialogStaticData>();
  } catch (const std::exception& e) {
    engine::Log::Errorf("[DialogStaticData] InitStaticData failed: {}", e.what());
    return false;
  }
  if (!table) {
    engine::Log::Errorf("[DialogStaticData] InitStaticData failed: empty text, no header");
    return false;
  }
  std::shared_ptr<ShowData> current;
  for (DialogStaticData& row : rows) {
    auto line = std::make_shared<DialogStaticData>(std::move(row));
    // Ids A, empty, A, B give A three lines and B one. With no show open yet, the first row opens
    // one even when its id is empty.
    if (current && (line->ShowID.empty() || line->ShowID == current->ShowID)) {
      current->DialogueDatas.push_back(std::move(line));
      continue;
    }
    // A reappearing id starts a new show that replaces the earlier one.
    current = std::make_shared<ShowData>();
    current->ShowID = line->ShowID;
    current->DialogueDatas.push_back(std::move(line));
    // The map and current share one object, so lines appended by later rows reach the stored show
    // too.
    ShowDataMap.insert_or_assign(current->ShowID, current);
  }
  return true;
}

ShowData* DialogStaticData::GetShowData(std::string_view inShowID) {
  auto it = ShowDataMap.find(inShowID);
  // The map keeps ownership; a reload that clears it frees the show unless someone else shares it.
  return it == ShowDataMap.end() ? nullptr : it->second.get();
}

const std::string& DialogStaticData::SpeakerText() const {
  if (!m_SpeakerText) m_SpeakerText = LocalizationText::Get(Speaker);
  return *m_SpeakerText;
}

const std::string& DialogStaticData::DialogText() const {
  if (!m_DialogText) m_DialogText = LocalizationText::Get(Dialog);
  return *m_DialogText;
}

const std::vector<std::string>& DialogStaticData::Role1Effects() const { return Split(m_Role1Effects, Role1Effect); }
const std::vector<std::string>& DialogStaticData::Role2Effects() const { return Split(m_Role2Effects, Role2Effect); }
const std::vector<std::string>& DialogStaticData::Role3Effects() const { return Split(m_Role3Effects, Role3Effect); }
const std::vector<std::string>& DialogStaticData::ShowTypes() const { return Split(m_ShowTypes, ShowType); }

bool DialogStaticData::ContainsType(std::string_view inWord) const {
  const auto& types = ShowTypes();
  return std::any_of(types.begin(), types.end(), [&](const std::string& t) { return t == inWord; });
}
