#pragma once

#include "engine/core/Component.h"

#include <functional>
#include <string>
#include <string_view>

namespace engine {

// An embedded web view, a component of a scene object of its own: made
// there, initialised with the callback that hears the page's messages,
// given an address to load and margins in pixels from the screen's edges,
// shown and hidden; it goes with its object.
//
// Headless it draws nothing and loads nothing: its state is what tests
// read, and a test speaks for the page with SendPageMessage.
//
// Main thread only.
class WebViewObject : public Component {
 public:
  static constexpr std::string_view kTypeName = "WebViewObject";

  struct Margins {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool operator==(const Margins&) const = default;
  };

  void Init(std::function<void(const std::string& message)> callback);
  void LoadURL(const std::string& url);
  void SetMargins(int left, int top, int right, int bottom);
  void SetVisibility(bool visible);
  bool GetVisibility() const { return visible_; }

  bool initialized() const { return initialized_; }
  const std::string& url() const { return url_; }
  const Margins& margins() const { return margins_; }
  int loadCount() const { return loads_; }

  // The page sends a message; it reaches the callback Init was given.
  void SendPageMessage(const std::string& message);

 private:
  std::function<void(const std::string&)> callback_;
  bool initialized_ = false;
  bool visible_ = false;
  std::string url_;
  Margins margins_;
  int loads_ = 0;
};

}  // namespace engine
