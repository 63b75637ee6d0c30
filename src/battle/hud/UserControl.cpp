/*
 * Turns stick, gamepad, keyboard and skill-button input into moves and skill requests for the
 * controlled hero. Init binds the hero, the HUD's style buttons and three stick listeners, after
 * dropping the listeners of an earlier call. While the game is ready and the hero lives, Update
 * merges gamepad and keyboard into one direction, lets the stick replace it while in use, and
 * moves the hero relative to the camera. Skill requests mostly meet in UseSkill, which starts a
 * charge, fires when no skill is running, or stores a follow-up for the running skill.
 */
#include "battle/hud/UserControl.h"

#include "app/GameControl.h"
#include "battle/characters/CharacterAnimatorControl.h"
#include "battle/characters/CharacterControl.h"
#include "battle/characters/CharacterDamageControl.h"
#include "battle/characters/CharacterSkillControl.h"
#include "battle/characters/FlashControl.h"
#include "battle/characters/WarriorsStyleControl.h"
#include "battle/hud/BattleHUDControl.h"
#include "battle/hud/JoystickControl.h"
#include "battle/model/DamageInfo.h"
#include "battle/model/SkillStaticData.h"
#include "battle/model/StageMissionControl.h"
#include "battle/scene/BattleStageControl.h"
#include "battle/scene/GameCameraControl.h"
#include "battle/scene/WaveControl.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "foundation/audio/SoundControl.h"
#include "hero/model/CharacterStaticData.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>

namespace {

using engine::Input;
using engine::KeyCode;

void PressA(WarriorsStyleControl* inStyle) {
  if (inStyle) inStyle->OnAButtonDown();
}
void PressB(WarriorsStyleControl* inStyle) {
  if (inStyle) inStyle->OnBButtonDown();
}
void ReleaseB(WarriorsStyleControl* inStyle) {
  if (inStyle) inStyle->OnBButtonUp();
}
// The B button reads as held while U is, as under a finger.
void MarkBPressed(WarriorsStyleControl* inStyle, bool inPressed) {
  if (inStyle && inStyle->BButton) inStyle->BButton->IsPress = inPressed;
}
void BindStyle(WarriorsStyleControl* inStyle, CharacterControl* inCharacter) {
  if (inStyle) inStyle->set_CharacterControl(inCharacter);
}

// True in the frame either key is let go, even if the other is still held.
bool KeyOrUp(KeyCode a, KeyCode b) { return Input::GetKeyUp(a) || Input::GetKeyUp(b); }
bool KeyOrHeld(KeyCode a, KeyCode b) { return Input::GetKey(a) || Input::GetKey(b); }

#ifdef GAME_DEV_KEYS
// Logged once per hook and run.
void Absent(std::string_view inName) {
  static std::set<std::string, std::less<>> logged;
  if (logged.insert(std::string(inName)).second)
    engine::Log::Warning(std::string("[UserControl] ") + std::string(inName) + " is not there yet");
}

// The target takes twice its maximum HP at once, dealt by the source.
void Kill(CharacterControl& inTarget, CharacterControl& inSource) {
  if (!inTarget.CharacterData || !inTarget.CharacterDamageControl) return;
  auto hit = std::make_shared<DamageInfo>();
  hit->Damage = 2 * inTarget.CharacterData->Attr.MAX_HP();
  hit->SetSourceCharacter(engine::Ref<engine::Component>(&inSource));
  inTarget.CharacterDamageControl->DirectDamage(hit, true);
}

#endif

}  // namespace

