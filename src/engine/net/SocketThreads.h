#pragma once

// Asio decides how it allocates handlers from a macro of the standard
// library's configuration; a translation unit that includes Asio before any
// standard header decides differently, and the two halves no longer match.
// Every header here that includes Asio includes a standard header first.
#include <cstddef>

#include <asio/io_context.hpp>

namespace engine {

// The platform's socket threads: one process-wide I/O context run by a small
// fixed pool, on which every asynchronous socket completion runs. Started on
// first use; stopped and joined at process exit, dropping whatever is still
// pending. Endpoints that need their completions serialised use a strand.
class SocketThreads {
 public:
  static asio::io_context& Context();
  static constexpr int kThreadCount = 2;
};

}  // namespace engine
