// The local game server for the main job: `devserver [--port N]` serves the
// game routes on 127.0.0.1 until it is interrupted or terminated. Port 0 picks
// a free one; the line "listening on 127.0.0.1:PORT" says which. With
// `--patch-content DIR` it also hosts one patch of that content folder, from
// its version to the next, and answers the patch list with it. With
// `--faults SPEC` the routes and the patch host misbehave on purpose, as
// SPEC says (Faults.h); the same SPEC repeats the same faults. SIGUSR2
// turns the faults off and SIGUSR1 on again, so a test can run clean and
// faulty games against one server and its accounts.

#include "DevServer.h"
#include "Faults.h"
#include "GameRoutes.h"
#include "PatchRoutes.h"

#include <charconv>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace {

constexpr const char* kUsage =
    "usage: devserver [--port N] [--patch-content DIR] [--faults SPEC]\n"
    "  --port N             default 8088; 0 picks a free port\n"
    "  --patch-content DIR  host a patch of DIR from its Version.txt to the next version\n"
    "  --faults SPEC        misbehave on purpose: KIND[=RATE][@ROUTE[+ROUTE...]],... with KIND\n"
    "                       close, late, cut, badjson, http500, error, patch-cut, patch-stall,\n"
    "                       patch-length; and seed=N, delay=SECONDS, stall=SECONDS\n";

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

// The stage ids of the content's stage table (its first column), so the
// stage routes know which stages exist; none without content.
static std::set<std::string, std::less<>> StageIDs(const std::filesystem::path& inContent) {
  std::set<std::string, std::less<>> ids;
  if (inContent.empty()) return ids;
  std::ifstream table(inContent / "StaticData" / "SCENE.txt");
  std::string line;
  bool header = true;
  while (std::getline(table, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (header) {
      header = false;
      continue;
    }
    const std::string id = line.substr(0, line.find(','));
    if (!id.empty()) ids.insert(id);
  }
  return ids;
}

int main(int argc, char** argv) {
  int port = 8088;
  std::filesystem::path patchContent;
  std::shared_ptr<devserver::Faults> faults;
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
    if (arg == "--patch-content" && i + 1 < argc) {
      patchContent = argv[++i];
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

  devserver::DevServer server;
  devserver::RegisterGameRoutes(server, StageIDs(patchContent), devserver::ReadFirstClearRewards(patchContent),
                                devserver::ReadStoreContent(patchContent), devserver::ReadSocialContent(patchContent));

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
    std::printf("devserver: %s (%zu bytes) -> %d, %zu bytes%s\n", request.route.c_str(), request.body.size(),
                reply.status, reply.body.size(), reply.fault.empty() ? "" : (" (fault: " + reply.fault + ")").c_str());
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
  if (patches) {
    patches->Stop();
    std::error_code ec;
    std::filesystem::remove_all(patchFolder, ec);
  }
  std::printf("devserver: stopped\n");
  return 0;
}
