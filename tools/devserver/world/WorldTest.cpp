/*
 * Checks that what a world keeps survives a stop and a start on the same folder, and that refused
 * or failed work leaves no trace in memory or on disk. A typical case runs a server in an inner
 * scope, lets it go so that the folder's lock is free, sometimes edits the file with plain SQL,
 * and then starts a second server to compare. The first cases use small record holders of their
 * own; later ones go through the game routes and the world boss store. Cases share no files, since
 * the fixture gives each a new folder, but series of numbers run on through the process.
 */
#include "hosts/DevServer.h"
#include "routes/GameRoutes.h"
#include "world/World.h"
#include "world/WorldStore.h"
#include "routes/WorldBossStore.h"
#include "world/GameClock.h"
#include "engine/platform/SignInCredential.h"

#include <boost/json.hpp>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <utility>

namespace devserver {
namespace {

namespace fs = std::filesystem;

// A data folder of its own for each case, gone afterwards.
class WorldFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the chosen name over the X's, so this has to be a writable array and not a
    // pointer to a literal.
    char folderTemplate[] = "/tmp/world-test-XXXXXX";
    ASSERT_NE(mkdtemp(folderTemplate), nullptr);
    folder = folderTemplate;
  }
  void TearDown() override {
    // The error code keeps a failed removal from throwing out of the teardown.
    std::error_code ec;
    fs::remove_all(folder, ec);
  }

  // The folder stays locked for as long as the returned store lives, so a case has to drop it
  // before it opens another.
  std::unique_ptr<WorldStore> Open(std::string* whyNot = nullptr) { return WorldStore::Open(folder, whyNot); }
  // Runs SQL on the world's file as another program would.
  void Sql(const std::string& inSql) {
    // This connection does not look at the world's lock file, so the cases call it only while no
    // server is open. sqlite3_open makes a missing file, which the case of another program's
    // database relies on.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((folder / WorldStore::kFileName).c_str(), &db), SQLITE_OK);
    char* message = nullptr;
    EXPECT_EQ(sqlite3_exec(db, inSql.c_str(), nullptr, nullptr, &message), SQLITE_OK) << (message ? message : "");
    sqlite3_free(message);
    sqlite3_close(db);
  }

  fs::path folder;
};

// What a store keeps: a map of records and a number, as the routes' stores do.
struct Records {
  std::map<std::string, boost::json::object, std::less<>> byID;
  std::map<std::string, std::string, std::less<>> names;
  std::int64_t next = 1;
};

// A world on the folder with the records kept, as a server start has it.
struct Server {
  explicit Server(const fs::path& inFolder) {
    std::string whyNot;
    std::unique_ptr<WorldStore> store = WorldStore::Open(inFolder, &whyNot);
    // EXPECT, because ASSERT returns from the function it stands in and cannot be used in a
    // constructor.
    EXPECT_TRUE(store) << whyNot;
    world.Attach(std::move(store));
    // Raw SQL in the cases below names these kinds, so a kind renamed here has to be renamed there
    // too.
    world.Keep("records", records, records->byID);
    world.Keep("names", records, records->names);
    world.KeepOne("next", records, records->next);
  }
  // Both members are built before the constructor's body runs, so the records are there to be kept
  // although they are declared last.
  World world;
  std::shared_ptr<Records> records = std::make_shared<Records>();
};

TEST_F(WorldFolder, AStartedAgainWorldHasEveryWrittenChangeAndNoUndoneOne) {
  {
    // The inner scope matters: the first server has to be gone, and its lock with it, before the
    // second opens the folder.
    Server first(folder);
    ASSERT_TRUE(first.world.error().empty()) << first.world.error();
    EXPECT_EQ(first.world.Run([&] {
      first.records->byID["a"] = {{"Name", "Aster"}, {"Level", 3}};
      first.records->byID["b"] = {{"Name", "Bryn"}};
      first.records->names["Aster"] = "a";
      first.records->next = 7;
      return true;
    }),
              World::Outcome::Kept);
    EXPECT_EQ(first.world.Run([&] {
      // One record goes and a field deep inside another changes, so both a removal and an edit in
      // place have to reach the file.
      first.records->byID.erase("b");
      first.records->byID["a"]["Level"] = 4;
      return true;
    }),
              World::Outcome::Kept);
    // A refused request's changes go, in memory too.
    EXPECT_EQ(first.world.Run([&] {
      first.records->byID["a"]["Level"] = 99;
      first.records->byID["c"] = {{"Name", "Cato"}};
      first.records->names.clear();
      first.records->next = 100;
      return false;
    }),
              World::Outcome::Undone);
    // Level went 3, then 4 in a kept unit, then 99 in the refused one, so 4 is what stays; in the
    // same way next is back from 100 to 7.
    EXPECT_EQ(first.records->byID.at("a").at("Level"), 4);
    EXPECT_FALSE(first.records->byID.contains("c"));
    EXPECT_EQ(first.records->names.size(), 1u);
    EXPECT_EQ(first.records->next, 7);
    // So do a throwing one's.
    EXPECT_THROW(first.world.Run([&]() -> bool {
      first.records->byID["a"]["Level"] = 50;
      // The lambda has no return statement, so without its written bool its type would be deduced
      // as void.
      throw std::runtime_error("a handler failed");
    }),
                 std::runtime_error);
    EXPECT_EQ(first.records->byID.at("a").at("Level"), 4);
  }
  Server again(folder);
  ASSERT_TRUE(again.world.error().empty()) << again.world.error();
  ASSERT_EQ(again.records->byID.size(), 1u);
  // Comparing the text works because an object keeps its fields in the order they were added, and
  // setting Level again does not move it behind others.
  EXPECT_EQ(boost::json::serialize(again.records->byID.at("a")), R"({"Name":"Aster","Level":4})");
  EXPECT_EQ(again.records->names.at("Aster"), "a");
  EXPECT_EQ(again.records->next, 7);
}

