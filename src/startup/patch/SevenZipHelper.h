#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// 7z archives of the patch flow, read and, for the patch builder, written
// through libarchive. Runs on the calling thread; the 7z routes call it from
// their own worker.
//
// Entry names are outside input: each goes through the path guard below the
// target folder, and link entries (symbolic and hard) and special files are
// refused; a refused entry is logged and not written, and the extraction goes
// on. Relative archive and folder paths are taken from the working folder.
class SevenZipHelper {
 public:
  // What ExtractAll and each entry end with.
  static constexpr int kWritten = 1;   // written whole (a folder: passed)
  static constexpr int kRefused = 0;   // not written: a link or a name leading outside
  static constexpr int kFailed = -1;   // the archive is corrupt or the file cannot be written

  struct Entry {
    std::string name;
    std::int64_t size = 0;
    bool isDirectory = false;
  };
  struct Listing {
    std::vector<Entry> entries;
    std::int64_t totalSize = 0;
    // Every entry, folders included: what ExtractAll counts.
    int fileCount = 0;
  };

  explicit SevenZipHelper(std::filesystem::path workingFolder = {}) : working_(std::move(workingFolder)) {}

  // The archive's entries in order; none when it cannot be opened or read
  // to its end (why says which).
  std::optional<Listing> List(const std::string& archive, std::string* why = nullptr) const;

  // A path as this helper takes it: relative ones from the working folder.
  std::filesystem::path Resolve(const std::string& path) const;

  // Called after each entry with its index, the entry and its result.
  using EntryCallback = std::function<void(int index, const Entry&, int result)>;

  // Every entry, with its path, below the folder. `extracted` goes up by one
  // after each entry that did not fail. kWritten when the archive was read to
  // its end without a failure (refused entries do not fail it), kFailed on
  // the first failure, which stops it; a file cut short is removed.
  int ExtractAll(const std::string& archive, const std::string& targetDir, std::atomic<int>* extracted,
                 const EntryCallback& onEntry = {}, std::string* why = nullptr) const;

  // A new 7z archive (LZMA) of the inputs, as the 7z tool adds them: a file
  // under its own name, a folder as its name followed by everything below
  // it. Only plain files and folders are packed; anything else is logged and
  // left out. False (why says which) when an input is missing or a file
  // cannot be read or the archive written; no half archive is left then.
  static bool Create7z(const std::string& archive, const std::vector<std::string>& inputs,
                       std::string* why = nullptr);

 private:
  std::filesystem::path working_;
};
