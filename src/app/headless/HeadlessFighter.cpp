/*
 * Turns the state of the battle into a set of held keys, once a frame. Frame finds the foe,
 * compares the distance with Reach and picks either walking keys or the attack key; Hold then
 * presses and releases just the difference from held_, the record of what is down. Release is Hold
 * with an empty set, so each way out of a fight goes through the same bookkeeping.
 */
#include "app/headless/HeadlessFighter.h"

#include "battle/characters/CharacterControl.h"
#include "battle/scene/BattleStageControl.h"
#include "battle/scene/GameCameraControl.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "online/model/KingScoreRecord.h"
#include "online/screens/pvp/KingBattlePanel.h"

#include <fmt/format.h>

#include <limits>

namespace {

using engine::KeyCode;

// The ground direction a held key pair (x, y: -1, 0 or 1) walks under the
// camera, as the player input turns it.
engine::Vector3 KeyDirection(const engine::Quaternion& inCamera, float x, float y) {
  // Height is dropped after the turn, so a camera tilted down still gives a ground direction of
  // length 1. With the camera turned 90 degrees to the right, (0, 1) walks along +x and (-1, 0)
  // along +z.
  engine::Vector3 direction = (inCamera * engine::Vector3{x, 0, y}).normalized();
  direction.y = 0;
  return direction.normalized();
}

// The keys whose walk comes closest to inWanted (a ground direction).
std::set<KeyCode> MoveKeys(engine::Vector3 inWanted) {
  const BattleStageControl* battle = BattleStageControl::Instance();
  const GameCameraControl* camera = battle ? battle->GameCameraControl.get() : nullptr;
  // Without a camera the keys are taken in world axes, W being +z.
  const engine::Quaternion view = camera ? camera->transform()->rotation() : engine::Quaternion::identity();
  inWanted.y = 0;
  inWanted = inWanted.normalized();
  float best = -std::numeric_limits<float>::max();
  int bestX = 0;
  int bestY = 0;
  // Tries the eight key pairs. Under a level camera they lie 45 degrees apart, so the best one is
  // off by at most 22.5 degrees, and choosing again each frame corrects the drift.
  for (int x = -1; x <= 1; ++x)
    for (int y = -1; y <= 1; ++y) {
      if (x == 0 && y == 0) continue;
      const float along = engine::Vector3::Dot(KeyDirection(view, static_cast<float>(x), static_cast<float>(y)), inWanted);
      if (along > best) {
        best = along;
        bestX = x;
        bestY = y;
      }
    }
  std::set<KeyCode> keys;
  if (bestY > 0) keys.insert(KeyCode::W);
  if (bestY < 0) keys.insert(KeyCode::S);
  if (bestX < 0) keys.insert(KeyCode::A);
  if (bestX > 0) keys.insert(KeyCode::D);
  return keys;
}

}  // namespace

CharacterControl* HeadlessFighter::NearestFoe() {
  BattleStageControl* battle = BattleStageControl::Instance();
  const CharacterControl* hero = battle ? battle->MainPlayerControl.get() : nullptr;
  if (!hero) return nullptr;
  const engine::Vector3 from = hero->transform()->position();
  CharacterControl* nearest = nullptr;
  float best = std::numeric_limits<float>::max();
  for (const auto& [name, entry] : battle->CharacterMap) {
    CharacterControl* candidate = entry.get();
    // The hero can stand in the map too, and at distance zero would win if not skipped.
    if (!candidate || candidate == hero || !candidate->CanSelect()) continue;
    // Squared distances order the same way and save the root. Height counts here, unlike in
    // Frame's reach test.
    const float distance = (candidate->transform()->position() - from).sqrMagnitude();
    if (distance < best) {
      best = distance;
      nearest = candidate;
    }
  }
  return nearest;
}

float HeadlessFighter::Reach(CharacterControl& inHero, CharacterControl& inFoe) {
  const auto body = [](CharacterControl& inCharacter) {
    return inCharacter.Radius() * inCharacter.transform()->localScale().x;
  };
  // Radii of 0.5 at scales 1 and 2 with an attack length of 1.5 give 0.5 + 1 + 1.5 = 3.
  return body(inHero) + body(inFoe) + inHero.AIAttackLenght;
}

