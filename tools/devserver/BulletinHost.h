#pragma once

#include "PeerSlots.h"

#include <atomic>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <thread>

namespace devserver {

// The login bulletin's web page, served over https on a loopback port with
// a certificate of its own made at start (no client trusts it; the game's
// web view only shows the page). Every GET is answered with the page.
// Visitors are served side by side, up to kMaxVisitors at once and
// PeerSlots::kPerPeer from one address (one past either is turned away),
// and each visit, handshake and all, ends within kVisitSeconds: a visitor
// that stalls its handshake holds only itself, and one machine's stalled
// visitors leave the page to the others.
class BulletinHost {
 public:
  static constexpr int kMaxVisitors = 256;
  static constexpr int kVisitSeconds = 3;

  explicit BulletinHost(std::string inPage);
  ~BulletinHost();
  BulletinHost(const BulletinHost&) = delete;
  BulletinHost& operator=(const BulletinHost&) = delete;

  // Binds 127.0.0.1 (port 0: any free port); the port, or -1 when the
  // certificate or the socket cannot be made.
  int Start(int inPort = 0);
  void Stop();
  int port() const { return port_; }
  // "https://127.0.0.1:PORT/Bulletin.html".
  std::string url() const;

 private:
  struct Tls;
  struct Visitor {
    std::thread thread;
    std::atomic<bool> done{false};
    std::optional<PeerSlots::Slot> slot;
  };
  void Serve();
  void Answer(int inSocket);

  std::string page_;
  std::unique_ptr<Tls> tls_;
  PeerSlots peers_;
  int listener_ = -1;
  int port_ = -1;
  std::atomic<bool> stopping_{false};
  std::thread thread_;
};

}  // namespace devserver
