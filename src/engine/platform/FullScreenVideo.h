#pragma once

#include "engine/core/Math.h"

#include <string>

namespace engine {

// Full: the player's controls show; Minimal: only a close control;
// CancelOnInput: a touch ends the film; Hidden: nothing ends it but its end.
enum class FullScreenMovieControlMode { Full, Minimal, CancelOnInput, Hidden };

// The full-screen video player. Play starts a film over everything else and
// returns at once; the film counts as playing until its length has passed in
// real time or, in CancelOnInput, until a finger touches the screen. Callers
// wait by polling isPlaying once per frame (that poll is where the stand-in
// notices the end and the touch).
//
// The desktop stand-in shows nothing. A file that does not exist plays
// nothing. Every film lasts SetLength seconds, 0 by default, so a headless
// run never waits on a film.
//
// Process-wide; main thread only.
class FullScreenVideo {
 public:
  static void Play(const std::string& path, Color background, FullScreenMovieControlMode mode);
  static bool isPlaying();

  // Stand-in controls, and what tests read.
  static void SetLength(float seconds);
  static int playCount();
  static const std::string& lastPath();
  // The last film ended by a touch rather than by running out.
  static bool lastCutByTouch();
  static void Reset();
};

}  // namespace engine
