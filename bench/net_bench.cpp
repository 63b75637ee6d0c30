// Messages per second of 200-byte JSON frames over loopback: through
// Connection (gathered async sends on the socket threads, the frame reader,
// JSON parsing, the locked queue and Poll on this thread), beside a bare Asio
// loop that writes the same frames with blocking gathered writes and reads
// them on a second thread, in the same run: once with the system's socket
// defaults, once with the buffer sizes and options NetBase uses.

#include "net/Connection.h"
#include "net/FrameCodec.h"
#include "net/NetServer.h"

#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/write.hpp>
#include <benchmark/benchmark.h>
#include <boost/json.hpp>

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>

namespace {

constexpr int kMessages = 20000;

// A room-sized message whose JSON text is exactly 200 bytes.
std::string MessageText() {
  boost::json::object message{{"fun", "SyncCharacter"}, {"RoleID", 1001}, {"X", 12.5}, {"Z", -3.25}, {"pad", ""}};
  const std::size_t bare = boost::json::serialize(message).size();
  message["pad"] = std::string(200 - bare, 'p');
  return boost::json::serialize(message);
}

void BareAsioLoop(benchmark::State& state) {
  asio::io_context io;
  asio::ip::tcp::acceptor acceptor(io, asio::ip::tcp::endpoint(asio::ip::address_v4::loopback(), 0));
  asio::ip::tcp::socket writer(io);
  writer.connect(acceptor.local_endpoint());
  asio::ip::tcp::socket reader = acceptor.accept();
  if (state.range(0) == 1) {
    // The options NetBase sets on its sockets.
    for (auto* s : {&writer, &reader}) {
      s->set_option(asio::socket_base::receive_buffer_size(static_cast<int>(NetBase::kBufferSize)));
      s->set_option(asio::socket_base::send_buffer_size(static_cast<int>(NetBase::kBufferSize)));
      s->set_option(asio::ip::tcp::no_delay(true));
    }
  }
  const std::string body = MessageText();
  const FrameCodec::Header header = FrameCodec::EncodeHeader(body.size());
  const std::array<asio::const_buffer, 2> frame{asio::buffer(header), asio::buffer(body)};
  const std::size_t total = static_cast<std::size_t>(kMessages) * (header.size() + body.size());

  for (auto _ : state) {
    std::thread readThread([&] {
      std::array<std::uint8_t, NetBase::kBufferSize> chunk{};
      std::size_t received = 0;
      while (received < total) received += reader.read_some(asio::buffer(chunk));
    });
    for (int i = 0; i < kMessages; ++i) asio::write(writer, frame);
    readThread.join();
  }
  state.SetItemsProcessed(state.iterations() * kMessages);
}
// 0: the system's default socket options; 1: those of NetBase.
BENCHMARK(BareAsioLoop)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

class CountingContext : public IConnectionContext {
 public:
  void OnDataReceive(IConnection*, const boost::json::object&) override { ++count; }
  void OnConnectionClosed(IConnection*) override {}
  void OnConnectionError(IConnection*, const std::string&) override {}
  int count = 0;
};

void ThroughConnection(benchmark::State& state) {
  auto listener = NetServer::Create();
  auto accepted = NetServer::Create();
  listener->ConnectionRequested.Add([&](const NetSockConnectionRequestEventArgs& e) { accepted->Accept(e.Client); });
  listener->Listen(0);
  Connection client(
      asio::ip::tcp::endpoint(asio::ip::address_v4::loopback(), static_cast<unsigned short>(listener->LocalPort())),
      nullptr);
  while (!client.IsConnected() || accepted->State() != SocketState::Connected) std::this_thread::yield();
  Connection server(accepted);
  CountingContext context;
  server.SetContext(&context);
  const boost::json::object message = boost::json::parse(MessageText()).as_object();

  for (auto _ : state) {
    context.count = 0;
    for (int i = 0; i < kMessages; ++i) client.Send(message);
    while (context.count < kMessages) {
      const int before = context.count;
      server.Poll();
      // An idle poll gives the socket threads the core, as a frame loop would.
      if (context.count == before) std::this_thread::yield();
    }
  }
  state.SetItemsProcessed(state.iterations() * kMessages);
  client.Close();
  server.Close();
  listener->Close("");
}
BENCHMARK(ThroughConnection)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
