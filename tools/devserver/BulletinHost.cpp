/*
 * Serves one fixed page over TLS, with a thread that accepts and a further thread for each
 * visitor. Start makes the certificate and the socket, then launches Serve, which hands each
 * accepted connection to Answer. Answer takes the handshake, the request and the reply in turn on
 * a non-blocking socket and leaves the waiting to AwaitStep, which watches the deadline and the
 * stop flag. Stop joins Serve, and Serve joins its visitors before it returns, so the page and the
 * TLS context outlast the threads that use them.
 */
#include "BulletinHost.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/evp.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <string_view>

namespace devserver {

// Defined here so that the header needs no OpenSSL include.
struct BulletinHost::Tls {
  SSL_CTX* context = nullptr;
  ~Tls() {
    if (context) SSL_CTX_free(context);
  }
};

namespace {

// A key and a self-signed certificate for 127.0.0.1, valid for a year.
SSL_CTX* NewContext() {
  EVP_PKEY* key = EVP_EC_gen("P-256");
  X509* certificate = X509_new();
  SSL_CTX* context = SSL_CTX_new(TLS_server_method());
  bool made = key && certificate && context;
  if (made) {
    ASN1_INTEGER_set(X509_get_serialNumber(certificate), 1);
    // Starts an hour in the past, so a client whose clock runs slightly behind does not find the
    // certificate not yet valid.
    X509_gmtime_adj(X509_getm_notBefore(certificate), -3600);
    X509_gmtime_adj(X509_getm_notAfter(certificate), 365L * 24 * 3600);
    X509_set_pubkey(certificate, key);
    X509_NAME* name = X509_get_subject_name(certificate);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
    // Issuer and subject are the same name, which together with signing by its own key makes it
    // self-signed.
    X509_set_issuer_name(certificate, name);
    made = X509_sign(certificate, key, EVP_sha256()) > 0 && SSL_CTX_use_certificate(context, certificate) == 1 &&
           SSL_CTX_use_PrivateKey(context, key) == 1;
  }
  // The context holds its own references to the certificate and the key, so these are released on
  // success as well as on failure.
  if (certificate) X509_free(certificate);
  if (key) EVP_PKEY_free(key);
  if (!made && context) {
    SSL_CTX_free(context);
    context = nullptr;
  }
  return context;
}

}  // namespace

BulletinHost::BulletinHost(std::string inPage) : page_(std::move(inPage)) {}

BulletinHost::~BulletinHost() { Stop(); }

int BulletinHost::Start(int inPort) {
  // A second Start while running returns the current port and ignores inPort.
  if (port_ > 0) return port_;
  tls_ = std::make_unique<Tls>();
  tls_->context = NewContext();
  if (!tls_->context) return -1;
  listener_ = socket(AF_INET, SOCK_STREAM, 0);
  if (listener_ < 0) return -1;
  int yes = 1;
  setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(static_cast<std::uint16_t>(inPort));
  socklen_t size = sizeof address;
  // getsockname writes the bound port back into address, which is how a request for port 0 learns
  // its real number.
  if (bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(listener_, SOMAXCONN) != 0 ||
      getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
    close(listener_);
    listener_ = -1;
    return -1;
  }
  port_ = ntohs(address.sin_port);
  // Cleared before the thread starts; left set by an earlier Stop, it would end Serve at once.
  stopping_ = false;
  thread_ = std::thread([this] { Serve(); });
  return port_;
}

void BulletinHost::Stop() {
  // Makes Stop repeatable, as the destructor calls it again after an explicit Stop.
  if (listener_ < 0) return;
  stopping_ = true;
  // Joined before the close, because Serve polls the listener until it ends and a closed
  // descriptor's number can be reused.
  if (thread_.joinable()) thread_.join();
  close(listener_);
  listener_ = -1;
  port_ = -1;
}

std::string BulletinHost::url() const { return "https://127.0.0.1:" + std::to_string(port_) + "/Bulletin.html"; }

void BulletinHost::Serve() {
  // A list, because each thread keeps a reference to its Visitor and list elements do not move.
  std::list<Visitor> visitors;
  const auto reap = [&](bool inAll) {
    for (auto it = visitors.begin(); it != visitors.end();) {
      if (!inAll && !it->done) {
        ++it;
        continue;
      }
      // Joined before the erase: destroying a thread that is still joinable terminates the
      // program.
      it->thread.join();
      it = visitors.erase(it);
    }
  };
  while (!stopping_) {
    reap(false);
    pollfd waiting{listener_, POLLIN, 0};
    // Woken often enough for Stop to be prompt.
    if (poll(&waiting, 1, 100) <= 0) continue;
    // Non-blocking, so a stalled SSL call returns to Answer and the deadline can be applied.
    const int client = accept4(listener_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (client < 0) continue;
    std::optional<PeerSlots::Slot> slot = peers_.Take(client);
    // The count includes finished visitors not yet reaped. A refused connection is closed before a
    // thread or a handshake is spent on it.
    if (!slot || visitors.size() >= static_cast<std::size_t>(kMaxVisitors)) {
      slot.reset();
      close(client);
      continue;
    }
    Visitor& visitor = visitors.emplace_back();
    visitor.slot.emplace(std::move(*slot));
    visitor.thread = std::thread([this, client, &visitor] {
      Answer(client);
      close(client);
      // Set last, since reap may then join the thread and erase the visitor.
      visitor.done = true;
    });
  }
  reap(true);
}

namespace {

// Waits for the socket to take the step an SSL call asked for; false when
// the call failed outright, the visit's time is up or the host stops.
bool AwaitStep(SSL* inSession, int inResult, int inSocket, std::chrono::steady_clock::time_point inDeadline,
               const std::atomic<bool>& inStopping) {
  const int error = SSL_get_error(inSession, inResult);
  if (error != SSL_ERROR_WANT_READ && error != SSL_ERROR_WANT_WRITE) return false;
  // The direction comes from the SSL error and not from the call made, as TLS may need to write
  // during a read.
  pollfd waiting{inSocket, static_cast<short>(error == SSL_ERROR_WANT_READ ? POLLIN : POLLOUT), 0};
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(inDeadline - std::chrono::steady_clock::now());
    if (left.count() <= 0 || inStopping) return false;
    // Waits in slices of at most 100 ms to notice a stop: with 250 ms left, about 100, 100 and 50.
    const int ready = poll(&waiting, 1, static_cast<int>(std::min<std::int64_t>(left.count(), 100)));
    if (ready > 0) return true;
    if (ready < 0 && errno != EINTR) return false;
  }
}

}  // namespace

void BulletinHost::Answer(int inSocket) {
  // One deadline for the whole visit, so time lost in the handshake is not given back later.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(kVisitSeconds);
  SSL* session = SSL_new(tls_->context);
  if (!session) return;
  SSL_set_fd(session, inSocket);
  int result = 0;
  while ((result = SSL_accept(session)) != 1)
    if (!AwaitStep(session, result, inSocket, deadline, stopping_)) {
      SSL_free(session);
      return;
    }
  std::string request;
  char buffer[2048];
  // Ends at the blank line after the headers, or once 16384 bytes have come without one.
  while (request.find("\r\n\r\n") == std::string::npos && request.size() < 16384) {
    const int got = SSL_read(session, buffer, sizeof buffer);
    if (got > 0) {
      request.append(buffer, static_cast<std::size_t>(got));
      continue;
    }
    if (!AwaitStep(session, got, inSocket, deadline, stopping_)) break;
  }
  const bool get = request.rfind("GET ", 0) == 0;
  const std::string body = get ? page_ : std::string("only GET is served\n");
  const std::string answer = std::string(get ? "HTTP/1.1 200 OK\r\n" : "HTTP/1.1 405 Method Not Allowed\r\n") +
                             "Content-Type: text/html; charset=utf-8\r\nContent-Length: " +
                             std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
  std::size_t sent = 0;
  while (sent < answer.size()) {
    // After a wait the call is repeated with the same pointer and length, as SSL_write requires,
    // because sent has not moved.
    const int wrote = SSL_write(session, answer.data() + sent, static_cast<int>(answer.size() - sent));
    if (wrote > 0) {
      sent += static_cast<std::size_t>(wrote);
      continue;
    }
    if (!AwaitStep(session, wrote, inSocket, deadline, stopping_)) break;
  }
  // The closing notice goes out only after a complete answer; SSL_shutdown must not follow a fatal
  // error.
  if (sent == answer.size()) SSL_shutdown(session);
  SSL_free(session);
}

}  // namespace devserver
