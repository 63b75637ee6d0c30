// The local game server for the main job: `devserver [--port N]` serves the
// game routes on 127.0.0.1 until it is interrupted or terminated. Port 0 picks
// a free one; the line "listening on 127.0.0.1:PORT" says which. With
// `--patch-content DIR` it also hosts one patch of that content folder, from
// its version to the next, and answers the patch list with it; that
// folder's tables also say which stages exist, which are open from the start
// and after a clear, and which feature switches an account has; each
// `--feature-switch N` adds one for every account. GM routes
// answer only the accounts `--gm-account ID` or `--gm-name NAME` name. With
// `--faults SPEC` the routes and the patch host misbehave on purpose, as
// SPEC says (Faults.h); the same SPEC repeats the same faults. SIGUSR2
// turns the faults off and SIGUSR1 on again, so a test can run clean and
// faulty games against one server and its accounts. With `--room-port N` the
// room server of the online rooms runs beside the routes (the line "room
// server listening on 127.0.0.1:PORT" says where) and matchmaking names it;
// `--entry-port N` adds the entry server that lists it. The room server reads
// records with the short keys of the patch content, when there is one, and
// seats a player only with the live session of the account it names.
// `--sign-in-key FILE` holds the key the desktop stand-ins of the sign-in
// providers and the publishers' SDKs sign their credentials with; without
// it every Google, Facebook, games-service and publisher sign-in is
// refused, as none can be verified. The world (accounts, guilds, friends,
// chat, mail) is kept in `--data DIR` (World.h), each request's change
// written before its answer, so a server started again on the folder, even
// after a kill, has every account it had; without it the world lives in a
// temporary folder removed at the stop.

#include "hosts/DevServer.h"
#include "hosts/Faults.h"
#include "routes/GameRoutes.h"
#include "hosts/PatchRoutes.h"
#include "routes/RoomRecordRoutes.h"
#include "routes/RoomRoutes.h"
#include "RoomServer.h"
#include "world/WorldStore.h"
#include "engine/platform/SignInCredential.h"

#include <charconv>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace {

constexpr const char* kUsage =
    "usage: devserver [--port N] [--patch-content DIR] [--gm-account ID]... [--gm-name NAME]... [--faults SPEC]\n"
    "                 [--feature-switch N]...\n"
    "                 [--room-port N [--entry-port N]] [--sign-in-key FILE] [--data DIR]\n"
    "  --port N             default 8088; 0 picks a free port\n"
    "  --patch-content DIR  host a patch of DIR from its Version.txt to the next version; its\n"
    "                       tables give the stages, their opening and the feature switches\n"
    "  --gm-account ID      the account of that id is a GM (GM routes answer it); repeatable\n"
    "  --gm-name NAME       the account of that player name is a GM; repeatable\n"
    "  --faults SPEC        misbehave on purpose: KIND[=RATE][@ROUTE[+ROUTE...]],... with KIND\n"
    "                       close, late, cut, badjson, http500, error, patch-cut, patch-stall,\n"
    "                       patch-length; and seed=N, delay=SECONDS, stall=SECONDS\n"
    "  --room-port N        run the room server on 127.0.0.1:N (0 picks a free port)\n"
    "  --entry-port N       with it, the entry server that lists the room server\n"
    "  --sign-in-key FILE   the key (one line of at least 16 bytes) the sign-in providers' and publishers'\n"
    "                       stand-ins sign with; their sign-ins are refused without it\n"
    "  --data DIR           keep the world (accounts, guilds, friends, chat, mail) in DIR, made when missing;\n"
    "                       without it a temporary folder holds it until the server stops\n";

bool ParsePort(std::string_view text, int& out) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size() && out >= 0 && out <= 65535;
}

std::string TrimmedFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  while (!text.empty() && std::string_view(" \t\r\n").find(text.back()) != std::string_view::npos) text.pop_back();
  return text;
}

// "1.0.3" -> "1.0.4"; none when the last part is not a number.
std::optional<std::string> NextVersion(const std::string& version) {
  const auto dot = version.rfind('.');
  const std::string_view last = dot == std::string::npos ? std::string_view(version) : std::string_view(version).substr(dot + 1);
  int number = 0;
  auto [end, ec] = std::from_chars(last.data(), last.data() + last.size(), number);
  if (last.empty() || ec != std::errc() || end != last.data() + last.size()) return std::nullopt;
  return version.substr(0, version.size() - last.size()) + std::to_string(number + 1);
}

}  // namespace

