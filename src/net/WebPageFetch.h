#pragma once

#include <atomic>
#include <string>

// A web page asked for as a browser would: a GET of the address, redirects
// followed within http and https, https with the usual certificate checks,
// no cookies or credentials of the game's. The page's bytes are read and
// dropped: only whether and how its server answered is kept. Blocks its
// caller (a web view's worker) for at most the time-out, or until inStop
// is set.
namespace web_page {

struct Answer {
  // The HTTP status of the last answer; 0 when none came.
  int status = 0;
  // Why no answer came; empty when one did.
  std::string error;
};

Answer Fetch(const std::string& inURL, const std::atomic<bool>& inStop);

}  // namespace web_page
