#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace devserver {

// The dev server's world on disk: JSON documents by kind and key in one
// SQLite file, "world.sqlite" in the server's data folder. The file is the
// server's alone while it runs (a lock file beside it keeps a second server
// out). It is written in write-ahead-log mode with the synchronous level that
// keeps every committed transaction through a kill of the process (a crash
// of the whole machine may lose the last few). Only prepared statements with
// bound parameters touch it. One connection, locked here, serves every thread.
class WorldStore {
 public:
  static constexpr const char* kFileName = "world.sqlite";
  // The schema this server writes and reads; a file of any other is refused.
  static constexpr int kSchema = 1;

  // Opens the world of a data folder, making the folder and a new world
  // where there is none. None, with the reason, when the folder cannot be
  // made, another server holds it, or its file is not a world of this
  // schema (a newer server's, another program's, a damaged one).
  static std::unique_ptr<WorldStore> Open(const std::filesystem::path& inFolder, std::string* whyNot = nullptr);
  ~WorldStore();
  WorldStore(const WorldStore&) = delete;
  WorldStore& operator=(const WorldStore&) = delete;

  // Whether this open made the world.
  bool fresh() const { return fresh_; }

  // Every stored document of a kind, by key; false, with the reason, when
  // they cannot be read.
  bool Load(std::string_view inKind, std::map<std::string, std::string>& outDocuments, std::string* whyNot = nullptr);

  // One document written (a body) or removed (none).
  struct Change {
    std::string kind;
    std::string key;
    std::optional<std::string> body;
  };
  // Writes the changes in one transaction: all of them or, false with the
  // reason, none.
  bool Write(const std::vector<Change>& inChanges, std::string* whyNot = nullptr);

 private:
  WorldStore() = default;
  bool Prepare(std::string* whyNot);
  std::string LastError() const;

  std::mutex mutex_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* select_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* erase_ = nullptr;
  sqlite3_stmt* begin_ = nullptr;
  sqlite3_stmt* commit_ = nullptr;
  sqlite3_stmt* rollback_ = nullptr;
  int lockFile_ = -1;
  bool fresh_ = false;
};

}  // namespace devserver
