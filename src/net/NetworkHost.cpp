/*
 * Gives the networking code a replaceable host for what it needs from the game, with defaults that
 * work without any UI. Get reaches the one host in Slot, and Install swaps it. Message boxes go
 * into a list that AnswerBox works through from the oldest.
 */
#include "net/NetworkHost.h"

#include "engine/platform/Application.h"
#include "engine/prefs/PlayerPrefs.h"
#include "foundation/core/StringFormat.h"
#include "foundation/core/TextSource.h"

namespace {

std::unique_ptr<NetworkHost>& Slot() {
  static std::unique_ptr<NetworkHost> host = std::make_unique<NetworkHost>();
  return host;
}

}  // namespace

NetworkHost& NetworkHost::Get() { return *Slot(); }

void NetworkHost::Install(std::unique_ptr<NetworkHost> host) {
  // The previous host is destroyed here together with its unanswered boxes, whose callbacks do not
  // run. References obtained from Get before this are no longer valid.
  Slot() = host ? std::move(host) : std::make_unique<NetworkHost>();
}

int NetworkHost::NowLanguage() const { return engine::PlayerPrefs::GetInt(kLanguageKey, kDefaultLanguage); }

bool NetworkHost::HasNamedAccount() const { return false; }

std::string NetworkHost::Text(std::string_view inKey) const { return TextSource::Get(inKey); }

std::string NetworkHost::TextFormat(std::string_view inKey, const std::vector<std::string>& inArgs) const {
  std::vector<FormatArg> args(inArgs.begin(), inArgs.end());
  // Text is virtual, so a host that overrides only Text also changes the patterns used here.
  return StringFormat::FormatList(Text(inKey), args);
}

engine::Transform* NetworkHost::TopCanvas() const { return nullptr; }

engine::GameObject* NetworkHost::ApplicationObject() const { return nullptr; }

void NetworkHost::ShowMessage(std::string inTitle, std::string inContent, BoxCallback inCallback, bool isAlwaysOnTop,
                              bool ShowCancel) {
  boxes_.push_back({Box::Kind::Message, std::move(inTitle), std::move(inContent), isAlwaysOnTop, ShowCancel,
                    std::move(inCallback)});
}

void NetworkHost::CheckMessage(std::string inTitle, std::string inContent, BoxCallback inCallback, bool isAlwaysOnTop) {
  boxes_.push_back(
      {Box::Kind::Check, std::move(inTitle), std::move(inContent), isAlwaysOnTop, false, std::move(inCallback)});
}

void NetworkHost::ShowRemoveAccountBox(std::string inMessage) {
  // With no callback stored, AnswerBox just removes this box and returns true.
  boxes_.push_back({Box::Kind::RemovedAccount, {}, std::move(inMessage), true, false, {}});
}

void NetworkHost::DirectQuitGame() { engine::Application::Quit(); }

bool NetworkHost::AnswerBox(MessageBoxResult inResult) {
  if (boxes_.empty()) return false;
  // Taken off the list before the callback runs, because the callback may add boxes. With A and B
  // pending, answering A with a callback that shows C leaves B, C.
  Box box = std::move(boxes_.front());
  boxes_.erase(boxes_.begin());
  if (box.callback) box.callback(inResult);
  return true;
}
