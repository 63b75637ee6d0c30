/*
 * Guards one SQLite file of documents from opening to closing. Opening takes the folder's lock
 * first, then opens the database, reads its header, makes the table or checks the stored pages,
 * and prepares the statements last; a failure on the way gives back no store, and the destructor
 * releases what was taken until then. Loading and writing reuse those prepared statements under
 * one mutex, so a use has to leave its statement reset and unbound for the next. Failures come
 * back as a false or empty result, with the reason in an optional string.
 */
#include "world/WorldStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

namespace devserver {

namespace {

// Marks the file as a dev server world ("DVWR"), so another program's
// database is never taken for an empty world.
constexpr std::int64_t kApplicationID = 0x44565752;
// A writer waits this long for the file before it gives up.
constexpr int kBusyMilliseconds = 5000;

void Fail(std::string* whyNot, std::string inWhy) {
  if (whyNot) *whyNot = std::move(inWhy);
}

// The first column of the first row of a statement without parameters;
// none when it fails or has no row.
std::optional<std::string> Scalar(sqlite3* inDb, const char* inSql, std::string* whyNot) {
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(inDb, inSql, -1, &statement, nullptr) != SQLITE_OK) {
    // The message is copied before the finalize, because a later call on the connection can
    // replace it. Finalizing the null that a failed prepare leaves does nothing.
    Fail(whyNot, sqlite3_errmsg(inDb));
    sqlite3_finalize(statement);
    return std::nullopt;
  }
  std::optional<std::string> value;
  const int step = sqlite3_step(statement);
  if (step == SQLITE_ROW) {
    const unsigned char* text = sqlite3_column_text(statement, 0);
    // The text belongs to the statement and goes with the finalize, so it is copied here. A NULL
    // column becomes an empty string; an absent value is kept for failures and missing rows.
    value = text ? reinterpret_cast<const char*>(text) : "";
  } else {
    Fail(whyNot, step == SQLITE_DONE ? std::string("no answer") : std::string(sqlite3_errmsg(inDb)));
  }
  sqlite3_finalize(statement);
  return value;
}

// Runs a script statement by statement and stops at the first that fails, so a script with its own
// BEGIN may leave a transaction open for the caller to roll back.
bool Exec(sqlite3* inDb, const char* inSql, std::string* whyNot) {
  char* message = nullptr;
  if (sqlite3_exec(inDb, inSql, nullptr, nullptr, &message) == SQLITE_OK) return true;
  Fail(whyNot, message ? message : sqlite3_errmsg(inDb));
  sqlite3_free(message);
  return false;
}

// Steps a prepared statement that answers no rows and makes it ready again.
bool Step(sqlite3_stmt* inStatement) {
  const int step = sqlite3_step(inStatement);
  // The reset follows a failure too: a statement left in the middle of its run cannot be bound
  // again.
  sqlite3_reset(inStatement);
  sqlite3_clear_bindings(inStatement);
  return step == SQLITE_DONE;
}

// A text column of the row, every byte of it.
std::string Column(sqlite3_stmt* inStatement, int inColumn) {
  // The text is asked for before its byte count, as reading it may convert the value and the count
  // has to be that of the converted text.
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(inStatement, inColumn));
  return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(inStatement, inColumn))) : std::string();
}

// The length goes along, so a NUL inside the text does not end it. SQLITE_TRANSIENT makes SQLite
// take a copy, so the view has to live only for this call.
bool Bind(sqlite3_stmt* inStatement, int inIndex, std::string_view inText) {
  return sqlite3_bind_text64(inStatement, inIndex, inText.data(), inText.size(), SQLITE_TRANSIENT, SQLITE_UTF8) ==
         SQLITE_OK;
}

}  // namespace