void HeadlessFighter::Frame(int frame) {
  BattleStageControl* battle = BattleStageControl::Instance();
  CharacterControl* hero = battle ? battle->MainPlayerControl.get() : nullptr;
  if (!BattleStageControl::IsBattleGameing()) {
    // fought_ is cleared right after, so the board is traced once per fight and not on each idle
    // frame that follows.
    if (fought_ && battle && battle->IsEndGame) TraceBoard();
    fought_ = false;
    return Release();
  }
  // Set before the hero is looked at, so a fight in which the hero has fallen still gets its board
  // traced.
  fought_ = true;
  if (!hero || hero->IsDead()) return Release();
  CharacterControl* foe = NearestFoe();
  if (!foe) return Release();

  const engine::Vector3 toFoe = foe->transform()->position() - hero->transform()->position();
  const float reach = Reach(*hero, *foe);
  // Measured on the ground: an offset of (3, 2, 4) counts as 25, which is within a reach of 5.
  if (engine::Vector3{toFoe.x, 0, toFoe.z}.sqrMagnitude() > reach * reach) {
    Trace(*foe, false);
    return Hold(MoveKeys(toFoe));
  }

  Trace(*foe, true);
  // The set holds no movement key, so Hold lets go of the walk and the hero stops.
  std::set<KeyCode> keys{KeyCode::Y};
  // The attack aims at the camera's target, which the target button moves
  // on to the nearest foe.
  const GameCameraControl* camera = battle->GameCameraControl.get();
  if (camera && camera->FocusTarget() != foe && frame - lastTarget_ >= kTargetFrames) {
    lastTarget_ = frame;
    if (engine::Runtime* runtime = engine::Runtime::Current()) runtime->input().TapKey(KeyCode::Tab);
  }
  // The count goes on during a walk: the first tap comes at frame 75 at the earliest, and after a
  // long approach on the first frame in reach.
  if (frame - lastSkill_ >= kSkillFrames) {
    lastSkill_ = frame;
    if (engine::Runtime* runtime = engine::Runtime::Current()) runtime->input().TapKey(KeyCode::U);
  }
  Hold(keys);
}

void HeadlessFighter::Hold(const std::set<KeyCode>& inKeys) {
  engine::Runtime* runtime = engine::Runtime::Current();
  // With no runtime there is no keyboard to release on, so the record is just forgotten.
  if (!runtime) {
    held_.clear();
    return;
  }
  for (auto it = held_.begin(); it != held_.end();) {
    if (inKeys.contains(*it)) {
      ++it;
      continue;
    }
    runtime->input().ReleaseKey(*it);
    it = held_.erase(it);
  }
  // insert reports whether the key is new to the set, so a key that stays down is pressed once and
  // not again each frame.
  for (KeyCode key : inKeys)
    if (held_.insert(key).second) runtime->input().PressKey(key);
}

void HeadlessFighter::Release() {
  Hold({});
  // Forgotten, so that the same foe is announced again when a fight resumes.
  tracedFoe_ = nullptr;
}

void HeadlessFighter::TraceBoard() {
  const KingBattlePanel* board = engine::GameObject::FindObjectOfType<KingBattlePanel>(true);
  std::string rows;
  // A missing board and an empty one both end up as "no rows".
  if (board)
    for (const GNET::BattlePolicy::KingScoreRecord& row : board->ScoreRecords)
      rows += fmt::format("{}'{}' {}", rows.empty() ? "" : "; ", row.ScoreData.Name, row.ScoreData.Score);
  engine::Log::Infof("[Game] the room's board as the fight ends: {}", rows.empty() ? std::string("no rows") : rows);
}

void HeadlessFighter::Trace(CharacterControl& inFoe, bool inReach) {
  // A new foe also clears the attack mark, so each change of foe gives one walking line and at
  // most one attack line.
  if (tracedFoe_.get() != &inFoe) {
    tracedFoe_ = &inFoe;
    attackTraced_ = false;
    engine::Log::Infof("[Player] walks toward '{}'", inFoe.gameObject()->name());
  }
  if (!inReach || attackTraced_) return;
  attackTraced_ = true;
  engine::Log::Infof("[Player] attacks '{}'", inFoe.gameObject()->name());
}
