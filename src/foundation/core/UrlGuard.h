#pragma once

#include <string_view>

// The one check for web addresses that come from outside (the server's login
// bulletin, its patch list) before the game hands one to the browser or a web
// view. An address passes when it is "http://" or "https://" (either case)
// followed by a host, with no user part in front of the host ("user@host"
// would hide the real host), and holds no blank, control character or
// backslash anywhere. Everything else (app intents, files, scripts, store
// links) is refused.
//
// Addresses the build itself carries are the developers' own and are not
// put through it. Plain text work with no state; any thread.
class UrlGuard {
 public:
  static bool IsWebAddress(std::string_view address);
  // A web address, or the platform store's own link to an app's page
  // ("market://" or "itms-apps://" followed by the page, under the same
  // character rules).
  static bool IsStoreLink(std::string_view address);
};
