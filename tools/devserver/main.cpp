// The local game server for the main job: `devserver [--port N]` serves the
// game routes on 127.0.0.1 until it is interrupted or terminated. Port 0 picks
// a free one; the line "listening on 127.0.0.1:PORT" says which.

#include "DevServer.h"
#include "GameRoutes.h"

#include <charconv>
#include <csignal>
#include <cstdio>
#include <string>
#include <string_view>

namespace {

constexpr const char* kUsage = "usage: devserver [--port N]   (default 8088; 0 picks a free port)\n";

bool ParsePort(std::string_view text, int& out) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size() && out >= 0 && out <= 65535;
}

}  // namespace

int main(int argc, char** argv) {
  int port = 8088;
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
    std::fprintf(stderr, "devserver: bad argument '%s'\n%s", argv[i], kUsage);
    return 2;
  }

  // Signals are taken by sigwait below, not by whichever thread they hit.
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);

  devserver::DevServer server;
  devserver::RegisterGameRoutes(server);
  server.SetRecording(false);
  server.SetObserver([](const devserver::ReceivedRequest& request, const devserver::Reply& reply) {
    std::printf("devserver: %s (%zu bytes) -> %d, %zu bytes\n", request.route.c_str(), request.body.size(),
                reply.status, reply.body.size());
    std::fflush(stdout);
  });
  if (server.Start(port) < 0) {
    std::fprintf(stderr, "devserver: cannot listen on 127.0.0.1:%d\n", port);
    return 1;
  }
  std::printf("listening on %s\n", server.address().c_str());
  std::fflush(stdout);

  int received = 0;
  sigwait(&signals, &received);
  server.Stop();
  std::printf("devserver: stopped\n");
  return 0;
}