void UserControl::Init(::CharacterControl* inCharacter) {
  CharacterControl = inCharacter;
  BattleStageControl* battle = BattleStageControl::Instance();
  BattleHUDControl = battle ? battle->BattleHUDControl.get() : nullptr;
  // Init may run again for another hero. Without this step the old listeners would stay and a
  // stick event would be handled twice.
  UnbindJoystick();
  if (::BattleHUDControl* hud = BattleHUDControl.get()) {
    if (JoystickControl* joystick = hud->MoveJoystick.get()) {
      // The listeners live in the stick, which may outlast this control, so they hold a Ref and
      // check it instead of capturing `this`.
      engine::Ref<UserControl> self = this;
      m_BoundJoystick = joystick;
      m_StartListener = joystick->OnStartJoystickMovement.AddListener([self](engine::Vector2 c) {
        if (self) self->OnStartJoystickMovement(c);
      });
      m_MoveListener = joystick->OnJoystickMovement.AddListener([self](engine::Vector2 c) {
        if (self) self->OnJoystickMovement(c);
      });
      m_EndListener = joystick->OnEndJoystickMovement.AddListener([self](engine::Vector2 c) {
        if (self) self->OnEndJoystickMovement(c);
      });
    }
    BindStyle(hud->WarriorsButtonStyle.get(), inCharacter);
    BindStyle(hud->KingWarriorsButtonStyle.get(), inCharacter);
  }
  if (inCharacter && inCharacter->CharacterData) {
    NormalSkillIDs = inCharacter->CharacterData->NormalSkillList();
    Skills = inCharacter->CharacterData->SkillHotKeyList();
  }
}

// Removes the listeners from the stick that issued the ids, which need not be the one the HUD
// holds now. If that stick is gone, or none was bound, just the fields are cleared, so a repeated
// call does no harm.
void UserControl::UnbindJoystick() {
  if (JoystickControl* joystick = m_BoundJoystick.get()) {
    joystick->OnStartJoystickMovement.RemoveListener(m_StartListener);
    joystick->OnJoystickMovement.RemoveListener(m_MoveListener);
    joystick->OnEndJoystickMovement.RemoveListener(m_EndListener);
  }
  m_BoundJoystick = nullptr;
  m_StartListener = m_MoveListener = m_EndListener = 0;
}

void UserControl::OnDestroy() { UnbindJoystick(); }

bool UserControl::HeroAlive() const { return CharacterControl && !CharacterControl->IsDead(); }

void UserControl::OnStartJoystickMovement(engine::Vector2 inCoordinates) {
  if (!HeroAlive()) return;
  // From here on ProcessKeyboard reads the stick instead of keys and pad, until the end event
  // clears the flag.
  m_IsJoystickMove = true;
  ProcessScreenPositionMove(inCoordinates);
}

void UserControl::OnJoystickMovement(engine::Vector2 inCoordinates) {
  if (!HeroAlive()) return;
  ProcessScreenPositionMove(inCoordinates);
}

void UserControl::OnEndJoystickMovement(engine::Vector2 /*inCoordinates*/) {
  if (!HeroAlive()) return;
  m_IsJoystickMove = false;
  if (CharacterAnimatorControl* animator = CharacterControl->CharacterAnimatorControl()) animator->StopMove();
}

// The argument decides just whether the hero moves or stands. The direction itself comes from
// NowMoveVector, which ProcessKeyboard sets right before its own call.
void UserControl::ProcessScreenPositionMove(engine::Vector2 inVector) {
  ::CharacterControl* hero = CharacterControl.get();
  if (!hero) return;
  const bool still = inVector.x == 0.0f && inVector.y == 0.0f;
  const BattleStageControl* battle = BattleStageControl::Instance();
  // Auto fight keeps the hero while the player gives no direction.
  if (still && battle && battle->IsAutoPlaying()) return;
  if (CharacterAnimatorControl* animatorControl = hero->CharacterAnimatorControl())
    if (engine::Animator* animator = animatorControl->Animator()) animator->SetBool("EnterToMove", !still);
  hero->Move(GetNowMoveDirection());
}

// Lays the input on the ground plane, x to x and y to z, and turns it by the camera, so that up on
// the stick leads away from the viewer. With the camera turned 90 degrees about the vertical axis,
// input (0, 1) becomes (0, 0, 1) and then (1, 0, 0).
engine::Vector3 UserControl::GetNowMoveDirection() const {
  engine::Vector3 direction{NowMoveVector.x, 0, NowMoveVector.y};
  const BattleStageControl* battle = BattleStageControl::Instance();
  if (const ::GameCameraControl* camera = battle ? battle->GameCameraControl.get() : nullptr)
    direction = camera->transform()->rotation() * direction;
  // Normalising drops how far the stick is pushed: (0.5, 0) and (1, 0) give the same direction,
  // and a diagonal (1, 1) is no longer than a straight one. With a camera pitched 45 degrees,
  // forward input ends at a length of about 0.71 once y is cleared.
  direction = direction.normalized();
  // Flattened after normalising: under a tilted camera it is shorter than 1.
  direction.y = 0;
  return direction;
}

