#include "engine/platform/WebViewObject.h"

#include <mutex>
#include <utility>

namespace engine {

namespace {
std::mutex fetchMutex;
WebViewObject::PageFetch& Fetch() {
  static WebViewObject::PageFetch fetch;
  return fetch;
}
}  // namespace

// The worker's answer, handed over to the frame that reads it.
struct WebViewObject::Fetching {
  std::string url;
  std::atomic<bool> done{false};
  std::atomic<bool> stop{false};
  PageAnswer answer;
};

void WebViewObject::SetPageFetch(PageFetch fetch) {
  std::lock_guard lock(fetchMutex);
  Fetch() = std::move(fetch);
}

WebViewObject::~WebViewObject() { JoinFetch(); }

void WebViewObject::JoinFetch() {
  if (fetching_) fetching_->stop.store(true);
  if (worker_.joinable()) worker_.join();
  fetching_.reset();
}

void WebViewObject::Init(std::function<void(const std::string&)> callback) {
  callback_ = std::move(callback);
  initialized_ = true;
}

void WebViewObject::LoadURL(const std::string& url) {
  url_ = url;
  ++loads_;
  loadedStatus_ = 0;
  loadError_.clear();
  PageFetch fetch;
  {
    std::lock_guard lock(fetchMutex);
    fetch = Fetch();
  }
  // A page still on its way is dropped for the new one.
  JoinFetch();
  if (!fetch) return;
  auto fetching = std::make_shared<Fetching>();
  fetching->url = url;
  fetching_ = fetching;
  worker_ = std::thread([fetching, fetch = std::move(fetch)] {
    fetching->answer = fetch(fetching->url, fetching->stop);
    fetching->done.store(true);
  });
}

void WebViewObject::Update() {
  if (!fetching_ || !fetching_->done.load()) return;
  const std::shared_ptr<Fetching> fetched = fetching_;
  JoinFetch();
  const PageAnswer& answer = fetched->answer;
  if (answer.status > 0) {
    loadedStatus_ = answer.status;
    SendPageMessage("loaded " + std::to_string(answer.status) + " " + fetched->url);
  } else {
    loadError_ = answer.error.empty() ? std::string("no answer") : answer.error;
    SendPageMessage("failed " + fetched->url + ": " + loadError_);
  }
}

void WebViewObject::SetMargins(int left, int top, int right, int bottom) { margins_ = {left, top, right, bottom}; }

void WebViewObject::SetVisibility(bool visible) { visible_ = visible; }

void WebViewObject::SendPageMessage(const std::string& message) {
  if (callback_) callback_(message);
}

}  // namespace engine