TEST_F(WorldFolder, AUnitInsideAnotherIsWrittenWithItOrUndoneWithIt) {
  {
    Server server(folder);
    // The outer unit decides: the inner one's changes go with its refusal.
    server.world.Run([&] {
      server.world.Run([&] {
        server.records->next = 2;
        return true;
      });
      return false;
    });
    // The inner unit set 2 and returned true, yet the outer one returned false, so the value is
    // the starting 1 again.
    EXPECT_EQ(server.records->next, 1);
    server.world.Run([&] {
      server.world.Run([&] {
        server.records->next = 3;
        return true;
      });
      server.records->names["Bryn"] = "b";
      return true;
    });
  }
  Server again(folder);
  // Here both units returned true, so the inner unit's 3 and the outer one's name are both in the
  // file.
  EXPECT_EQ(again.records->next, 3);
  EXPECT_EQ(again.records->names.at("Bryn"), "b");
}

// A store of kept maps and values, each document's encoding counted.
struct KeptRecords {
  KeptRecords() {
    // A record without a string under "Name" is indexed by an empty text, so the function has an
    // answer for any object.
    byID.Index("name", [](const boost::json::object& inRecord) {
      const boost::json::value* name = inRecord.if_contains("Name");
      return name && name->is_string() ? std::string(name->get_string()) : std::string();
    });
  }
  KeptMap<boost::json::object> byID;
  Kept<std::int64_t> next = 1;
  // Raised by the encoder that KeptServer passes to Keep; the cases set it back to 0 before a unit
  // they want to measure.
  int encoded = 0;
};

struct KeptServer {
  explicit KeptServer(const fs::path& inFolder) {
    std::string whyNot;
    std::unique_ptr<WorldStore> store = WorldStore::Open(inFolder, &whyNot);
    EXPECT_TRUE(store) << whyNot;
    world.Attach(std::move(store));
    // A plain pointer to the same records that Keep receives as a shared one, so the encoder can
    // count without holding a share itself.
    KeptRecords* counted = records.get();
    world.Keep(
        "records", records, records->byID,
        [counted](const boost::json::object& inRecord) {
          ++counted->encoded;
          return boost::json::serialize(inRecord);
        },
        [](const boost::json::value& inJson, boost::json::object& outRecord) {
          // Valid JSON of another type is turned down here, before the record is touched.
          if (!inJson.is_object()) return false;
          outRecord = inJson.get_object();
          return true;
        });
    world.KeepOne("next", records, records->next);
  }
  World world;
  std::shared_ptr<KeptRecords> records = std::make_shared<KeptRecords>();
};

// A unit compares what it changed, not the world: one that reads compares
// nothing, one that changes a record of a thousand compares that one, and
// the index follows a change within the unit and its undo after it.
TEST_F(WorldFolder, AUnitComparesOnlyTheDocumentsItChanged) {
  {
    KeptServer server(folder);
    KeptRecords& records = *server.records;
    ASSERT_EQ(server.world.Run([&] {
      // Gives "r0" to "r999" the names "N0" to "N999", so a key and its name can be worked out
      // from one number in the checks below.
      for (int i = 0; i < 1000; ++i) records.byID["r" + std::to_string(i)] = {{"Name", "N" + std::to_string(i)}};
      return true;
    }),
              World::Outcome::Kept);

    // Drops what the filling unit may have added, so the count below belongs to the reading unit
    // alone.
    records.encoded = 0;
    server.world.Run([&] {
      // Reads through a const reference, as the as_const calls below do. The later units use the
      // non-const find and at, which hand out a record that can be changed.
      const KeptMap<boost::json::object>& read = records.byID;
      EXPECT_EQ(read.at("r5").at("Name"), "N5");
      EXPECT_EQ(read.FindBy("name", "N6")->first, "r6");
      return true;
    });
    EXPECT_EQ(records.encoded, 0) << "a read compares nothing";

    server.world.Run([&] {
      // The name is changed through the iterator, with no call that announces it, and the index
      // still has to find "Zed" at once.
      records.byID.find("r7")->second["Name"] = "Zed";
      EXPECT_EQ(std::as_const(records.byID).FindBy("name", "Zed")->first, "r7") << "within the unit";
      // This change is written as well, but KeepOne was given no counting encoder, so it adds
      // nothing to the count checked below.
      records.next++;
      return true;
    });
    EXPECT_EQ(records.encoded, 1) << "one record of a thousand";

    records.encoded = 0;
    EXPECT_EQ(server.world.Run([&] {
      // An edit, a removal and an insertion: the three kinds of change an undo has to take back,
      // on three different records, hence the limit of 3 below.
      records.byID.at("r8")["Name"] = "Yan";
      records.byID.erase("r9");
      records.byID.emplace("r1000", boost::json::object{{"Name", "New"}});
      return false;
    }),
              World::Outcome::Undone);
    EXPECT_LE(records.encoded, 3);
    EXPECT_EQ(records.byID.at("r8").at("Name"), "N8");
    EXPECT_TRUE(records.byID.contains("r9"));
    EXPECT_FALSE(records.byID.contains("r1000"));
    EXPECT_EQ(std::as_const(records.byID).FindBy("name", "Yan"), records.byID.end()) << "undone in the index too";
    EXPECT_EQ(std::as_const(records.byID).FindBy("name", "N8")->first, "r8");
  }
  KeptServer again(folder);
  // Still a thousand, since "r9" was removed and "r1000" added only in the refused unit.
  EXPECT_EQ(again.records->byID.size(), 1000u);
  EXPECT_EQ(again.records->byID.at("r7").at("Name"), "Zed");
  EXPECT_EQ(std::as_const(again.records->byID).FindBy("name", "Zed")->first, "r7") << "indexed as loaded";
  EXPECT_EQ(*again.records->next, 2);
}

