/*
 * Keeps the master volume and pause in one function-local static, built on first use and shared by
 * the static accessors, which store values as given.
 */
#include "engine/audio/AudioListener.h"

namespace engine {

namespace {

struct ListenerState {
  float volume = 1.0f;
  bool pause = false;
};

ListenerState& State() {
  static ListenerState state;
  return state;
}

}  // namespace

float AudioListener::volume() { return State().volume; }
void AudioListener::SetVolume(float value) { State().volume = value; }
bool AudioListener::pause() { return State().pause; }
void AudioListener::SetPause(bool value) { State().pause = value; }
void AudioListener::Reset() { State() = ListenerState{}; }

}  // namespace engine
