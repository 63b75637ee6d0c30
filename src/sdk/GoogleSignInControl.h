#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

// Sign-in with a Google account through the platform's sign-in package: the
// Korea edition's login choice and the account linking use it, the log-out
// signs out of it.
//
// The user id is handed on with the id token the package returns, which the
// server checks the id by before it signs in or links; the token is never
// kept, logged or shown here. The package answers on a thread of its own:
// SignIn posts the answer to the main thread before the callback runs.
//
// Static only; main thread only. The package's configuration is made once,
// by the first SignIn.
class GoogleSignInControl {
 public:
  // The user id answered in the development editor.
  static constexpr std::string_view TestIDInEditor = "X08491";

  // Exactly one of the error and the user id is set: (none, the user id, its
  // id token) on success; (the error text, none, none) when the sign-in was
  // cancelled or failed. The editor's answer has no token.
  using Answer = std::function<void(const std::optional<std::string>& inError, const std::optional<std::string>& inUserID,
                                    const std::optional<std::string>& inIdToken)>;

  static void SignIn(Answer inCallback);
  // Only in the Korea edition, for an account with a Google id.
  static void SignOut();
};