std::unique_ptr<WorldStore> WorldStore::Open(const std::filesystem::path& inFolder, std::string* whyNot) {
  // Made first, so that an early return below destroys it and closes whatever is open by then.
  std::unique_ptr<WorldStore> store(new WorldStore());
  const std::filesystem::path file = inFolder / kFileName;
  const auto refuse = [&](const std::string& inWhy) -> std::unique_ptr<WorldStore> {
    Fail(whyNot, file.string() + ": " + inWhy);
    return nullptr;
  };
  std::error_code ec;
  std::filesystem::create_directories(inFolder, ec);
  if (ec) return refuse("the data folder cannot be made: " + ec.message());

  // Locked before the database is touched, so a second server is turned away before it reads or
  // changes anything. The lock lives with the open descriptor, not with the file: a leftover
  // world.lock after a kill blocks nobody.
  store->lockFile_ = ::open((inFolder / "world.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (store->lockFile_ < 0) return refuse(std::string("the lock file cannot be made: ") + std::strerror(errno));
  if (flock(store->lockFile_, LOCK_EX | LOCK_NB) != 0)
    return refuse(errno == EWOULDBLOCK ? std::string("another dev server is using this data folder")
                                       : std::string("the lock file cannot be locked: ") + std::strerror(errno));

  // NOMUTEX turns off SQLite's own locking of the connection, so two threads must not use it at
  // once; mutex_ sees to that in Load and Write.
  if (sqlite3_open_v2(file.c_str(), &store->db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                      nullptr) != SQLITE_OK)
    return refuse(store->db_ ? sqlite3_errmsg(store->db_) : "cannot be opened");
  sqlite3* db = store->db_;
  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_timeout(db, kBusyMilliseconds);

  // The header first: a file that is no database at all fails here.
  std::string why;
  const std::optional<std::string> application = Scalar(db, "PRAGMA application_id", &why);
  const std::optional<std::string> version = application ? Scalar(db, "PRAGMA user_version", &why) : std::nullopt;
  const std::optional<std::string> tables =
      version ? Scalar(db, "SELECT count(*) FROM sqlite_schema", &why) : std::nullopt;
  if (!tables) return refuse("is not a readable world: " + why);
  const std::int64_t applicationID = std::stoll(*application);
  const std::int64_t schema = std::stoll(*version);
  // A file just created has zeros in all three places. A database with one table and no ID gives
  // 0, 0 and "1", so it falls to the next branch and is refused.
  if (applicationID == 0 && schema == 0 && *tables == "0") {
    store->fresh_ = true;
  } else if (applicationID != kApplicationID) {
    return refuse("is not a dev server world");
  } else if (schema > kSchema) {
    return refuse("was written by a newer dev server (schema " + std::to_string(schema) + "; this one reads schema " +
                  std::to_string(kSchema) + ")");
  } else if (schema != kSchema) {
    return refuse("has an unknown schema " + std::to_string(schema));
  }

  // The log mode is set outside any transaction. A commit is then in the
  // file as soon as the process wrote it, so a kill loses nothing
  // committed; "NORMAL" spares the disk flush that only a power loss needs.
  const std::optional<std::string> mode = Scalar(db, "PRAGMA journal_mode=WAL", &why);
  if (!mode || *mode != "wal") return refuse("cannot keep a write-ahead log: " + (mode ? *mode : why));
  if (!Exec(db, "PRAGMA synchronous=NORMAL", &why)) return refuse(why);

  if (store->fresh_) {
    // The table and both header numbers go in with one transaction: a kill halfway leaves an empty
    // file, which the next start takes as fresh, and no table without its marks.
    const std::string made = "BEGIN IMMEDIATE;"
                             "CREATE TABLE documents (kind TEXT NOT NULL, key TEXT NOT NULL, body TEXT NOT NULL,"
                             " PRIMARY KEY (kind, key)) WITHOUT ROWID;"
                             "PRAGMA application_id=" + std::to_string(kApplicationID) + ";"
                             "PRAGMA user_version=" + std::to_string(kSchema) + ";"
                             "COMMIT;";
    if (!Exec(db, made.c_str(), &why)) {
      Exec(db, "ROLLBACK", nullptr);
      return refuse("cannot be made: " + why);
    }
  } else {
    // Damage shows in two ways: the check cannot run at all, or its first row names a problem
    // instead of "ok".
    const std::optional<std::string> check = Scalar(db, "PRAGMA quick_check", &why);
    if (!check) return refuse("is damaged: " + why);
    if (*check != "ok") return refuse("is damaged: " + *check);
  }
  if (!store->Prepare(&why)) return refuse("is not a readable world: " + why);
  return store;
}

// Has to run after the table exists, since SQLite looks up table and column names while preparing.
// Statements made before a failure stay in their members for the destructor.
bool WorldStore::Prepare(std::string* whyNot) {
  const std::pair<sqlite3_stmt**, const char*> statements[] = {
      {&select_, "SELECT key, body FROM documents WHERE kind = ?1"},
      {&upsert_,
       "INSERT INTO documents (kind, key, body) VALUES (?1, ?2, ?3) "
       "ON CONFLICT (kind, key) DO UPDATE SET body = excluded.body"},
      {&erase_, "DELETE FROM documents WHERE kind = ?1 AND key = ?2"},
      {&begin_, "BEGIN IMMEDIATE"},
      {&commit_, "COMMIT"},
      {&rollback_, "ROLLBACK"},
  };
  for (const auto& [statement, sql] : statements) {
    if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr) != SQLITE_OK) {
      Fail(whyNot, LastError());
      return false;
    }
  }
  return true;
}