TEST_F(WorldFolder, TheSeriesGoOnPastWhatTheWorldHandedOut) {
  // The series may already have been used in this process, so the case counts on from whatever
  // number comes instead of expecting a fixed one.
  const std::int64_t first = NextSerial("world-test");
  {
    Server server(folder);
    server.world.Run([] {
      NextSerial("world-test");
      return true;
    });
  }
  // Opened without a world around it, to read the stored text itself.
  std::unique_ptr<WorldStore> store = Open();
  ASSERT_TRUE(store);
  std::map<std::string, std::string> series;
  ASSERT_TRUE(store->Load("serials", series));
  // The stored number is the next one to hand out. If first was 1, the unit took 2 and the file
  // has to say "3".
  EXPECT_EQ(series.at("world-test"), std::to_string(first + 2));
}

TEST_F(WorldFolder, AStoredDocumentThatDoesNotFitStopsTheLoad) {
  { Server server(folder); }
  // The first body is valid JSON but an array where a record has to be an object; the second is no
  // JSON at all. The server before this was needed only to make the table.
  Sql("INSERT INTO documents VALUES ('records', 'x', '[1, 2]'), ('records', 'y', 'not json')");
  Server again(folder);
  EXPECT_NE(again.world.error().find("records"), std::string::npos) << again.world.error();
}

