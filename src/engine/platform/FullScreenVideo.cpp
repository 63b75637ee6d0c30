/*
 * Simulates a film with a deadline on the real-time clock. Play stores the deadline in the shared
 * player, and isPlaying compares the clock and new touches with it, changing the state as it does
 * so. SetLength has to come before the Play it is meant for, because the deadline is fixed there.
 */
#include "engine/platform/FullScreenVideo.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/runtime/Time.h"

#include <filesystem>

namespace engine {

namespace {

struct Player {
  float length = 0;
  bool playing = false;
  double endsAt = 0;
  FullScreenMovieControlMode mode = FullScreenMovieControlMode::Full;
  int plays = 0;
  std::string path;
  bool cutByTouch = false;
};

Player& P() {
  static Player player;
  return player;
}

// A touch has this phase just as it starts, so a finger already resting on the screen does not
// count.
bool TouchBegan() {
  for (int i = 0; i < Input::touchCount(); ++i)
    if (Input::GetTouch(i).phase == TouchPhase::Began) return true;
  return false;
}

}  // namespace

void FullScreenVideo::Play(const std::string& path, Color, FullScreenMovieControlMode mode) {
  Player& p = P();
  p.path = path;
  p.cutByTouch = false;
  // With an error code the check reports a bad path as false instead of throwing.
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    Log::Warning("[FullScreenVideo] no such film: " + path);
    p.playing = false;
    return;
  }
  // Counted even at length 0, where the film is over before the first poll.
  ++p.plays;
  p.mode = mode;
  p.endsAt = Time::realtimeAsDouble() + p.length;
  p.playing = p.length > 0;
}

bool FullScreenVideo::isPlaying() {
  Player& p = P();
  if (!p.playing) return false;
  // Tested before the deadline, so a touch in the poll where time also runs out is recorded as a
  // cut.
  if (p.mode == FullScreenMovieControlMode::CancelOnInput && TouchBegan()) {
    p.playing = false;
    p.cutByTouch = true;
  } else if (Time::realtimeAsDouble() >= p.endsAt) {
    p.playing = false;
  }
  return p.playing;
}

void FullScreenVideo::SetLength(float seconds) { P().length = seconds; }
int FullScreenVideo::playCount() { return P().plays; }
const std::string& FullScreenVideo::lastPath() { return P().path; }
bool FullScreenVideo::lastCutByTouch() { return P().cutByTouch; }
void FullScreenVideo::Reset() { P() = Player{}; }

}  // namespace engine