// Sorts a request by what the hero is doing. An unknown id is ignored, a charge is passed on even
// while another skill runs, and an idle hero fires at once. Otherwise the request may be stored as
// the running skill's successor, and a later request replaces an earlier one.
void UserControl::UseSkill(const std::string& inSkillID) {
  const SkillStaticData* row = SkillStaticData::GetStaticData(inSkillID);
  if (!row) return;
  if (row->IsChargeSkill()) {
    UseCharge(inSkillID, GetNowMoveDirection());
    return;
  }
  ::CharacterControl* hero = CharacterControl.get();
  CharacterSkillControl* runner = hero ? hero->CharacterSkillControl.get() : nullptr;
  if (!runner) return;
  const SkillStaticData* running = runner->NowSkillStaticData;
  if (!running) {
    ProcessFire(inSkillID);
    return;
  }
  // Only a skill past half of its using window takes a request to follow it.
  if (!runner->IsSkillUsing() || !runner->CheckCacheSkill()) return;
  const SkillStaticData* buffered = row;
  // With a chain A, B, C and B running, a tap of A stores C. If C is running, or a skill outside
  // the chain, there is no next step and A itself is stored.
  if (!NormalSkillIDs.empty() && inSkillID == NormalSkillIDs.front()) {
    // A tap of the first normal attack walks the chain one step on.
    const auto at = std::find(NormalSkillIDs.begin(), NormalSkillIDs.end(), running->ID);
    if (at != NormalSkillIDs.end() && std::next(at) != NormalSkillIDs.end())
      if (const SkillStaticData* next = SkillStaticData::GetStaticData(*std::next(at))) buffered = next;
  }
  // A running skill with combo group 0 takes no successor, so the request is dropped.
  if (running->COMBO_GROUP != 0) runner->NextSkillStaticData = buffered;
}

// Starts a skill on an idle hero, aimed by the hero's attack direction for that row and at the
// camera's current selection. Returns false when there is no hero or runner, a skill is already
// running or the id is unknown; otherwise the runner's answer.
bool UserControl::ProcessFire(const std::string& inSkillID) {
  ::CharacterControl* hero = CharacterControl.get();
  CharacterSkillControl* runner = hero ? hero->CharacterSkillControl.get() : nullptr;
  if (!runner || runner->NowSkillStaticData) return false;
  const SkillStaticData* row = SkillStaticData::GetStaticData(inSkillID);
  if (!row) return false;
  UseSkillInfo info(inSkillID, hero->AttackDirection(row),
                    engine::Ref<engine::Component>(::GameCameraControl::GetNowSelect()));
  return runner->UseSkill(info, false, false);
}

void UserControl::UseCharge(const std::string& inSkillID, engine::Vector3 inDirection) {
  ::CharacterControl* hero = CharacterControl.get();
  CharacterSkillControl* runner = hero ? hero->CharacterSkillControl.get() : nullptr;
  if (!runner) return;
  // A charge never restarts itself.
  if (runner->NowSkillStaticData && hero->CharacterData &&
      runner->NowSkillStaticData->ID == hero->CharacterData->ChargeSkillID)
    return;
  // The hero is turned before the skill starts, so the charge begins facing the way it will go.
  hero->FaceToImmediately(inDirection);
  runner->UseSkill(UseSkillInfo(inSkillID, inDirection), false, false);
  if (Services.TeachingOnSkillUse) Services.TeachingOnSkillUse(inSkillID);
}

// The charge button, the pad and the Space key all end here. The request goes through UseSkill, so
// the skill's row decides whether it is handled as a charge.
void UserControl::ProcessCharge() {
  const ::CharacterControl* hero = CharacterControl.get();
  if (!hero || !hero->CharacterData || hero->CharacterData->ChargeSkillID.empty()) return;
  UseSkill(hero->CharacterData->ChargeSkillID);
}

