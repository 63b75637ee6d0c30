#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

// The answer of a message box. Numbered as the game's standard dialog numbers
// them.
enum class MessageBoxResult { No = 0, Yes = 1, Cancel = 2 };

// What the request layer, its failure handlers and the connecting overlay ask
// of the rest of the game: the interface language, whether a named account is
// signed in, localized texts, the canvas overlays hang under, message boxes and
// quitting. The application object, the account root, the text store and the
// panel registry each answer their part once they exist, by installing a host
// that overrides it.
//
// The default host answers as the game does before any of them is there: the
// language stored in the preferences, no account, every text its own key (the
// texts are not loaded), no canvas, and quitting through the engine. Its
// message boxes are not shown but kept in a list, oldest first, until someone
// answers them; a test answers them the way a player would.
//
// Main thread only.
class NetworkHost {
 public:
  using BoxCallback = std::function<void(MessageBoxResult)>;

  struct Box {
    enum class Kind {
      Message,         // one confirm button (Yes), and Cancel when showCancel
      Check,           // Yes and No
      RemovedAccount,  // the removed-account box of the login screens; content is the error's message
    };
    Kind kind = Kind::Message;
    std::string title;
    std::string content;
    bool alwaysOnTop = false;
    bool showCancel = false;
    BoxCallback callback;  // empty for the removed-account box, which answers nobody here
  };

  // The preference key of the stored interface language.
  static constexpr const char* kLanguageKey = "Language";
  // The interface language while none is stored (English).
  static constexpr int kDefaultLanguage = 2;

  NetworkHost() = default;
  virtual ~NetworkHost() = default;
  NetworkHost(const NetworkHost&) = delete;
  NetworkHost& operator=(const NetworkHost&) = delete;

  static NetworkHost& Get();
  // Replaces the host; null puts a fresh default host back.
  static void Install(std::unique_ptr<NetworkHost> host);

  // The current interface language as its number.
  virtual int NowLanguage() const;
  // True when the account root holds an account copy whose name is not empty.
  virtual bool HasNamedAccount() const;
  // The localized text of the key; the key itself when there is none.
  virtual std::string Text(std::string_view inKey) const;
  // The localized text used as a "{0} {1}" pattern for the arguments.
  virtual std::string TextFormat(std::string_view inKey, const std::vector<std::string>& inArgs) const;
  // The canvas for dialogs and overlays; null while there is no panel registry.
  virtual engine::Transform* TopCanvas() const;
  // The persistent application object that carries the transport component;
  // null lets the transport keep an object of its own.
  virtual engine::GameObject* ApplicationObject() const;

  virtual void ShowMessage(std::string inTitle, std::string inContent, BoxCallback inCallback, bool isAlwaysOnTop,
                           bool ShowCancel);
  virtual void CheckMessage(std::string inTitle, std::string inContent, BoxCallback inCallback, bool isAlwaysOnTop);
  virtual void ShowRemoveAccountBox(std::string inMessage);
  // Ends the application at once, without a question.
  virtual void DirectQuitGame();

  const std::vector<Box>& PendingBoxes() const { return boxes_; }
  // Takes the oldest pending box off the list and runs its callback with the
  // answer; false when no box is pending.
  bool AnswerBox(MessageBoxResult inResult);

 private:
  std::vector<Box> boxes_;
};
