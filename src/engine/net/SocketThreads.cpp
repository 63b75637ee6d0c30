#include "engine/net/SocketThreads.h"

#include "engine/core/Log.h"

#include <asio/executor_work_guard.hpp>

#include <exception>
#include <optional>
#include <thread>
#include <vector>

namespace engine {

namespace {

class Pool {
 public:
  Pool() : work_(asio::make_work_guard(io_)) {
    // Socket threads log until they are joined, so the log's state must be
    // constructed first (and so destroyed after the pool).
    Log::Unsubscribe(0);
    for (int i = 0; i < SocketThreads::kThreadCount; ++i) {
      threads_.emplace_back([this] { Run(); });
    }
  }
  ~Pool() {
    work_.reset();
    io_.stop();
    for (auto& t : threads_) t.join();
  }

  asio::io_context& context() { return io_; }

 private:
  void Run() {
    for (;;) {
      try {
        io_.run();
        return;
      } catch (const std::exception& ex) {
        // Completions catch their own failures; anything here is a bug, but
        // losing a socket thread to it would stall every connection.
        Log::Errorf("socket thread: uncaught {}", ex.what());
      }
    }
  }

  asio::io_context io_;
  asio::executor_work_guard<asio::io_context::executor_type> work_;
  std::vector<std::thread> threads_;
};

}  // namespace

asio::io_context& SocketThreads::Context() {
  static Pool pool;
  return pool.context();
}

}  // namespace engine