void UserControl::OnChargeButtonClick() { ProcessCharge(); }

void UserControl::OnNormalAtkButtonClick(bool inIsPress) {
  // The release is ignored. The request names the first attack of the chain whatever step is
  // running; UseSkill works out the next one.
  if (inIsPress && !NormalSkillIDs.empty()) UseSkill(NormalSkillIDs.front());
}

void UserControl::OnUseSkill(const UseSkillInfo& inUseSkillInfo) {
  if (Services.TeachingOnSkillUse) Services.TeachingOnSkillUse(inUseSkillInfo.SkillID);
  BattleStageControl* battle = BattleStageControl::Instance();
  if (battle && battle->StageMissionControl) battle->StageMissionControl->OnUseSkill(inUseSkillInfo.SkillID);
}

// The checks at the top are the precondition of the helpers below: the gamepad and keyboard steps
// use the HUD pointer without testing it again.
void UserControl::Update() {
  const GameControl* game = GameControl::Instance();
  if (!game || !game->GameReady || !BattleStageControl::Instance()) return;
  if (!BattleHUDControl || !HeroAlive()) return;

  engine::Vector2 move;
  if (!Input::GetJoystickNames().empty()) ProcessGamePad(move);
  // Runs after the pad, so a key wins on an axis both use: pad right with A held gives x = -1. It
  // must run without a pad too, since it is the step that sets NowMoveVector and moves the hero.
  ProcessKeyboard(move);
#ifdef GAME_DEV_KEYS
  ProcessDevelopmentKeys();
#endif
  ProcessTestKeys();
}

void UserControl::ProcessGamePad(engine::Vector2& ioMove) {
  const float horizontal = Input::GetAxis("Horizontal");
  const float vertical = Input::GetAxis("Vertical");
  // The axis becomes a full step of 1 or -1 past the threshold and is left as it was below it, so
  // a slight drift of the pad does not move the hero.
  if (horizontal > kAxisThreshold)
    ioMove.x = 1;
  else if (horizontal < -kAxisThreshold)
    ioMove.x = -1;
  if (vertical > kAxisThreshold)
    ioMove.y = 1;
  else if (vertical < -kAxisThreshold)
    ioMove.y = -1;

  ::BattleHUDControl* hud = BattleHUDControl.get();
  const float view = Input::GetAxis("RHorizontal");
  // A centred right stick releases both view buttons in each such frame. The keyboard step comes
  // later and can press them again in the same frame.
  if (std::fabs(view) < kAxisThreshold) {
    hud->OnLeftViewUp();
    hud->OnRightViewUp();
  } else if (view > kAxisThreshold) {
    hud->OnRightViewDown();
  } else if (view < -kAxisThreshold) {
    hud->OnLeftViewDown();
  }

  // The first button held acts and blocks the later ones. Buttons held for
  // an action that repeats (charge, attack, boost) act every frame; those
  // that open, switch or toggle something act once per press, so holding
  // the back button does not open and close the pause screen frame after
  // frame.
  BattleStageControl* battle = BattleStageControl::Instance();
  for (int index = 0; index <= 8; ++index) {
    // The result is dereferenced unchecked, so the loop's range must stay within the indices
    // JoystickButton knows.
    const KeyCode button = *engine::JoystickButton(index);
    if (!Input::GetKey(button)) continue;
    // A button that is held but was not pressed in this frame does nothing in the once-per-press
    // cases, yet it still ends the loop and blocks higher indices.
    const bool pressed = Input::GetKeyDown(button);
    switch (index) {
      case 0: ProcessCharge(); break;
      case 1: if (pressed) hud->OnClickHPItem(); break;
      case 2: PressA(hud->WarriorsButtonStyle.get()); break;
      case 3: PressB(hud->WarriorsButtonStyle.get()); break;
      case 4:
        if (pressed && battle && battle->GameCameraControl)
          battle->GameCameraControl->CameraTargetControl.OnTargetViewClick();
        break;
      case 5: if (pressed) hud->ChangePlayer(); break;
      case 6:
        if (pressed)
          if (GameControl* game = GameControl::Instance()) game->ProcessBackspace();
        break;
      case 7: if (pressed) hud->OnPetSkillMaskClick(); break;
      case 8: hud->OnBoostSkill(); break;
      default: break;
    }
    // Leaves the loop, not the switch: reached after the first held button whatever its case did.
    break;
  }
}

