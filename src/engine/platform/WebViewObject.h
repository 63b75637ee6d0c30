#pragma once

#include "engine/core/Component.h"

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <thread>

namespace engine {

// An embedded web view, a component of a scene object of its own: made
// there, initialised with the callback that hears the page's messages,
// given an address to load and margins in pixels from the screen's edges,
// shown and hidden; it goes with its object.
//
// Headless it draws nothing. With a page fetch installed (the game installs
// one that asks the page's web server over HTTP), a load asks for the page
// on a worker thread of the view and, in the frame after the answer, the
// page's message "loaded STATUS URL" (or "failed URL: REASON") reaches the
// Init callback; without one it loads nothing. Its state is what tests
// read, and a test speaks for the page with SendPageMessage.
//
// Main thread only; the fetch runs on the view's worker, which the view
// stops and waits for when it goes or loads another page.
class WebViewObject : public Behaviour {
 public:
  static constexpr std::string_view kTypeName = "WebViewObject";

  struct Margins {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool operator==(const Margins&) const = default;
  };

  // What a fetch found: the HTTP status (0 when no answer came) and, when
  // there was none, why.
  struct PageAnswer {
    int status = 0;
    std::string error;
  };
  // Asks the page's server for the address; runs on a worker thread, and
  // gives up soon once stop is set (the view goes or loads another page).
  using PageFetch = std::function<PageAnswer(const std::string& url, const std::atomic<bool>& stop)>;
  static void SetPageFetch(PageFetch fetch);

  WebViewObject() = default;
  ~WebViewObject() override;
  WebViewObject(const WebViewObject&) = delete;
  WebViewObject& operator=(const WebViewObject&) = delete;

  void Init(std::function<void(const std::string& message)> callback);
  void LoadURL(const std::string& url);
  void SetMargins(int left, int top, int right, int bottom);
  void SetVisibility(bool visible);
  bool GetVisibility() const { return visible_; }

  bool initialized() const { return initialized_; }
  const std::string& url() const { return url_; }
  const Margins& margins() const { return margins_; }
  int loadCount() const { return loads_; }
  // The status of the last page loaded (0 while none has answered).
  int loadedStatus() const { return loadedStatus_; }
  // Why the last load got no page (empty while it has not failed).
  const std::string& loadError() const { return loadError_; }
  // The last load has its answer: a page, or a failure.
  bool answered() const { return loadedStatus_ > 0 || !loadError_.empty(); }
  // The last load brought no page to show: no answer, or an error status.
  bool loadFailed() const { return !loadError_.empty() || loadedStatus_ >= 400; }

  // The page sends a message; it reaches the callback Init was given.
  void SendPageMessage(const std::string& message);

  void Update() override;

 private:
  struct Fetching;
  void JoinFetch();

  std::function<void(const std::string&)> callback_;
  bool initialized_ = false;
  bool visible_ = false;
  std::string url_;
  Margins margins_;
  int loads_ = 0;
  int loadedStatus_ = 0;
  std::string loadError_;
  std::shared_ptr<Fetching> fetching_;
  std::thread worker_;
};

}  // namespace engine
