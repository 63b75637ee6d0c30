#pragma once

#include "engine/core/Object.h"
#include "engine/input/Input.h"

#include <set>

class CharacterControl;

// The player's hands in a fight against other players (the duel and the
// King battle), where the game offers no auto fight. Each frame of the
// running battle it takes the nearest character the main hero may target,
// holds the movement keys that walk the hero toward it under the battle
// camera's heading, and once the foe is in reach lets go of them, presses
// the target button until the camera holds that foe, and holds the attack
// key, tapping the skill key now and then. Everything goes through the
// keyboard the battle's player input reads (UserControl), as a player's
// keys would; it never moves or casts for the hero itself.
//
// Whatever it holds it lets go of when the battle ends, the hero falls or
// no foe is left; as the battle ends it traces the score board's rows.
// Main thread only; Frame runs once a frame, after the runtime's step, and
// its keys act in the next frame.
class HeadlessFighter {
 public:
  // Frames between two presses of the target button, and between two taps
  // of the skill key, while in reach.
  static constexpr int kTargetFrames = 10;
  static constexpr int kSkillFrames = 75;

  HeadlessFighter() = default;
  HeadlessFighter(const HeadlessFighter&) = delete;
  HeadlessFighter& operator=(const HeadlessFighter&) = delete;
  ~HeadlessFighter() { Release(); }

  void Frame(int frame);
  // Lets go of every key held.
  void Release();

  // The nearest living, shown character the main hero may target (that the
  // target button could choose); none without a battle, a hero or a foe.
  static CharacterControl* NearestFoe();
  // How close the hero must stand to strike inFoe: both bodies and the
  // hero's attack length, as the auto fight reckons it.
  static float Reach(CharacterControl& inHero, CharacterControl& inFoe);

 private:
  // Holds exactly the keys of inKeys, releasing the others it held.
  void Hold(const std::set<engine::KeyCode>& inKeys);
  // The score board's rows as the battle ends.
  static void TraceBoard();
  // Traces a new foe, and the first attack on it.
  void Trace(CharacterControl& inFoe, bool inReach);

  std::set<engine::KeyCode> held_;
  engine::Ref<CharacterControl> tracedFoe_;
  bool attackTraced_ = false;
  // The battle ran at the last frame.
  bool fought_ = false;
  int lastTarget_ = -kTargetFrames;
  int lastSkill_ = 0;
};