void UserControl::ProcessKeyboard(engine::Vector2& ioMove) {
  ::BattleHUDControl* hud = BattleHUDControl.get();
  // One branch runs per frame, and releases come before holds. If Q is let go while E stays down,
  // this frame reports the left release and the next one the right press.
  if (KeyOrUp(KeyCode::LeftArrow, KeyCode::Q))
    hud->OnLeftViewUp();
  else if (KeyOrUp(KeyCode::RightArrow, KeyCode::E))
    hud->OnRightViewUp();
  else if (KeyOrHeld(KeyCode::LeftArrow, KeyCode::Q))
    hud->OnLeftViewDown();
  else if (KeyOrHeld(KeyCode::RightArrow, KeyCode::E))
    hud->OnRightViewDown();

  // Later keys win: S over W, D over A.
  if (Input::GetKey(KeyCode::W)) ioMove.y = 1;
  if (Input::GetKey(KeyCode::A)) ioMove.x = -1;
  if (Input::GetKey(KeyCode::S)) ioMove.y = -1;
  if (Input::GetKey(KeyCode::D)) ioMove.x = 1;

  const JoystickControl* joystick = hud->MoveJoystick.get();
  // The stick is read afresh each frame because its move event needs a drag: a finger resting off
  // centre raises nothing, yet the hero must keep walking.
  NowMoveVector = m_IsJoystickMove && joystick ? joystick->Coordinates() : ioMove;
  // Called with a zero vector too, which is what stops the hero when the keys are let go.
  ProcessScreenPositionMove(NowMoveVector);

  WarriorsStyleControl* style = hud->WarriorsButtonStyle.get();
  if (Input::GetKeyDown(KeyCode::Space)) ProcessCharge();
  if (Input::GetKeyDown(KeyCode::U)) {
    // The flag is set before the style hears of the press, and cleared before it hears of the
    // release, so its handlers find the button in the matching state.
    MarkBPressed(style, true);
    PressB(style);
  }
  if (Input::GetKeyUp(KeyCode::U)) {
    MarkBPressed(style, false);
    ReleaseB(style);
  }
  // Acts in each frame Y is held, unlike U, which acts on the press and on the release.
  if (Input::GetKey(KeyCode::Y)) PressA(style);
  if (Input::GetKeyUp(KeyCode::Tab)) {
    const BattleStageControl* battle = BattleStageControl::Instance();
    if (battle && battle->GameCameraControl) battle->GameCameraControl->CameraTargetControl.OnTargetViewClick();
  }
}

void UserControl::ClearCoolDown() {
  if (CharacterControl && CharacterControl->CharacterSkillControl)
    CharacterControl->CharacterSkillControl->SkillCoolDownList.clear();
}

