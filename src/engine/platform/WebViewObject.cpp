#include "engine/platform/WebViewObject.h"

#include <utility>

namespace engine {

void WebViewObject::Init(std::function<void(const std::string&)> callback) {
  callback_ = std::move(callback);
  initialized_ = true;
}

void WebViewObject::LoadURL(const std::string& url) {
  url_ = url;
  ++loads_;
}

void WebViewObject::SetMargins(int left, int top, int right, int bottom) { margins_ = {left, top, right, bottom}; }

void WebViewObject::SetVisibility(bool visible) { visible_ = visible; }

void WebViewObject::SendPageMessage(const std::string& message) {
  if (callback_) callback_(message);
}

}  // namespace engine