// The room server beside the routes, and matchmaking pointing at it; none
// without a room port (or when it cannot listen, said on stderr).
static std::unique_ptr<roomserver::RoomServer> StartRoomServer(int inPort, int inEntryPort,
                                                               const std::filesystem::path& inContent,
                                                               const devserver::DevServer& inGameServer) {
  if (inPort < 0) return nullptr;
  roomserver::Settings settings;
  // A co-op win is paid to the players' accounts by the game routes.
  settings.Coop.PayResult = devserver::RoomResultPayer(inGameServer);
  // The world boss's, the guild boss's, the abyss's and the King's results
  // are kept there too.
  settings.KeepRecord = devserver::RoomRecordKeeper(inGameServer);
  // The world boss is what its shared pool still holds.
  settings.Coop.BossHP = devserver::RoomBossHP(inGameServer);
  // A seat is taken only with the named account's live session, and as the
  // stage's entry rules allow.
  settings.Admit = devserver::RoomAdmitter(inGameServer);
  if (!inContent.empty()) {
    // Every co-op, King and duel kind of room the content holds, played out
    // to its end.
    std::map<std::string, roomserver::CoopStage, std::less<>> stages;
    std::map<std::string, std::chrono::milliseconds, std::less<>> kings;
    std::map<std::string, std::chrono::milliseconds, std::less<>> duels;
    for (const auto& [id, battle] : devserver::ReadRoomBattles(inContent)) {
      if (battle.sceneType == 6 || battle.sceneType == 15) {
        (battle.sceneType == 6 ? kings : duels)[id] = battle.timeLimit;
        continue;
      }
      const roomserver::RoomRecordKind record = battle.sceneType == 13   ? roomserver::RoomRecordKind::WorldBoss
                                                : battle.sceneType == 17 ? roomserver::RoomRecordKind::Abyss
                                                : battle.sceneType == 11 ? roomserver::RoomRecordKind::GuildBoss
                                                                         : roomserver::RoomRecordKind::None;
      stages[id] = roomserver::CoopStage{battle.monsters, battle.timeLimit, record, battle.monsterHP};
    }
    if (!stages.empty()) settings.Coop.Stages = std::move(stages);
    if (!kings.empty()) settings.King.Stages = std::move(kings);
    if (!duels.empty()) settings.Duel.Stages = std::move(duels);
    std::ifstream keys(inContent / "StaticData" / "JsonKey.txt", std::ios::binary);
    settings.ShortKeys.assign(std::istreambuf_iterator<char>(keys), std::istreambuf_iterator<char>());
  }
  auto rooms = std::make_unique<roomserver::RoomServer>(std::move(settings));
  if (rooms->Start(inPort, inEntryPort) < 0) {
    std::fprintf(stderr, "devserver: the room server cannot listen on 127.0.0.1:%d\n", inPort);
    return nullptr;
  }
  std::printf("room server listening on %s\n", rooms->address().c_str());
  if (rooms->entryPort() > 0) std::printf("entry server listening on 127.0.0.1:%d\n", rooms->entryPort());
  std::fflush(stdout);
  rooms->SetObserver([](const std::string& line) {
    std::printf("roomserver: %s\n", line.c_str());
    std::fflush(stdout);
  });
  return rooms;
}

// Matchmaking's view of the room server's rooms.
static devserver::RoomEndpoint RoomEndpointOf(roomserver::RoomServer& inRooms) {
  roomserver::RoomServer* held = &inRooms;
  return {inRooms.port(), [held](std::string_view id) { return held->HasRoom(id); }, [held] {
            std::vector<devserver::OpenRoom> rooms;
            for (const roomserver::RoomSummary& room : held->Rooms())
              rooms.push_back({room.id, room.scene, room.autoMatch, room.players, room.started, room.accounts, room.names});
            return rooms;
          }};
}

