#pragma once

#include "engine/runtime/Runtime.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern "C" char** environ;

namespace patch_testing {

// Starts a program directly (no shell) with its output going to `out`; the
// process id, or -1 when it cannot start.
inline pid_t SpawnProgram(std::vector<std::string> args, const std::string& out = "/dev/null") {
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int started = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  return started == 0 ? pid : -1;
}

// Runs a program to its end; its exit status, -1 when it cannot start.
inline int RunProgram(std::vector<std::string> args, const std::string& out = "/dev/null") {
  const pid_t pid = SpawnProgram(std::move(args), out);
  if (pid < 0) return -1;
  int status = 0;
  if (::waitpid(pid, &status, 0) < 0) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

inline std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The files below a folder, as sorted relative paths; none for a folder that
// is not there.
inline std::vector<std::string> FilesUnder(const std::filesystem::path& root) {
  std::vector<std::string> out;
  std::error_code ec;
  for (const auto& e : std::filesystem::recursive_directory_iterator(root, ec))
    if (!e.is_directory()) out.push_back(e.path().lexically_relative(root).generic_string());
  std::sort(out.begin(), out.end());
  return out;
}

inline void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

// Bytes that do not compress, so transfers have a real length.
inline std::string RandomBytes(std::size_t size, unsigned seed = 7) {
  std::mt19937 gen(seed);
  std::string out(size, '\0');
  for (char& c : out) c = static_cast<char>(gen() & 0xff);
  return out;
}

// Waits on other threads only; never touches a clock the code under test reads.
inline bool WaitFor(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(20)) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

// Steps frames of `dt` (engine time) until `done`, pausing a millisecond of
// real time between frames so worker threads get on; bounded in real time.
inline bool PumpUntil(engine::Runtime& rt, const std::function<bool()>& done, float dt = 1.0f / 30.0f,
                      std::chrono::milliseconds limit = std::chrono::seconds(30)) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    rt.Step(dt);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

// A listening socket on a free loopback port; the port goes to `outPort`.
inline int ListenOnLoopback(int& outPort) {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  addr.sin_port = 0;
  ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  ::listen(fd, 16);
  socklen_t len = sizeof addr;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  outPort = ntohs(addr.sin_port);
  return fd;
}

// A patch host on a loopback port serving the files of a folder, one request
// per connection, with scripted misbehaviour. Requests are recorded.
class TestPatchHost {
 public:
  struct Request {
    std::string method;
    std::string path;
    std::string range;  // the Range header, "" when none
  };

  // Misbehaviour, read by the serving threads.
  std::atomic<bool> omitLength{false};   // HEAD replies without Content-Length
  std::atomic<bool> ignoreRange{false};  // GET answers 200 with the whole file
  std::atomic<int> getStatus{0};         // GET answers this status, no body
  std::atomic<std::int64_t> cutAfter{-1};  // GET closes after this many body bytes
  std::atomic<int> cutCount{0};            // how many GETs are cut (then whole again)
  std::atomic<int> headStatus{0};        // HEAD answers this status
  std::atomic<std::int64_t> headLength{-1};  // HEAD claims this length

  explicit TestPatchHost(std::filesystem::path root) : root_(std::move(root)) {
    listen_ = ListenOnLoopback(port_);
    acceptor_ = std::thread([this] { AcceptLoop(); });
  }

  ~TestPatchHost() {
    stop_ = true;
    acceptor_.join();
    ::close(listen_);
    std::lock_guard lock(mutex_);
    for (std::thread& t : connections_) t.join();
  }

  int port() const { return port_; }
  // The folder URL, ending in '/'.
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

  std::vector<Request> Requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
  }
  std::vector<std::string> Ranges() const {
    std::vector<std::string> out;
    for (const Request& r : Requests())
      if (r.method == "GET") out.push_back(r.range);
    return out;
  }
  int Count(const std::string& method) const {
    int n = 0;
    for (const Request& r : Requests()) n += r.method == method;
    return n;
  }

 private:
  void AcceptLoop() {
    while (!stop_) {
      pollfd p{listen_, POLLIN, 0};
      if (::poll(&p, 1, 20) <= 0) continue;
      const int fd = ::accept4(listen_, nullptr, nullptr, SOCK_CLOEXEC);
      if (fd < 0) continue;
      std::lock_guard lock(mutex_);
      connections_.emplace_back([this, fd] {
        Serve(fd);
        ::close(fd);
      });
    }
  }

  static void Send(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
      const ssize_t put = ::send(fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
      if (put <= 0) return;
      done += static_cast<std::size_t>(put);
    }
  }

  void Serve(int fd) {
    std::string head;
    char buffer[4096];
    while (head.find("\r\n\r\n") == std::string::npos) {
      pollfd p{fd, POLLIN, 0};
      if (stop_ || ::poll(&p, 1, 50) < 0) return;
      if (!(p.revents & POLLIN)) continue;
      const ssize_t got = ::recv(fd, buffer, sizeof buffer, 0);
      if (got <= 0) return;
      head.append(buffer, static_cast<std::size_t>(got));
    }
    Request request;
    std::istringstream lines(head);
    std::string line;
    std::getline(lines, line);
    std::istringstream first(line);
    first >> request.method >> request.path;
    while (std::getline(lines, line)) {
      if (line.rfind("Range:", 0) == 0 || line.rfind("range:", 0) == 0) {
        request.range = line.substr(6);
        while (!request.range.empty() && (request.range.front() == ' ')) request.range.erase(0, 1);
        while (!request.range.empty() && (request.range.back() == '\r' || request.range.back() == ' '))
          request.range.pop_back();
      }
    }
    {
      std::lock_guard lock(mutex_);
      requests_.push_back(request);
    }
    const std::string body = ReadFile(root_ / request.path.substr(1));
    const bool exists = std::filesystem::is_regular_file(root_ / request.path.substr(1));
    const auto size = static_cast<std::int64_t>(body.size());

    if (request.method == "HEAD") {
      if (headStatus || !exists) {
        Send(fd, "HTTP/1.1 " + std::to_string(headStatus ? headStatus.load() : 404) +
                     " No\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
        return;
      }
      const std::int64_t claimed = headLength >= 0 ? headLength.load() : size;
      std::string reply = "HTTP/1.1 200 OK\r\nConnection: close\r\n";
      if (!omitLength) reply += "Content-Length: " + std::to_string(claimed) + "\r\n";
      Send(fd, reply + "\r\n");
      return;
    }
    if (getStatus || !exists) {
      const std::string text = "failed";
      Send(fd, "HTTP/1.1 " + std::to_string(getStatus ? getStatus.load() : 404) +
                   " No\r\nContent-Length: " + std::to_string(text.size()) + "\r\nConnection: close\r\n\r\n" + text);
      return;
    }
    std::int64_t from = 0;
    if (!ignoreRange && request.range.rfind("bytes=", 0) == 0) from = std::stoll(request.range.substr(6));
    std::string reply;
    std::string part;
    if (from >= size && size > 0) {
      Send(fd, "HTTP/1.1 416 Range Not Satisfiable\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
      return;
    }
    if (ignoreRange || request.range.empty()) {
      part = body;
      reply = "HTTP/1.1 200 OK\r\n";
    } else {
      part = body.substr(static_cast<std::size_t>(from));
      reply = "HTTP/1.1 206 Partial Content\r\nContent-Range: bytes " + std::to_string(from) + "-" +
              std::to_string(size - 1) + "/" + std::to_string(size) + "\r\n";
    }
    reply += "Content-Length: " + std::to_string(part.size()) + "\r\nConnection: close\r\n\r\n";
    if (cutAfter >= 0 && cutCount > 0) {
      --cutCount;
      part = part.substr(0, static_cast<std::size_t>(std::min<std::int64_t>(cutAfter, static_cast<std::int64_t>(part.size()))));
    }
    Send(fd, reply + part);
  }

  std::filesystem::path root_;
  int listen_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::thread acceptor_;
  mutable std::mutex mutex_;
  std::vector<std::thread> connections_;
  std::vector<Request> requests_;
};

// A TCP relay in front of a server that cuts the first `cuts` GET replies
// after `after` bytes, like a connection lost halfway.
class CuttingProxy {
 public:
  CuttingProxy(int targetPort, std::int64_t after, int cuts) : target_(targetPort), after_(after), cuts_(cuts) {
    listen_ = ListenOnLoopback(port_);
    acceptor_ = std::thread([this] { AcceptLoop(); });
  }
  ~CuttingProxy() {
    stop_ = true;
    acceptor_.join();
    ::close(listen_);
    std::lock_guard lock(mutex_);
    for (std::thread& t : relays_) t.join();
  }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }
  int cutsMade() const { return cutsMade_; }

 private:
  void AcceptLoop() {
    while (!stop_) {
      pollfd p{listen_, POLLIN, 0};
      if (::poll(&p, 1, 20) <= 0) continue;
      const int client = ::accept4(listen_, nullptr, nullptr, SOCK_CLOEXEC);
      if (client < 0) continue;
      std::lock_guard lock(mutex_);
      relays_.emplace_back([this, client] {
        Relay(client);
        ::close(client);
      });
    }
  }

  void Relay(int client) {
    const int server = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(static_cast<std::uint16_t>(target_));
    if (::connect(server, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
      ::close(server);
      return;
    }
    bool isGet = false;
    bool cutThis = false;
    bool sawRequest = false;
    std::int64_t relayed = 0;
    char buffer[16384];
    while (!stop_) {
      pollfd p[2] = {{client, POLLIN, 0}, {server, POLLIN, 0}};
      if (::poll(p, 2, 50) <= 0) continue;
      if (p[0].revents & (POLLIN | POLLHUP | POLLERR)) {
        const ssize_t got = ::recv(client, buffer, sizeof buffer, 0);
        if (got <= 0) break;
        if (!sawRequest) {
          sawRequest = true;
          isGet = got >= 4 && std::string(buffer, 4) == "GET ";
          if (isGet && cuts_.fetch_sub(1) > 0) cutThis = true;
        }
        ::send(server, buffer, static_cast<std::size_t>(got), MSG_NOSIGNAL);
      }
      if (p[1].revents & (POLLIN | POLLHUP | POLLERR)) {
        ssize_t got = ::recv(server, buffer, sizeof buffer, 0);
        if (got <= 0) break;
        if (cutThis && relayed + got > after_) got = static_cast<ssize_t>(after_ - relayed);
        if (got > 0) ::send(client, buffer, static_cast<std::size_t>(got), MSG_NOSIGNAL);
        relayed += got;
        if (cutThis && relayed >= after_) {
          ++cutsMade_;
          break;
        }
      }
    }
    ::close(server);
  }

  int target_;
  std::int64_t after_;
  std::atomic<int> cuts_;
  std::atomic<int> cutsMade_{0};
  int listen_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::thread acceptor_;
  std::mutex mutex_;
  std::vector<std::thread> relays_;
};

}  // namespace patch_testing
