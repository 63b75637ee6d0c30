#pragma once

#include <boost/describe.hpp>

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One row of the LZMA list "LZMAList.txt" of a zip-of-LZMA patch: the
// compressed file's name without ".lzma" (the packer uses the MD5 text of the
// relative path) and the relative path of the file it expands to.
struct GamePatchData {
  std::string LZMA;
  std::string FilePath;

  static constexpr const char* ListFileName = "LZMAList.txt";

  struct List {
    std::vector<GamePatchData> rows;  // every row in order, sound or not
    std::string error;                // the list itself cannot be read
    explicit operator bool() const { return error.empty(); }
  };
  // Design-table text with the header "LZMA,FilePath". Fails when the text
  // has no header or lacks either column.
  static List ReadList(std::string_view inText);

  // Where the row's file goes below the target folder: FilePath read by the
  // patch path rule (PathGuard::NormalizePatchPath, so the packer's
  // "/ui/main.ab" is "ui/main.ab"). None when LZMA is not a plain file name,
  // or the path is refused or names a folder: the row is not unpacked.
  std::optional<std::string> TargetPath() const;
};
BOOST_DESCRIBE_STRUCT(GamePatchData, (), (LZMA, FilePath))

// One row of a bundle checksum list.
struct AssetBundleFileMD5 {
  std::string Name;
  std::string MD5;

  // Design-table text with the columns Name and MD5, as a map by name; none
  // (with the reason) when the text cannot be read or a name is given twice.
  static std::optional<std::map<std::string, AssetBundleFileMD5>> ReadData(std::string_view inDataText,
                                                                          std::string* whyNot = nullptr);
};
BOOST_DESCRIBE_STRUCT(AssetBundleFileMD5, (), (Name, MD5))
