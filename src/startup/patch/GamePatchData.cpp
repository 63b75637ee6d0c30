/*
 * Turns the text of the patch and checksum lists into rows by way of DataTable, and reports an
 * unreadable list to the caller as an error text or an empty result instead of throwing one
 * itself.
 */
#include "startup/patch/GamePatchData.h"

#include "foundation/core/DataTable.h"
#include "foundation/core/PathGuard.h"

GamePatchData::List GamePatchData::ReadList(std::string_view inText) {
  List list;
  const std::optional<DataTable> table = DataTable::Parse(inText);
  if (!table) {
    list.error = "the list is empty";
    return list;
  }
  if (table->FindColumn("LZMA") < 0 || table->FindColumn("FilePath") < 0) {
    list.error = "the list lacks the LZMA or the FilePath column";
    return list;
  }
  list.rows = table->CreateDataObjectByTable<GamePatchData>();
  return list;
}

std::optional<std::string> GamePatchData::TargetPath() const {
  // Tested with the ending added, since that is the name of the compressed file.
  if (!PathGuard::IsPlainFileName(LZMA + ".lzma")) return std::nullopt;
  std::optional<PathGuard::Relative> path = PathGuard::NormalizePatchPath(FilePath);
  if (!path || path->isDirectory) return std::nullopt;
  return std::move(path->path);
}

std::optional<std::map<std::string, AssetBundleFileMD5>> AssetBundleFileMD5::ReadData(std::string_view inDataText,
                                                                                      std::string* whyNot) {
  const std::optional<DataTable> table = DataTable::Parse(inDataText);
  if (!table || table->FindColumn("Name") < 0 || table->FindColumn("MD5") < 0) {
    if (whyNot) *whyNot = "the text has no Name and MD5 columns";
    return std::nullopt;
  }
  std::map<std::string, AssetBundleFileMD5> byName;
  for (AssetBundleFileMD5& row : table->CreateDataObjectByTable<AssetBundleFileMD5>()) {
    // Copied before the row is moved into the map: it serves as the key and is still needed for
    // the message when emplace finds the name taken.
    const std::string name = row.Name;
    if (!byName.emplace(name, std::move(row)).second) {
      if (whyNot) *whyNot = "the name '" + name + "' is given twice";
      return std::nullopt;
    }
  }
  return byName;
}
