#include "DevServer.h"
#include "RoomRoutes.h"

#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/write.hpp>
#include <boost/json.hpp>
#include <gtest/gtest.h>
#include <poll.h>

#include <array>
#include <chrono>
#include <string>

namespace {

// One POST of {"data", "route"} with Connection: close; the reply's body, or
// "" when nothing comes within a few seconds.
std::string Post(int inPort, const std::string& inRoute, const boost::json::object& inData) {
  asio::io_context io;
  asio::ip::tcp::socket socket(io);
  socket.connect({asio::ip::address_v4::loopback(), static_cast<unsigned short>(inPort)});
  const std::string body = boost::json::serialize(boost::json::object{{"data", inData}, {"route", inRoute}});
  const std::string request = std::string("POST ") + devserver::DevServer::kDefaultPath +
                              " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\nConnection: close\r\n"
                              "Content-Length: " +
                              std::to_string(body.size()) + "\r\n\r\n" + body;
  asio::write(socket, asio::buffer(request));
  std::string reply;
  std::array<char, 4096> chunk{};
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (std::chrono::steady_clock::now() < end) {
    pollfd entry{socket.native_handle(), POLLIN, 0};
    if (::poll(&entry, 1, 100) <= 0) continue;
    std::error_code ec;
    const std::size_t n = socket.read_some(asio::buffer(chunk), ec);
    if (ec || n == 0) break;
    reply.append(chunk.data(), n);
  }
  const std::size_t split = reply.find("\r\n\r\n");
  return split == std::string::npos ? std::string() : reply.substr(split + 4);
}

TEST(RoomRoutes, MatchmakingNamesTheRoomServerAndOnlyRoomsItHolds) {
  devserver::DevServer server;
  devserver::RegisterRoomRoutes(server, {6621, [](std::string_view id) { return id == "5"; }});
  ASSERT_GT(server.Start(0), 0);

  EXPECT_EQ(boost::json::parse(Post(server.port(), "MatchRoomHandler.GetServerIP", {{"Region", 1}})),
            boost::json::parse(R"({"ID":"","IP":"127.0.0.1","Port":6621,"Domain":""})"));
  EXPECT_EQ(boost::json::parse(Post(server.port(), "MatchRoomHandler.GetRoomServerIP", {{"RoomID", "5"}})),
            boost::json::parse(R"({"ID":"5","IP":"127.0.0.1","Port":6621,"Domain":""})"));
  for (const boost::json::object& asked :
       {boost::json::object{{"RoomID", "6"}}, boost::json::object{{"RoomID", ""}}, boost::json::object{}}) {
    const std::string reply = Post(server.port(), "MatchRoomHandler.GetRoomServerIP", asked);
    EXPECT_EQ(reply.rfind("RoomNotFoundError_", 0), 0u) << boost::json::serialize(asked) << " -> " << reply;
  }
}

}  // namespace