#ifdef GAME_DEV_KEYS
// Shortcuts for development builds. The skill keys act while held and clear the cooldowns after
// the request, so a cooldown does not hold back the next one. The GetKeyUp ones act once, on
// release.
void UserControl::ProcessDevelopmentKeys() {
  ::CharacterControl* hero = CharacterControl.get();
  ::BattleHUDControl* hud = BattleHUDControl.get();
  BattleStageControl* battle = BattleStageControl::Instance();
  if (!hero || !hud || !battle) return;
  WarriorsStyleControl* style = hud->WarriorsButtonStyle.get();

  if (Input::GetKey(KeyCode::Alpha6)) {
    PressB(style);
    ClearCoolDown();
  }
  if (Input::GetKey(KeyCode::Alpha7)) {
    PressA(style);
    ClearCoolDown();
  }
  // The speed changes by 1 per frame held, so half a second at 60 frames per second adds about 30.
  if (Input::GetKey(KeyCode::UpArrow))
    hero->SetNowSpeed(hero->CharacterSpeed + 1);
  else if (Input::GetKey(KeyCode::DownArrow))
    hero->SetNowSpeed(hero->CharacterSpeed - 1);

  if (Input::GetKey(KeyCode::RightBracket) && hero->CharacterData) {
    UseSkill(hero->CharacterData->ChangeSkillID);
    ClearCoolDown();
  }
  struct HotKey {
    KeyCode key;
    size_t index;
  };
  // The indices count from 0, so the left bracket asks for the fifth hot-key skill. A hero with
  // four skills has no index 4 and the key is passed over.
  for (const HotKey& k : {HotKey{KeyCode::LeftBracket, 4}, HotKey{KeyCode::P, 3}, HotKey{KeyCode::O, 2},
                          HotKey{KeyCode::I, 1}}) {
    if (!Input::GetKey(k.key) || Skills.size() <= k.index) continue;
    UseSkill(Skills[k.index]);
    ClearCoolDown();
  }

  if (Input::GetKeyUp(KeyCode::H)) hud->set_Visiable(!hud->Visiable());
  ::CharacterControl* main = battle->MainPlayerControl.get();
  if (Input::GetKeyUp(KeyCode::X)) {
    if (SoundControl* sound = SoundControl::Existing(); sound && sound->BGM) sound->BGM->mute = !sound->BGM->mute;
    if (Services.MotionBlur)
      Services.MotionBlur(1.0f);
    else
      Absent("AnimationEventUtility.MotionBlur");
  }
  if (Input::GetKeyUp(KeyCode::C)) hud->ProcessChangeControlPlayer();
  if (Input::GetKeyUp(KeyCode::G) && main) Kill(*main, *main);
  // Moving the start back by 30 makes the time measured from it 30 longer.
  if (Input::GetKeyUp(KeyCode::V)) battle->GameStartTime -= 30;
  if (Input::GetKeyUp(KeyCode::M) && main) {
    // Deaths may end waves: walk a copy.
    const BattleStageControl::NameMap<WaveControl> waves = battle->WaveMap();
    for (const auto& [name, entry] : waves) {
      const WaveControl* wave = entry.get();
      if (!wave || !wave->gameObject()->activeInHierarchy() || !wave->WaveEnable) continue;
      // The member list is copied for the same reason as the waves: a kill may change it during
      // the loop. The copies are Refs, so a member destroyed meanwhile tests as null.
      const std::vector<engine::Ref<::CharacterControl>> members = wave->MonsterList;
      for (const auto& member : members)
        if (member && member->IsVisible && member->Camp != main->Camp) Kill(*member, *main);
    }
  }
  // Shared by B, which passes the row of the main hero's own data, and N, which passes a fixed
  // row. An unknown row or a missing main hero does nothing.
  const auto changeModel = [&](const CharacterStaticData* inRow) {
    if (!main || !inRow) return;
    if (Services.ChangeModel)
      Services.ChangeModel(*main, *inRow);
    else
      Absent("ChangeModelHelper.ChangeModel");
  };
  if (Input::GetKeyUp(KeyCode::B) && main && main->CharacterData) changeModel(main->CharacterData->CharacterStaticData());
  if (Input::GetKeyUp(KeyCode::N)) changeModel(CharacterStaticData::GetStaticData("12011"));
  if (Input::GetKeyUp(KeyCode::Z) && main && main->CharacterSkillControl) main->CharacterSkillControl->StartPowerUpSkill();
  if (Input::GetKeyUp(KeyCode::Alpha1))
    if (CharacterAnimatorControl* animatorControl = hero->CharacterAnimatorControl())
      if (engine::Animator* animator = animatorControl->Animator()) animator->SetTrigger("1");
}
#endif

// Compiled with or without GAME_DEV_KEYS. J shakes the camera through the battle, and K flashes
// the hero if it carries a FlashControl.
void UserControl::ProcessTestKeys() {
  BattleStageControl* battle = BattleStageControl::Instance();
  if (Input::GetKeyDown(KeyCode::J) && battle) battle->StartShake({0, 0.15f, 0}, 70, 1);
  if (Input::GetKeyDown(KeyCode::K) && CharacterControl)
    if (FlashControl* flash = CharacterControl->GetComponent<FlashControl>()) flash->Flash();
}