TEST_F(WorldFolder, AFileThatIsNoWorldOfThisSchemaIsRefusedAtTheStart) {
  const auto damage = [](const fs::path& inFile, std::streamoff inAt, const std::string& inBytes) {
    // Opened for reading and writing together, because opening for writing alone would empty the
    // file instead of replacing a few bytes in it.
    std::fstream file(inFile, std::ios::in | std::ios::out | std::ios::binary);
    file.seekp(inAt);
    file.write(inBytes.data(), static_cast<std::streamsize>(inBytes.size()));
  };
  const fs::path file = folder / WorldStore::kFileName;
  // make prepares the file in an emptied folder, and said is a piece of the reason that opening it
  // has to give.
  struct Case {
    const char* name;
    std::function<void()> make;
    const char* said;
  };
  // The cases stop at different steps of opening: reading the header, the application ID, the
  // schema number and the page check. A case that stopped at an earlier step would give another
  // reason and fail.
  const Case cases[] = {
      {"text", [&] { std::ofstream(file) << "accounts: Aster, Bryn\n" << std::string(4096, 'x'); }, "not a readable world"},
      {"another program's database", [&] { Sql("CREATE TABLE notes (text TEXT)"); }, "not a dev server world"},
      {"a newer schema",
       [&] {
         { Server server(folder); }
         Sql("PRAGMA user_version = 2");
       },
       "newer dev server (schema 2"},
      {"a damaged page",
       [&] {
         {
           // The scope closes the server first. Closing the last connection moves the log into the
           // main file, so the bytes overwritten next are ones in use and not stale ones that the
           // log would cover.
           Server server(folder);
           server.world.Run([&] {
             for (int i = 0; i < 200; ++i) server.records->byID["id" + std::to_string(i)] = {{"Pad", std::string(400, 'p')}};
             return true;
           });
         }
         // The head of the second page, the table's root.
         damage(file, 4096, std::string(64, '\x5a'));
       },
       "damaged"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::error_code ec;
    // Clears away the file, its log and the lock file of the case before; the folder is then made
    // again because make writes into it before anything is opened.
    fs::remove_all(folder, ec);
    fs::create_directories(folder);
    c.make();
    std::string whyNot;
    EXPECT_FALSE(Open(&whyNot));
    EXPECT_NE(whyNot.find(c.said), std::string::npos) << whyNot;
  }
}

TEST_F(WorldFolder, ASecondServerCannotTakeAFolderInUse) {
  std::unique_ptr<WorldStore> first = Open();
  ASSERT_TRUE(first);
  std::string whyNot;
  // Works within one process too: flock ties the lock to the opened file, and each Open opens the
  // lock file anew, so the second is refused like another process would be.
  EXPECT_FALSE(Open(&whyNot));
  EXPECT_NE(whyNot.find("another dev server"), std::string::npos) << whyNot;
  // Destroying the store closes its descriptor and frees the lock, with the lock file still lying
  // there.
  first.reset();
  EXPECT_TRUE(Open());
}

// The game routes on a world, stopped and started again on its folder: the
// account the device made comes back, by its login secret, with what it
// changed, and a refused request changed nothing.
TEST_F(WorldFolder, TheGameRoutesSignIntoTheSameAccountAfterAStartOnTheFolder) {
  // Looks the handler up by its route and calls it directly, so no network takes part.
  const auto call = [](DevServer& inServer, const std::string& inRoute, boost::json::object inData) {
    ReceivedRequest request;
    request.route = inRoute;
    request.data = std::move(inData);
    return inServer.HandlerOf(inRoute)(request);
  };
  // A reply that is not a JSON object turns into an empty one instead of an exception, which lets
  // a refusal be checked with empty().
  const auto object = [](const Reply& inReply) {
    boost::system::error_code ec;
    boost::json::value parsed = boost::json::parse(inReply.body, ec);
    return !ec && parsed.is_object() ? parsed.as_object() : boost::json::object{};
  };
  const auto start = [&](DevServer& ioServer) {
    // The ASSERTs here return only from this lambda; the case itself goes on after a failed start.
    std::string whyNot;
    std::unique_ptr<WorldStore> store = WorldStore::Open(folder, &whyNot);
    ASSERT_TRUE(store) << whyNot;
    ioServer.world().Attach(std::move(store));
    RegisterGameRoutes(ioServer);
    ASSERT_TRUE(ioServer.world().error().empty()) << ioServer.world().error();
  };
  std::string id;
  std::string secret;
  {
    DevServer server;
    start(server);
    // The first login names only the device. Its answer carries the account's id and the secret,
    // and both are needed again after the restart.
    const boost::json::object login =
        object(call(server, "AccountHandler.Login", {{"DeviceID", "device-1"}, {"NSession", 1}}));
    id = std::string(login.at("Info").at("_id").as_string());
    secret = std::string(login.at("LoginSecret").as_string());
    EXPECT_EQ(object(call(server, "AccountHandler.SetName", {{"AID", id}, {"Name", "Aster"}})).at("Name"), "Aster");
    // Sold: one of the five skill books; refused: more than are left.
    const std::string books = [&] {
      // Items are sold by their own id, not by their static one, so the id of the stack is looked
      // up first. An empty result means that the account has no such item.
      for (const boost::json::value& item : login.at("Items").as_array())
        if (item.at("_StaticID") == "3001") return std::string(item.at("_id").as_string());
      return std::string();
    }();
    ASSERT_FALSE(books.empty());
    // SellItemInfo maps an item's id to the number to sell. One of 5 goes and leaves 4, so the 9
    // asked for next are too many.
    EXPECT_TRUE(object(call(server, "ItemHandler.SellItems", {{"AID", id}, {"SellItemInfo", {{books, 1}}}})).contains("GetMoney"));
    EXPECT_TRUE(object(call(server, "ItemHandler.SellItems", {{"AID", id}, {"SellItemInfo", {{books, 9}}}})).empty());
  }
  DevServer server;
  start(server);
  // rfind with position 0 looks only at the beginning, so a result of 0 means that the body starts
  // with this text.
  EXPECT_EQ(call(server, "AccountHandler.Login", {{"AID", id}, {"NSession", 1}}).body.rfind("LoginError_", 0), 0u)
      << "the id alone proves nothing after a restart either";
  const Reply again = call(server, "AccountHandler.Login", {{"AID", id}, {"LoginSecret", secret}, {"NSession", 1}});
  const boost::json::object login = object(again);
  ASSERT_TRUE(login.contains("Info")) << again.body;
  EXPECT_EQ(login.at("Info").at("Name"), "Aster");
  // Only the sale that went through may show here; the refused one adds no money.
  EXPECT_EQ(login.at("Info").at("Money"), 10000 + 10);
  // Stays 0 when the stack is missing, which then fails the check for 4, the 5 books less the one
  // sold.
  std::int64_t books = 0;
  for (const boost::json::value& item : login.at("Items").as_array())
    if (item.at("_StaticID") == "3001") books = item.at("Count").to_number<std::int64_t>();
  EXPECT_EQ(books, 4);
  // The device has its secret back since: the device id alone no longer opens the account.
  EXPECT_NE(object(call(server, "AccountHandler.Login", {{"DeviceID", "device-1"}, {"NSession", 1}}))
                .at("Info")
                .at("_id")
                .as_string(),
            id);
}

// The game routes' calls as a test makes them, on the handler itself.
Reply Call(DevServer& inServer, const std::string& inRoute, boost::json::object inData) {
  ReceivedRequest request;
  request.route = inRoute;
  request.data = std::move(inData);
  return inServer.HandlerOf(inRoute)(request);
}
// A body that is no JSON object, such as a refusal starting with "LoginError_", gives an empty
// object, so a field missing from it is noticed by contains or by a throwing at.
boost::json::object Answer(const Reply& inReply) {
  boost::system::error_code ec;
  boost::json::value parsed = boost::json::parse(inReply.body, ec);
  return !ec && parsed.is_object() ? parsed.as_object() : boost::json::object{};
}
// A file that cannot be opened gives an empty string, so a caller comparing two readings has to
// check first that there is something in them.
std::string FileBytes(const fs::path& inFile) {
  std::ifstream file(inFile, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// Used on both sides: the server's verifier is made with it, and the case signs its credentials
// with it. Two different keys would have the logins refused for the wrong reason.
constexpr const char* kSignInKey = "the providers' stand-ins' key";

// The game routes on the folder's world, the providers' credentials
// checked with kSignInKey; the world's load error, if any.
std::string StartGameRoutes(DevServer& ioServer, const fs::path& inFolder) {
  // An empty result means a good start. A store that does not open gives its reason here, before
  // any route is registered.
  std::string whyNot;
  std::unique_ptr<WorldStore> store = WorldStore::Open(inFolder, &whyNot);
  if (!store) return whyNot;
  ioServer.world().Attach(std::move(store));
  GameRoutesOptions options;
  options.signIn = SignInVerifier(kSignInKey);
  RegisterGameRoutes(ioServer, std::move(options));
  return ioServer.world().error();
}

// A device's or a provider's id that goes on past a NUL is another id: a
// binding of "X\0x" that a world holds stays apart from the account of "X"
// after a restart, and a login naming such an id is refused.
TEST_F(WorldFolder, IdsWithANulKeepTheirAccountsApartAndAreRefusedAtTheLogin) {
  // One way of signing in: the kind of document that binds its ids to accounts, and the request
  // fields for the id and its credential. A null credentialField marks the device, which signs in
  // with its id alone.
  struct Case {
    const char* kind;
    const char* idField;
    const char* credentialField;
    std::string_view issuer;
  };
  const Case cases[] = {
      {"device-accounts", "DeviceID", nullptr, {}},
      {"google-accounts", "GoogleID", "GoogleToken", engine::SignInCredential::kGoogle},
      {"facebook-accounts", "FBID", "FBToken", engine::SignInCredential::kFacebook},
      {"publisher-accounts", "TaskelID", "Token", engine::SignInCredential::kTaskel},
  };
  // The length is given because a string made from the literal alone would end at the NUL and be
  // just "X".
  const std::string nul("X\0x", 3);
  const auto login = [](DevServer& ioServer, const Case& inCase, const std::string& inID) {
    boost::json::object data{{inCase.idField, inID}, {"NSession", 1}};
    // The credential is signed for exactly the id being sent, so a refusal of the id with the NUL
    // cannot be put down to a credential for someone else.
    if (inCase.credentialField)
      data[inCase.credentialField] = SignInVerifier(kSignInKey).Sign(
          inCase.issuer, inID, GameNow() - kGameClockOffset, engine::SignInCredential::RandomHex(16));
    return Call(ioServer, "AccountHandler.Login", std::move(data));
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    std::error_code ec;
    // Each way of signing in starts on a world without the accounts of the one before; opening the
    // store makes the folder again.
    fs::remove_all(folder, ec);
    std::string own;
    {
      DevServer server;
      ASSERT_EQ(StartGameRoutes(server, folder), "");
      // Remembered to compare with after the restart, when a second binding lies beside this one.
      own = std::string(Answer(login(server, c, "X")).at("AID").as_string());
      EXPECT_EQ(login(server, c, nul).body.rfind("LoginError_", 0), 0u) << "refused, and nothing bound";
    }
    // As a server that took such ids would have left the world.
    Sql(std::string("INSERT INTO documents VALUES ('") + c.kind + "', 'X' || char(0) || 'x', '\"other\"'), " +
        "('accounts', 'other', '{\"Info\":{\"_id\":\"other\",\"Name\":\"Other\"}}')");
    // The file now binds "X" to its own account and the longer id to "other". If loading cut keys
    // at the NUL, both would be "X" and the account found below could be "other".
    DevServer server;
    ASSERT_EQ(StartGameRoutes(server, folder), "");
    const boost::json::object again = Answer(login(server, c, "X"));
    ASSERT_TRUE(again.contains("AID"));
    EXPECT_EQ(again.at("AID").as_string(), own);
    EXPECT_EQ(login(server, c, nul).body.rfind("LoginError_", 0), 0u);
  }
}

// A world written while the social state was one document (the built-in
// player, the chat log and the serials together) is read into the parts
// they are kept in now, and the one document goes.
TEST_F(WorldFolder, AWorldOfTheOneSocialDocumentKeepsItsChatAndSerials) {
  std::string id;
  {
    DevServer server;
    ASSERT_EQ(StartGameRoutes(server, folder), "");
    id = std::string(Answer(Call(server, "AccountHandler.Login", {{"DeviceID", "device-1"}, {"NSession", 1}})).at("AID").as_string());
  }
  // Takes out the parts the first server wrote, so the state can come only from the single
  // document inserted next.
  Sql("DELETE FROM documents WHERE kind IN ('social-rowan', 'chat', 'chat-serial', 'mail-serial', 'social-item-serial')");
  Sql(R"(INSERT INTO documents VALUES ('social', '', '{"rowan":{"Info":{"_id":"dev-friend-rowan","Name":"Rowan",)"
      R"("CUID":"100000"}},"chat":[{"_id":"line-7","CreateTime":"2024-01-01 00:00:00","ChatMsg":{"MsgType":"Complex",)"
      R"("Content":"a kept line"}}],"nextLine":8,"nextMail":3,"nextItem":5}'))");
  {
    DevServer server;
    ASSERT_EQ(StartGameRoutes(server, folder), "");
    // This server is the first to read the old document. A reply that starts with a brace is a
    // JSON object, so the rename was accepted, and both calls have to work on the state just taken
    // over.
    EXPECT_EQ(Call(server, "AccountHandler.SetName", {{"AID", id}, {"Name", "Aster"}}).body.front(), '{');
    EXPECT_EQ(Call(server, "ChatHandler.SendMsg", {{"AID", id}, {"MsgType", "Complex"}, {"Content", "hello"}}).body, "{}");
  }
  {
    // A further start, which shows that the parts were written and not only held in memory by the
    // server before.
    DevServer server;
    ASSERT_EQ(StartGameRoutes(server, folder), "");
    const boost::json::object chat = Answer(Call(server, "ChatHandler.QueryMsg", {{"AID", id}}));
    ASSERT_TRUE(chat.contains("ChatDatas")) << boost::json::serialize(chat);
    const boost::json::array& lines = chat.at("ChatDatas").as_array();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].at("ChatMsg").at("Content"), "a kept line");
    // The old document had "line-7" as its last line and 8 as nextLine, so the message sent after
    // the change has to be "line-8" and not reuse a number.
    EXPECT_EQ(lines[1].at("_id"), "line-8");
    // The friend code is the CUID that the old document gave its player, so finding "Rowan" by it
    // shows that this part came over too.
    EXPECT_EQ(Answer(Call(server, "FriendHandler.FindGameFriend", {{"AID", id}, {"FriendCode", "100000"}}))
                  .at("Info")
                  .at("Name"),
              "Rowan");
  }
  std::unique_ptr<WorldStore> store = Open();
  ASSERT_TRUE(store);
  std::map<std::string, std::string> earlier;
  // A kind without documents loads as an empty map and still returns true, so the ASSERT is about
  // reading and the next line about the document being gone.
  ASSERT_TRUE(store->Load("social", earlier));
  EXPECT_TRUE(earlier.empty());
}

// A start that finds a stored account it cannot read stops with the reason
// and writes nothing: the file stays as it was, byte for byte, and the next
// start stops the same way.
TEST_F(WorldFolder, AWorldWithAnUnreadableRecordIsRefusedAndLeftAsItWas) {
  // Ends up as the id of the second account, so the world has one readable account beside the one
  // that is cut short.
  std::string cut;
  {
    DevServer server;
    ASSERT_EQ(StartGameRoutes(server, folder), "");
    for (const char* device : {"device-1", "device-2"})
      cut = std::string(Answer(Call(server, "AccountHandler.Login", {{"DeviceID", device}, {"NSession", 1}})).at("AID").as_string());
  }
  // Keeps the first 40 characters of the body, which breaks the JSON off before its end.
  Sql("UPDATE documents SET body = substr(body, 1, 40) WHERE kind = 'accounts' AND key = '" + cut + "'");
  const fs::path file = folder / WorldStore::kFileName;
  // Read after the SQL connection has closed and its change has moved from the log into the main
  // file, so a later move cannot pass for a write by the server.
  const std::string before = FileBytes(file);
  ASSERT_FALSE(before.empty());
  // The second round finds a first start that dropped or mended the record: it would then begin
  // without an error.
  for (int start = 1; start <= 2; ++start) {
    SCOPED_TRACE(start);
    DevServer server;
    const std::string error = StartGameRoutes(server, folder);
    EXPECT_NE(error.find("'" + cut + "' does not fit this dev server"), std::string::npos) << error;
    // A device that has nothing to do with the broken account is refused as well, so the fault
    // closes the whole world and not one login.
    EXPECT_NE(Call(server, "AccountHandler.Login", {{"DeviceID", "device-3"}, {"NSession", 1}}).body.find("StorageError"),
              std::string::npos)
        << "a world with a hole serves nothing";
  }
  // Compared inside EXPECT_TRUE, so a failure does not print two whole database files.
  EXPECT_TRUE(FileBytes(file) == before);
  // A missing log or an empty one is fine. One with content would hold writes that the main file's
  // bytes do not show yet.
  EXPECT_FALSE(fs::exists(folder / (std::string(WorldStore::kFileName) + "-wal")) &&
               fs::file_size(folder / (std::string(WorldStore::kFileName) + "-wal")) > 0)
      << "nothing waits in the log either";
}

// The world boss's day on a world started again on its folder: the pool
// another player drained and the ranking are as they were, and a battle
// after the restart drains the same pool.
TEST_F(WorldFolder, TheWorldBossKeepsItsPoolAndRankingAcrossAStart) {
  // The middle of day 20000 in seconds, so adding a minute below stays well within the same day.
  constexpr std::int64_t kNoon = 20000 * 86400 + 12 * 3600;
  const boost::json::object aster{{"_id", "a"}, {"Name", "Aster"}};
  const boost::json::object bryn{{"_id", "b"}, {"Name", "Bryn"}};
  const auto start = [&](World& ioWorld) {
    // One boss with a pool of 1000, which the damage numbers below are chosen to use up exactly.
    auto bosses = std::make_shared<WorldBossStore>(WorldBossStore::Settings{{"7001"}, 1000});
    std::string whyNot;
    std::unique_ptr<WorldStore> store = WorldStore::Open(folder, &whyNot);
    EXPECT_TRUE(store) << whyNot;
    ioWorld.Attach(std::move(store));
    WorldBossStore::Keep(ioWorld, bosses);
    EXPECT_TRUE(ioWorld.error().empty()) << ioWorld.error();
    return bosses;
  };
  {
    World world;
    auto bosses = start(world);
    // AddDamage returns the damage that counted. The unit is kept only if that is the full amount,
    // so an unexpected result undoes the battle and shows in the checks after the restart.
    world.Run([&] { return bosses->AddDamage(kNoon, aster, "7001", 300) == 300; });
    world.Run([&] { return bosses->AddDamage(kNoon, bryn, "7001", 400) == 400; });
  }
  World world;
  auto bosses = start(world);
  // 1000 less the 300 and 400 from before the restart.
  EXPECT_EQ(bosses->HPLeft(kNoon, "7001"), 300);
  // 900 is asked for but only 300 is left, so 300 counts and the pool is empty.
  world.Run([&] { return bosses->AddDamage(kNoon + 60, aster, "7001", 900) == 300; });
  const boost::json::object answer = bosses->Query(kNoon + 60, aster);
  EXPECT_EQ(answer.at("Info").at("Damage"), 1000);
  EXPECT_EQ(answer.at("Info").at("IsDead"), true);
  const boost::json::array& rows = answer.at("Damages").as_array();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].at("AID"), "a");
  // 300 before the restart and 300 after it, in two battles. That puts Aster ahead of Bryn's 400,
  // although Bryn led when the world was stopped.
  EXPECT_EQ(rows[0].at("Damage"), 600);
  EXPECT_EQ(rows[0].at("JoinCount"), 2);
  EXPECT_EQ(rows[1].at("AID"), "b");
  EXPECT_EQ(rows[1].at("Name"), "Bryn");
}

