#pragma once

#include "hosts/PeerSlots.h"

#include <httplib.h>
#include <sys/socket.h>

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace devserver {

// The connections of one of the dev server's hosts, each on a thread of its
// own for as long as it stays open, up to kMaxConnections at once (past
// that a new connection waits for one to close).
//
// The library's own pool has a thread per core: a client that keeps its
// connection open between requests, as the game does, or sends its request
// a byte at a time holds one of those threads until it lets go, and a dozen
// such clients stopped every other one. A thread per connection lets a
// slow sender hold only its own, until the host's request deadline
// (HttpHost) cuts it off. The cap bounds what a flood of connections can
// take; the cap on one address's connections keeps one flood from taking
// it all.
class ConnectionThreads : public httplib::TaskQueue {
 public:
  static constexpr std::size_t kMaxConnections = 256;

  ConnectionThreads() = default;
  ~ConnectionThreads() override { shutdown(); }

  void enqueue(std::function<void()> inConnection) override {
    {
      std::lock_guard lock(mutex_);
      jobs_.push_back(std::move(inConnection));
      if (idle_ < jobs_.size() && threads_.size() < kMaxConnections) threads_.emplace_back([this] { Work(); });
    }
    changed_.notify_one();
  }

  void shutdown() override {
    std::vector<std::thread> threads;
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
      threads.swap(threads_);
    }
    changed_.notify_all();
    for (std::thread& thread : threads) thread.join();
  }

 private:
  void Work() {
    std::unique_lock lock(mutex_);
    for (;;) {
      ++idle_;
      changed_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
      --idle_;
      if (jobs_.empty()) return;
      std::function<void()> connection = std::move(jobs_.front());
      jobs_.pop_front();
      lock.unlock();
      connection();
      lock.lock();
    }
  }

  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<std::function<void()>> jobs_;
  std::vector<std::thread> threads_;
  std::size_t idle_ = 0;
  bool stopping_ = false;
};

// The library's server as the dev server's hosts run it: a thread per
// connection, room in the listening queue for a burst of clients (the
// library listens with a queue of five; the sixth client to connect at once
// waited a second for its handshake to be retried), a whole-request
// deadline and a cap on the connections of one peer address.
//
// The library's own time-out is per read: a client that sends a byte every
// second and a half never meets it, and held its connection's thread for
// as long as it liked. Here a request's line, headers and body must all
// have come within kRequestSeconds of its first byte, or the connection is
// closed and its thread freed; between requests a kept-alive connection
// waits the library's keep-alive time-out, as before. A peer address holds
// at most PeerSlots::kPerPeer connections; one past that is closed at once.
class HttpHost : public httplib::Server {
 public:
  static constexpr int kRequestSeconds = 5;

  HttpHost() {
    new_task_queue = [] { return new ConnectionThreads(); };
  }
  // After the bind.
  void WidenBacklog() { ::listen(svr_sock_, SOMAXCONN); }

 private:
  bool process_and_close_socket(socket_t inSocket) override;
  // Until the next request's first byte is there; false when the
  // connection closes, stays idle past the keep-alive time-out, or the
  // host stops.
  bool AwaitRequest(socket_t inSocket, bool inBuffered) const;

  PeerSlots peers_;
};

}  // namespace devserver
