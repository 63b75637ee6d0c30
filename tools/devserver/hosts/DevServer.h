#pragma once

#include "world/World.h"

#include <boost/json.hpp>

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace httplib {
class Server;
}

namespace devserver {

class Faults;

// One request as the server received it.
struct ReceivedRequest {
  std::string method;
  std::string path;
  // The body bytes exactly as they arrived.
  std::string body;
  // Every header, names as the client spelled them.
  std::vector<std::pair<std::string, std::string>> headers;
  // The body's "route" and "data" members; empty when the body is not an
  // object of that shape.
  std::string route;
  boost::json::object data;

  // The value of the first header of that name (any letter case); empty when
  // there is none.
  std::string Header(std::string_view inName) const;
  bool HasHeader(std::string_view inName) const;
  std::string Cookie() const { return Header("Cookie"); }
};

// What a handler answers.
struct Reply {
  int status = 200;
  std::string body;
  std::string contentType = "text/plain; charset=utf-8";
  std::vector<std::pair<std::string, std::string>> headers;
  // Accept the request and never answer it (until the server stops).
  bool hang = false;
  // The fault the request met ("close", "late", ...); empty for none.
  std::string fault;

  static Reply Json(const boost::json::object& inObject);
  // The empty object: "done, nothing to report".
  static Reply Ok() { return Json({}); }
  // The game server's error text: the id, "_", the message.
  static Reply Error(std::string_view inID, std::string_view inMessage);
  static Reply Text(std::string inText);
  static Reply Hang();
  Reply& SetCookie(std::string inValue);
};

// Whether a reply is an answer: a 200 JSON reply. Anything else is a
// refusal, whose changes are undone.
bool IsDone(const Reply& inReply);

// A game-server stand-in on a loopback port: one POST endpoint whose requests
// carry {"data": ..., "route": ...}; each route goes to the handler registered
// for it, an unknown route gets the error text "UnknownRouteError_<route>".
// Every request is kept in a log that tests read back.
//
// Handlers run on the server's own threads, several at once; whatever they
// share with the test needs its own lock. The log and the handler table are
// locked here.
class DevServer {
 public:
  using Handler = std::function<Reply(const ReceivedRequest&)>;
  // Called after each answer, on the server's thread (the program prints it).
  using Observer = std::function<void(const ReceivedRequest&, const Reply&)>;
  // Runs before every handler: an answer it gives stands in for the
  // handler's (the game routes' session check).
  using Gate = std::function<std::optional<Reply>(const ReceivedRequest&)>;
  // Runs on every answer the routes give (the gate's and the unknown
  // route's too) before it goes out: what every reply of a server carries.
  using ReplyFilter = std::function<void(const ReceivedRequest&, Reply&)>;

  static constexpr const char* kDefaultPath = "/Router/RouterHandler.ashx";

  explicit DevServer(std::string inPath = kDefaultPath);
  ~DevServer();
  DevServer(const DevServer&) = delete;
  DevServer& operator=(const DevServer&) = delete;

  // Binds 127.0.0.1 (port 0: any free port) and serves on a thread of its
  // own. The bound port, or -1 when binding failed.
  int Start(int inPort = 0);
  // Releases hung requests, stops serving and waits for the serving threads.
  void Stop();
  bool running() const { return port_ > 0; }
  int port() const { return port_; }
  // "127.0.0.1:PORT", the form the client's settings take.
  std::string address() const;
  const std::string& path() const { return path_; }

  void On(std::string inRoute, Handler inHandler);
  // A web page served to GET at the path (before Start), as the game's web
  // host serves its pages beside the routes. Each visit is recorded and
  // observed as the route "GET PATH".
  void Page(std::string inPath, std::string inHtml);
  // The handler registered for the route, or none; routes that extend
  // another area's answer wrap it. It runs as a unit of work of the world
  // (joining the caller's, inside a route).
  Handler HandlerOf(std::string_view inRoute) const;
  // Every route registered, in name order.
  std::vector<std::string> Routes() const;
  // The lasting state the routes keep (World.h). Every handler runs as one
  // unit of work of it: a reply that is not a 200 JSON answer counts as a
  // refusal and undoes what the handler changed.
  World& world() { return world_; }
  void SetObserver(Observer inObserver);
  void SetGate(Gate inGate);
  void SetReplyFilter(ReplyFilter inFilter);
  // Requests meet the faults drawn for their routes (Faults.h); null for a
  // server that behaves.
  void SetFaults(std::shared_ptr<Faults> inFaults);
  // Whether requests are kept for Requests() (on by default). A long-running
  // server turns it off so its memory does not grow with every request.
  void SetRecording(bool inRecording);

  // What the server answers a request that came over the wire: the gate,
  // the route's handler as one unit of work, or the unknown route's error,
  // and the reply filter. Without a socket, for benchmarks of the routes.
  Reply Dispatch(const ReceivedRequest& inRequest);

  std::vector<ReceivedRequest> Requests() const;
  // Every request since the start or the last ClearRequests, recorded or not.
  std::size_t RequestCount() const;
  // Waits until at least `inCount` requests have arrived; false on time-out.
  bool WaitForRequests(std::size_t inCount, std::chrono::milliseconds inTimeout) const;
  void ClearRequests();

 private:
  // The handler as one unit of work of the world.
  Reply RunHandler(const Handler& inHandler, const ReceivedRequest& inRequest) const;
  // False when the server stopped first.
  bool WaitUnlessStopping(std::chrono::duration<double> inDelay);

  std::string path_;
  // The room server's keepers hold the server as const and still run
  // handlers, each a unit of work.
  mutable World world_;
  std::unique_ptr<httplib::Server> server_;
  std::thread thread_;
  int port_ = -1;

  mutable std::mutex mutex_;
  mutable std::condition_variable changed_;
  std::map<std::string, Handler, std::less<>> handlers_;
  std::map<std::string, std::string> pages_;
  Observer observer_;
  Gate gate_;
  ReplyFilter replyFilter_;
  std::shared_ptr<Faults> faults_;
  std::vector<ReceivedRequest> requests_;
  std::size_t requestCount_ = 0;
  bool recording_ = true;
  bool stopping_ = false;
};

}  // namespace devserver