// A world of the days when the day's boss and every player's part were one
// document: the pool and the ranking come back whole, the one document
// goes, and from then on a battle writes its own player's part alone; the
// next day's battles clear the earlier parts away.
TEST_F(WorldFolder, AWorldBossOfTheOneDocumentKeepsItsPoolAndRankingAndIsWrittenByThePart) {
  constexpr std::int64_t kNoon = 20000 * 86400 + 12 * 3600;
  const auto start = [&](World& ioWorld) {
    // Two bosses this time, because the case goes on into the next day, when the battle is with
    // "7002".
    auto bosses = std::make_shared<WorldBossStore>(WorldBossStore::Settings{{"7001", "7002"}, 1000});
    ioWorld.Attach(Open());
    WorldBossStore::Keep(ioWorld, bosses);
    EXPECT_TRUE(ioWorld.error().empty()) << ioWorld.error();
    return bosses;
  };
  // Opens the folder for itself, so it may be called only between the worlds' scopes. The store
  // made here lives just for the one statement, which frees the lock for the next world.
  const auto parts = [&] {
    std::map<std::string, std::string> held;
    EXPECT_TRUE(Open()->Load("world-boss-players", held));
    return held;
  };
  { World made; start(made); }
  // Writes a player's part as the old document held it, after a single battle: the highest damage
  // equals the whole, and inReached gives the place in the order of arrival.
  const auto part = [](const char* inName, int inDamage, int inReached) {
    return std::string(R"({"damage":)") + std::to_string(inDamage) + R"(,"maxDamage":)" + std::to_string(inDamage) +
           R"(,"joinCount":1,"reached":)" + std::to_string(inReached) + R"(,"summary":{"Name":")" + inName +
           R"("},"team":["2"]})";
  };
  // The numbers have to agree with each other: damage 700 is 300 and 400 together, and counter 2
  // is the last reached.
  Sql(R"(INSERT INTO documents VALUES ('world-boss', '', '{"boss":{"day":20000,"turn":20000,"damage":700,"dead":false,)"
      R"("players":{"a":)" + part("Aster", 300, 1) + R"(,"b":)" + part("Bryn", 400, 2) +
      R"(}},"started":true,"counter":2}'))");
  {
    World world;
    auto bosses = start(world);
    EXPECT_EQ(bosses->HPLeft(kNoon, "7001"), 300);
    const boost::json::object answer = bosses->Query(kNoon, {{"_id", "a"}, {"Name", "Aster"}});
    const boost::json::array& rows = answer.at("Damages").as_array();
    ASSERT_EQ(rows.size(), 2u) << boost::json::serialize(answer);
    // With 400 against 300 Bryn comes first, in a ranking made from the taken-over parts.
    EXPECT_EQ(rows[0].at("AID"), "b");
    EXPECT_EQ(rows[0].at("Name"), "Bryn");
    EXPECT_EQ(rows[1].at("Damage"), 300);
  }
  std::map<std::string, std::string> earlier;
  ASSERT_TRUE(Open()->Load("world-boss", earlier));
  EXPECT_TRUE(earlier.empty()) << "the one document went";
  // Taken as stored text, so that even a part rewritten with other spelling would show in the
  // comparison after the next battle.
  const std::map<std::string, std::string> before = parts();
  ASSERT_EQ(before.size(), 2u);
  {
    World world;
    auto bosses = start(world);
    EXPECT_EQ(world.Run([&] { return bosses->AddDamage(kNoon + 60, {{"_id", "a"}, {"Name", "Aster"}}, "7001", 100) == 100; }),
              World::Outcome::Kept);
  }
  std::map<std::string, std::string> after = parts();
  EXPECT_EQ(after.at("b"), before.at("b")) << "another player's part is not written";
  EXPECT_NE(after.at("a"), before.at("a"));
  {
    World world;
    auto bosses = start(world);
    const boost::json::object carl{{"_id", "c"}, {"Name", "Carl"}};
    // 86400 seconds later is the next day, day 20001, and Carl is its first player.
    world.Run([&] { return bosses->AddDamage(kNoon + 86400, carl, "7002", 50) == 50; });
    const boost::json::array rows = bosses->Query(kNoon + 86400, carl).at("Damages").as_array();
    ASSERT_EQ(rows.size(), 1u) << "yesterday's parts count for nothing today";
    EXPECT_EQ(rows[0].at("AID"), "c");
  }
  after = parts();
  EXPECT_EQ(after.size(), 1u) << "a battle of the new day clears the earlier parts away";
  EXPECT_TRUE(after.contains("c"));
}