WorldStore::~WorldStore() {
  // Statements go before the connection, which sqlite3_close would otherwise refuse to close. The
  // lock goes last, so the next server cannot come in while this one is still closing the file.
  for (sqlite3_stmt* statement : {select_, upsert_, erase_, begin_, commit_, rollback_}) sqlite3_finalize(statement);
  if (db_) sqlite3_close(db_);
  if (lockFile_ >= 0) ::close(lockFile_);
}

std::string WorldStore::LastError() const { return db_ ? sqlite3_errmsg(db_) : "no database"; }

bool WorldStore::Load(std::string_view inKind, std::map<std::string, std::string>& outDocuments, std::string* whyNot) {
  std::lock_guard lock(mutex_);
  outDocuments.clear();
  if (!Bind(select_, 1, inKind)) {
    Fail(whyNot, LastError());
    return false;
  }
  int step = SQLITE_ROW;
  while ((step = sqlite3_step(select_)) == SQLITE_ROW) {
    // Whole, with their lengths: a key may hold a NUL, and one cut at it
    // would be another key.
    outDocuments.insert_or_assign(Column(select_, 0), Column(select_, 1));
  }
  const bool done = step == SQLITE_DONE;
  if (!done) Fail(whyNot, LastError());
  sqlite3_reset(select_);
  sqlite3_clear_bindings(select_);
  return done;
}

bool WorldStore::Write(const std::vector<Change>& inChanges, std::string* whyNot) {
  if (inChanges.empty()) return true;
  std::lock_guard lock(mutex_);
  // BEGIN IMMEDIATE takes the write lock at once, so a busy file is met here, after the wait, and
  // not halfway through the changes.
  if (!Step(begin_)) {
    Fail(whyNot, LastError());
    return false;
  }
  for (const Change& change : inChanges) {
    // Changes apply in their order, so of two for one key the later wins. Removing a key that is
    // not stored matches no row and still succeeds.
    sqlite3_stmt* statement = change.body ? upsert_ : erase_;
    const bool bound = Bind(statement, 1, change.kind) && Bind(statement, 2, change.key) &&
                       (!change.body || Bind(statement, 3, *change.body));
    if (!bound) {
      Fail(whyNot, LastError());
      sqlite3_clear_bindings(statement);
      Step(rollback_);
      return false;
    }
    if (!Step(statement)) {
      // The reason is taken before the rollback, whose own result would replace it.
      Fail(whyNot, LastError());
      Step(rollback_);
      return false;
    }
  }
  if (!Step(commit_)) {
    Fail(whyNot, LastError());
    // A failed commit can leave the transaction open, and the next BEGIN would then fail.
    Step(rollback_);
    return false;
  }
  return true;
}

}  // namespace devserver
