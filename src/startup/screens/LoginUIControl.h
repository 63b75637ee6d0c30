#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/runtime/Task.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/core/DateTime.h"

#include <boost/describe.hpp>

#include <string>
#include <string_view>

// The login screen, the component of the login scene. On the first entry of
// a run it is the first user of the application object, which it thereby
// creates and starts; it shows the start-up's progress and the client
// version, waits for GameReady, has the terms accepted where the edition
// asks for them, and enters the lobby, or the first stage for a player who
// has not cleared it.
//
// Coming back to the login scene later in the same run (IsReEnter) it takes
// the restart path instead: a new account root and the login stage again on
// the living application object, then the game as before.
//
// Lives as long as the login scene; main thread only.
class LoginUIControl : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "LoginUIControl";
  // How often the screen looks at GameReady and at the terms.
  static constexpr float kPollSeconds = 0.2f;

  // Set by whatever sends the player back to the login scene during a run
  // (log-out, a language or social account change); never cleared.
  static inline bool IsReEnter = false;

  std::string BGM;
  engine::Ref<engine::GameObject> LoadingObject;
  engine::Ref<engine::GameObject> StartButton;
  engine::Ref<engine::GameObject> OPButton;
  engine::Ref<engine::Text> LoadingText;
  engine::Ref<engine::Text> VersionText;
  engine::Ref<engine::GameObject> ReloginButton;
  engine::Ref<engine::Image> ProgressBar;
  float LoadProgress = 0.01f;
  float Speed = 5;
  // The earliest time the relogin button acts again.
  DateTime _ReloginCD;

  LoginUIControl();

  void OnStartButtonClick();
  void OnExitButtonClick();
  // Taskel edition: a one-second cool-down and nothing more; other editions:
  // nothing.
  void OnRelogin();

  engine::Task CoStart();
  engine::Task CoReStart();
  engine::Task CoEnterGame();
  // The terms, until accepted; nothing in the Korea edition.
  engine::Task PrcoessNormalContractUI();

 protected:
  void Start() override;
  void Update() override;

 private:
  void PlayBGM() const;
  bool waitFlag_ = false;
};
BOOST_DESCRIBE_STRUCT(LoginUIControl, (engine::Behaviour),
                      (BGM, LoadingObject, StartButton, OPButton, LoadingText, VersionText, ReloginButton,
                       ProgressBar, LoadProgress, Speed))