// Indexes of one's own beside a kept map (an order of the entries by a
// score, each group's sum of the scores) follow what units keep, come back
// as they were after a refused unit, and are built again from the file at
// a start.
TEST_F(WorldFolder, KeptOrdersAndTotalsFollowUnitsUndosAndAStart) {
  struct Scores {
    KeptMap<boost::json::object> entries;
    // The score is negated because the order runs from the lowest value up; a score of 7 becomes
    // -7 and stands before -5.
    std::shared_ptr<KeptOrder<boost::json::object, std::int64_t>> order =
        std::make_shared<KeptOrder<boost::json::object, std::int64_t>>(
            [](const std::string&, const boost::json::object& inEntry) -> std::optional<std::int64_t> {
              return -inEntry.at("score").as_int64();
            });
    // Gives each entry's share as its group and the amount it adds to that group's sum.
    std::shared_ptr<KeptTotals<boost::json::object>> totals = std::make_shared<KeptTotals<boost::json::object>>(
        [](const boost::json::object& inEntry) -> std::optional<KeptTotals<boost::json::object>::Share> {
          return KeptTotals<boost::json::object>::Share{std::string(inEntry.at("group").as_string()),
                                                        inEntry.at("score").as_int64()};
        });
  };
  struct Started {
    World world;
    std::shared_ptr<Scores> scores = std::make_shared<Scores>();
    explicit Started(std::unique_ptr<WorldStore> inStore) {
      world.Attach(std::move(inStore));
      world.Keep("scores", scores, scores->entries);
      // The followers join after Keep. On a start over a stored world they still have to show the
      // entries from the file, which the last server of this case checks.
      scores->entries.Follow(scores->order);
      scores->entries.Follow(scores->totals);
    }
    // Joins the keys of the first ten entries, so an order reads as one short word such as "cab".
    std::string Order() const {
      std::string keys;
      for (const auto& entry : scores->order->Page(0, 10)) keys += entry.key;
      return keys;
    }
    // Writes a group as sum and place, with places counted from 0: "g1=8@0 " is group g1 with 8 in
    // the first place.
    std::string Totals() const {
      std::string sums;
      for (const auto& total : scores->totals->Page(0, 10))
        sums += total.text + "=" + std::to_string(total.sum) + "@" + std::to_string(total.place) + " ";
      return sums;
    }
  };
  const auto entry = [](const char* inGroup, std::int64_t inScore) {
    return boost::json::object{{"group", inGroup}, {"score", inScore}};
  };
  {
    Started server(Open());
    server.world.Run([&] {
      server.scores->entries.emplace("a", entry("g1", 5));
      server.scores->entries.emplace("b", entry("g1", 3));
      server.scores->entries.emplace("c", entry("g2", 7));
      return true;
    });
    // Scores 7, 5 and 3 belong to c, a and b. Group g1 has 5 + 3 = 8 and so stands before g2 with
    // its single 7.
    EXPECT_EQ(server.Order(), "cab");
    EXPECT_EQ(server.Totals(), "g1=8@0 g2=7@1 ");
    EXPECT_EQ(server.world.Run([&] {
      // Moves b to the front with 10 and takes c out, so the undo has to restore both a place in
      // the order and an entry that was gone.
      server.scores->entries.at("b")["score"] = 10;
      server.scores->entries.erase("c");
      EXPECT_EQ(server.Order(), "ba") << "a unit sees its own changes";
      return false;
    }),
              World::Outcome::Undone);
    EXPECT_EQ(server.Order(), "cab") << "a refused unit leaves the order as it was";
    EXPECT_EQ(server.Totals(), "g1=8@0 g2=7@1 ");
    server.world.Run([&] {
      // Brings b level with a at 5 and drops c to 1, which checks the order of equal scores and
      // gives g1 a sum of 10.
      server.scores->entries.at("b")["score"] = 5;
      server.scores->entries.at("c")["score"] = 1;
      return true;
    });
    EXPECT_EQ(server.Order(), "abc") << "of equal scores the lower key first";
    EXPECT_EQ(server.Totals(), "g1=10@0 g2=1@1 ");
    // Places count from 0, so the last of three entries is at 2.
    EXPECT_EQ(server.scores->order->PlaceOf("c")->first, 2u);
    // erase returns how many entries went, so the unit is kept only if c was really there.
    server.world.Run([&] { return server.scores->entries.erase("c") == 1; });
    EXPECT_EQ(server.Totals(), "g1=10@0 ") << "a group without entries has no place";
    EXPECT_FALSE(server.scores->totals->Of("g2"));
    EXPECT_FALSE(server.scores->order->PlaceOf("c"));
  }
  Started again(Open());
  EXPECT_EQ(again.Order(), "ab");
  EXPECT_EQ(again.Totals(), "g1=10@0 ");
  // Asks with the negated score: a and b both stand at -5, and nothing comes before them.
  EXPECT_EQ(again.scores->order->CountBefore(-5), 0u);
  EXPECT_EQ(again.scores->totals->Of("g1")->sum, 10);
}

}  // namespace
}  // namespace devserver
