#include "BulletinHost.h"
#include "Tricklers.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/ssl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

namespace {

// What a TLS client that trusts anything reads back for one request; empty
// when the handshake fails.
std::string Fetch(int inPort, const std::string& inRequest) {
  SSL_CTX* context = SSL_CTX_new(TLS_client_method());
  const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(static_cast<std::uint16_t>(inPort));
  std::string answer;
  if (connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
    SSL* session = SSL_new(context);
    SSL_set_fd(session, socket);
    if (SSL_connect(session) == 1) {
      SSL_write(session, inRequest.data(), static_cast<int>(inRequest.size()));
      char buffer[1024];
      for (int got; (got = SSL_read(session, buffer, sizeof buffer)) > 0;) answer.append(buffer, static_cast<std::size_t>(got));
    }
    SSL_free(session);
  }
  close(socket);
  SSL_CTX_free(context);
  return answer;
}

TEST(BulletinHost, ServesItsPageOverTlsAtTheAddressItGives) {
  devserver::BulletinHost host("<html><body>News</body></html>");
  const int port = host.Start();
  ASSERT_GT(port, 0);
  EXPECT_EQ(host.url(), "https://127.0.0.1:" + std::to_string(port) + "/Bulletin.html");
  const std::string page = Fetch(port, "GET /Bulletin.html HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
  EXPECT_EQ(page.rfind("HTTP/1.1 200 OK\r\n", 0), 0u) << page;
  EXPECT_NE(page.find("\r\n\r\n<html><body>News</body></html>"), std::string::npos);
  EXPECT_EQ(Fetch(port, "POST / HTTP/1.1\r\n\r\n").rfind("HTTP/1.1 405", 0), 0u) << "a page, not an endpoint";
  host.Stop();
  EXPECT_EQ(host.port(), -1);
}

// A visitor that stalls its handshake, one byte at a time, holds only
// itself: sixteen of them leave the page to the next visitor at once, and so
// do three hundred from another address, more than the page has places.
TEST(BulletinHost, VisitorsWhoStallTheirHandshakeLeaveThePageToOthers) {
  devserver::BulletinHost host("<html><body>News</body></html>");
  const int port = host.Start();
  ASSERT_GT(port, 0);
  const struct {
    int count;
    const char* from;
  } floods[] = {{16, "127.0.0.1"}, {300, "127.0.0.2"}};
  for (const auto& flood : floods) {
    SCOPED_TRACE(std::to_string(flood.count) + " from " + flood.from);
    // The opening of a TLS record of a client hello, and more of it than is ever sent.
    devserver::testing::Tricklers stalled(port, flood.count,
                                          std::string("\x16\x03\x01\x02\x00\x01\x00\x01\xfc\x03\x03", 11) +
                                              std::string(200, '\x01'),
                                          flood.from);
    ASSERT_EQ(stalled.connected(), static_cast<std::size_t>(flood.count));
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const auto asked = std::chrono::steady_clock::now();
    const std::string page = Fetch(port, "GET /Bulletin.html HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
    EXPECT_EQ(page.rfind("HTTP/1.1 200 OK\r\n", 0), 0u) << page;
    EXPECT_LT(std::chrono::steady_clock::now() - asked, std::chrono::seconds(2));
  }
}

}  // namespace
