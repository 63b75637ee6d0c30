/*
 * Answers the network layer's questions about canvas, application object, account and language,
 * and turns its dialogs into message boxes. Each override asks the UI side first, a registry or a
 * UIServices hook, and falls back to the NetworkHost base when that side has nothing. Hooks are
 * read at each call, so one set after Install still takes effect. Install swaps this host in and
 * replays the boxes the previous one had waiting.
 */
#include "foundation/ui/UIConnectionHost.h"

#include "foundation/ui/CanvasControl.h"
#include "foundation/ui/MessageBoxControl.h"
#include "foundation/ui/UIServices.h"

engine::Transform* UIConnectionHost::TopCanvas() const {
  CanvasControl* top = CanvasControl::TopCanva();
  return top ? top->transform() : nullptr;
}

engine::GameObject* UIConnectionHost::ApplicationObject() const {
  const auto& hook = UIServices::Current().ApplicationObject;
  return hook ? hook() : NetworkHost::ApplicationObject();
}

bool UIConnectionHost::HasNamedAccount() const {
  const auto& hook = UIServices::Current().HasNamedAccount;
  return hook ? hook() : NetworkHost::HasNamedAccount();
}

int UIConnectionHost::NowLanguage() const {
  const auto& hook = UIServices::Current().NowLanguage;
  return hook ? static_cast<int>(hook()) : NetworkHost::NowLanguage();
}

void UIConnectionHost::ShowMessage(std::string inTitle, std::string inContent, BoxCallback inCallback,
                                   bool isAlwaysOnTop, bool ShowCancel) {
  // The box's handler and the fallback below both need the callback, so it is held in a shared
  // pointer. Moving it straight into the lambda would lose it when no box could be shown. The
  // lambda itself is never empty, hence the check for an empty callback inside it.
  auto shared = std::make_shared<BoxCallback>(std::move(inCallback));
  if (MessageBoxControl::ShowMessage(inTitle, inContent, [shared](MessageBoxResult r) { if (*shared) (*shared)(r); },
                                     isAlwaysOnTop, ShowCancel))
    return;
  // Reached only when no box was shown; title and content were passed above without a move, so
  // they are still intact here.
  NetworkHost::ShowMessage(std::move(inTitle), std::move(inContent), std::move(*shared), isAlwaysOnTop, ShowCancel);
}

void UIConnectionHost::CheckMessage(std::string inTitle, std::string inContent, BoxCallback inCallback,
                                    bool isAlwaysOnTop) {
  auto shared = std::make_shared<BoxCallback>(std::move(inCallback));
  if (MessageBoxControl::CheckMessage(inTitle, inContent, [shared](MessageBoxResult r) { if (*shared) (*shared)(r); },
                                      isAlwaysOnTop))
    return;
  NetworkHost::CheckMessage(std::move(inTitle), std::move(inContent), std::move(*shared), isAlwaysOnTop);
}

void UIConnectionHost::ShowRemoveAccountBox(std::string inMessage) {
  if (const auto& show = UIServices::Current().ShowRemoveAccountBox) return show(inMessage);
  NetworkHost::ShowRemoveAccountBox(std::move(inMessage));
}

void UIConnectionHost::Install() {
  // UIFramework::Install calls this repeatedly; without the early return each call would replace
  // the host and ask its pending questions again.
  if (dynamic_cast<UIConnectionHost*>(&NetworkHost::Get())) return;
  // Questions asked before there was a canvas are put to the player now.
  const std::vector<Box> pending = NetworkHost::Get().PendingBoxes();
  NetworkHost::Install(std::make_unique<UIConnectionHost>());
  // Fetched after the swap, so the replay goes through the overrides above. A box that still
  // cannot be shown becomes pending again in the new host.
  NetworkHost& host = NetworkHost::Get();
  for (const Box& box : pending) {
    switch (box.kind) {
      case Box::Kind::Message:
        host.ShowMessage(box.title, box.content, box.callback, box.alwaysOnTop, box.showCancel);
        break;
      case Box::Kind::Check:
        host.CheckMessage(box.title, box.content, box.callback, box.alwaysOnTop);
        break;
      case Box::Kind::RemovedAccount:
        host.ShowRemoveAccountBox(box.content);
        break;
    }
  }
}