int main(int argc, char** argv) {
  int port = 8088;
  int roomPort = -1;
  int entryPort = -1;
  std::filesystem::path patchContent;
  std::filesystem::path dataFolder;
  std::shared_ptr<devserver::Faults> faults;
  auto gmAccounts = std::make_shared<devserver::GmAccounts>();
  // Switches every account gets on top of the content's own.
  std::set<int> extraSwitches;
  std::string signInKey;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      std::fputs(kUsage, stdout);
      return 0;
    }
    if (arg == "--port" && i + 1 < argc && ParsePort(argv[i + 1], port)) {
      ++i;
      continue;
    }
    if (arg == "--room-port" && i + 1 < argc && ParsePort(argv[i + 1], roomPort)) {
      ++i;
      continue;
    }
    if (arg == "--entry-port" && i + 1 < argc && ParsePort(argv[i + 1], entryPort)) {
      ++i;
      continue;
    }
    if (arg == "--data" && i + 1 < argc && argv[i + 1][0] != '\0') {
      dataFolder = argv[++i];
      continue;
    }
    if (arg == "--patch-content" && i + 1 < argc) {
      patchContent = argv[++i];
      continue;
    }
    if ((arg == "--gm-account" || arg == "--gm-name") && i + 1 < argc && argv[i + 1][0] != '\0') {
      if (arg == "--gm-account")
        gmAccounts->AddID(argv[++i]);
      else
        gmAccounts->AddName(argv[++i]);
      continue;
    }
    if (arg == "--feature-switch" && i + 1 < argc) {
      int id = 0;
      const std::string_view text = argv[i + 1];
      const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
      if (error == std::errc() && end == text.data() + text.size() && id >= 0 && id < 4096) {
        extraSwitches.insert(id);
        ++i;
        continue;
      }
    }
    if (arg == "--sign-in-key" && i + 1 < argc) {
      std::string whyNot;
      std::optional<std::string> key = engine::SignInCredential::ReadKeyFile(argv[++i], &whyNot);
      if (!key) {
        std::fprintf(stderr, "devserver: bad --sign-in-key '%s': %s\n%s", argv[i], whyNot.c_str(), kUsage);
        return 2;
      }
      signInKey = std::move(*key);
      continue;
    }
    if (arg == "--faults" && i + 1 < argc) {
      std::string whyNot;
      faults = devserver::Faults::Parse(argv[++i], &whyNot);
      if (!faults) {
        std::fprintf(stderr, "devserver: bad --faults '%s': %s\n%s", argv[i], whyNot.c_str(), kUsage);
        return 2;
      }
      continue;
    }
    std::fprintf(stderr, "devserver: bad argument '%s'\n%s", argv[i], kUsage);
    return 2;
  }

  // Signals are taken by sigwait below, not by whichever thread they hit.
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  sigaddset(&signals, SIGUSR1);
  sigaddset(&signals, SIGUSR2);
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);

  if (entryPort >= 0 && roomPort < 0) {
    std::fprintf(stderr, "devserver: --entry-port needs --room-port\n%s", kUsage);
    return 2;
  }

  // A temporary world goes when the program ends, after the server that
  // holds it open.
  struct TemporaryFolder {
    std::filesystem::path path;
    ~TemporaryFolder() {
      std::error_code ec;
      if (!path.empty()) std::filesystem::remove_all(path, ec);
    }
  } temporaryData;
  if (dataFolder.empty()) {
    char folderTemplate[] = "/tmp/devserver-data-XXXXXX";
    if (!mkdtemp(folderTemplate)) {
      std::fprintf(stderr, "devserver: cannot make a temporary data folder\n");
      return 1;
    }
    dataFolder = temporaryData.path = folderTemplate;
  }
  devserver::DevServer server;
  // The world first: the routes load what they keep as they are registered.
  {
    std::string whyNot;
    std::unique_ptr<devserver::WorldStore> world = devserver::WorldStore::Open(dataFolder, &whyNot);
    if (!world) {
      std::fprintf(stderr, "devserver: cannot keep the world: %s\n", whyNot.c_str());
      return 1;
    }
    std::printf("devserver: world %s %s\n", world->fresh() ? "made in" : "loaded from", dataFolder.c_str());
    server.world().Attach(std::move(world));
  }
  std::unique_ptr<roomserver::RoomServer> rooms = StartRoomServer(roomPort, entryPort, patchContent, server);
  if (roomPort >= 0 && !rooms) return 1;
  devserver::GameRoutesOptions options = devserver::ReadGameRoutesOptions(patchContent);
  options.gmAccounts = gmAccounts;
  options.signIn = devserver::SignInVerifier(std::move(signInKey));
  options.featureSwitches.insert(extraSwitches.begin(), extraSwitches.end());
  if (rooms) options.rooms = RoomEndpointOf(*rooms);
  // The pages the game's web views show, on the game's own web host as a
  // deployment's web host serves them beside its routes: the login
  // bulletin's announcement the first lobby of the day shows, the players'
  // forum of the settings screen, and the Korea edition's privacy policy and
  // terms of its first login.
  options.bulletinURL = "/Bulletin.html";
  server.Page(options.bulletinURL,
              "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>News</title></head>"
              "<body><h1>Dev server news</h1><p>Every mode of the sample content is open on this server.</p></body></html>");
  server.Page("/Forum.html",
              "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>Forum</title></head>"
              "<body><h1>Players' forum</h1><p>No threads yet on this server.</p></body></html>");
  server.Page("/mobile/common/support/privacy_sa.asp",
              "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>Privacy policy</title></head>"
              "<body><h1>Privacy policy</h1><p>This server keeps your account id, your device id and the records "
              "of your play while your account exists.</p></body></html>");
  server.Page("/mobile/common/support/terms_sa.asp",
              "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>Terms of service</title></head>"
              "<body><h1>Terms of service</h1><p>Items bought in the game cannot be exchanged for money.</p></body></html>");
  devserver::RegisterGameRoutes(server, std::move(options));
  if (!server.world().error().empty()) {
    std::fprintf(stderr, "devserver: cannot load the world of %s: %s\n", dataFolder.c_str(),
                 server.world().error().c_str());
    return 1;
  }

  // The patch routes answer after the game routes, so they replace the plain
  // patch list those give.
  std::unique_ptr<devserver::PatchHost> patches;
  std::filesystem::path patchFolder;
  if (!patchContent.empty()) {
    const std::string from = TrimmedFile(patchContent / "Version.txt");
    const std::optional<std::string> to = NextVersion(from);
    char folderTemplate[] = "/tmp/devserver-patch-XXXXXX";
    if (!to || !mkdtemp(folderTemplate)) {
      std::fprintf(stderr, "devserver: cannot prepare a patch of %s (version '%s')\n", patchContent.c_str(), from.c_str());
      return 1;
    }
    patchFolder = folderTemplate;
    patches = std::make_unique<devserver::PatchHost>(patchFolder);
    patches->SetFaults(faults);
    std::vector<devserver::PatchRelease> releases;
    std::string whyNot;
    if (patches->Start(0) < 0 ||
        !devserver::BuildContentPatch(patchContent, patchFolder, from, *to, patches->address(), releases, &whyNot)) {
      std::fprintf(stderr, "devserver: cannot host the patch: %s\n", whyNot.c_str());
      return 1;
    }
    devserver::RegisterPatchRoutes(server, std::move(releases));
    std::printf("devserver: patch %s -> %s on %s\n", from.c_str(), to->c_str(), patches->address().c_str());
  }
  if (faults) {
    server.SetFaults(faults);
    std::printf("devserver: faults %s\n", faults->Describe().c_str());
  }
  server.SetRecording(false);
  server.SetObserver([](const devserver::ReceivedRequest& request, const devserver::Reply& reply) {
    const bool noSession = reply.body.rfind(devserver::SessionTable::kErrorID, 0) == 0;
    // An answer object says whether it carries the server time; an error
    // text carries none.
    const char* time = reply.body.rfind('{', 0) != 0 ? "" : reply.body.rfind("{\"Utc\":", 0) == 0 ? ", Utc" : ", no Utc";
    std::printf("devserver: %s (%zu bytes) -> %d, %zu bytes%s%s%s\n", request.route.c_str(), request.body.size(),
                reply.status, reply.body.size(), time, reply.fault.empty() ? "" : (" (fault: " + reply.fault + ")").c_str(),
                noSession ? " (SessionError: no live session of its account)" : "");
    std::fflush(stdout);
  });
  if (server.Start(port) < 0) {
    std::fprintf(stderr, "devserver: cannot listen on 127.0.0.1:%d\n", port);
    return 1;
  }
  std::printf("listening on %s\n", server.address().c_str());
  std::fflush(stdout);

  for (;;) {
    int received = 0;
    sigwait(&signals, &received);
    if (received != SIGUSR1 && received != SIGUSR2) break;
    if (!faults) continue;
    const bool on = received == SIGUSR1;
    server.SetFaults(on ? faults : nullptr);
    if (patches) patches->SetFaults(on ? faults : nullptr);
    std::printf("devserver: faults %s\n", on ? "on" : "off");
    std::fflush(stdout);
  }
  server.Stop();
  if (rooms) rooms->Stop();
  if (patches) {
    patches->Stop();
    std::error_code ec;
    std::filesystem::remove_all(patchFolder, ec);
  }
  std::printf("devserver: stopped\n");
  return 0;
}
