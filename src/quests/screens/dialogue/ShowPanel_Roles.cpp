/*
 * Fills one portrait slot for a dialogue line and keeps its effects and draw order. SetRole sets
 * scale and colour, brings in a picture or a live model, adds the effects one by one and sends the
 * motion last, when the model is there to take it. Loads take frames in which the panel or its
 * images may be destroyed, so the tasks hold checked handles and test them after every co_yield.
 * Effects with a known life are booked in RunEffectMap, which RemoveEffect clears by unscaled
 * time.
 */
#include "engine/core/Log.h"
#include "engine/render/TimedSelfDestruct.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Time.h"
#include "foundation/core/DataTable.h"
#include "foundation/effects/EffectControl.h"
#include "foundation/resources/FileSystem.h"
#include "foundation/ui/ImageLerpControl.h"
#include "quests/model/DialogStaticData.h"
#include "quests/screens/dialogue/ShowPanel.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace {

// Gives null only for a null image: a missing component is added on the spot, so even SortRole,
// which just reads colours, may add one.
ImageLerpControl* LerpOf(engine::Component* inImage) {
  if (!inImage) return nullptr;
  ImageLerpControl* lerp = inImage->GetComponent<ImageLerpControl>();
  return lerp ? lerp : inImage->gameObject()->AddComponent<ImageLerpControl>();
}

void DestroyChildren(engine::Component* inParent) {
  if (!inParent) return;
  engine::Transform* t = inParent->transform();
  // Runs from the last child to the first, so the indexes still to visit stay right even if a
  // destroyed child leaves the list at once.
  for (int i = t->childCount() - 1; i >= 0; --i) engine::Destroy(t->GetChild(i)->gameObject());
}

void SetActive(engine::Component* inComponent, bool inActive) {
  if (inComponent) inComponent->gameObject()->SetActive(inActive);
}

std::string Lower(std::string inText) {
  std::transform(inText.begin(), inText.end(), inText.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return inText;
}

// The motion files of a list: the pieces that name a file (with a '.').
std::vector<std::string> MotionFiles(const std::string& inList) {
  std::vector<std::string> files;
  for (std::string& piece : DialogStaticData::SplitList(inList))
    if (piece.find('.') != std::string::npos) files.push_back(std::move(piece));
  return files;
}

// The first of two files is the lead-in and the second the main motion; further files are ignored.
// A single file is the main motion with no lead-in, and a list without files leaves the model
// untouched.
void SendMotion(RenderToTextureLive2dModel* inModel, const std::string& inList, bool IsFace) {
  const std::vector<std::string> files = MotionFiles(inList);
  if (files.size() >= 2)
    inModel->SetMotion(files[0], files[1], IsFace);
  else if (files.size() == 1)
    inModel->SetMotion(std::string(), files[0], IsFace);
}

}  // namespace

// Makes the image fully transparent in its target colour: a lerp colour of (1, 0.5, 0.5, 1) gives
// the image (1, 0.5, 0.5, 0). The lerp keeps its own alpha, so SetRole must set the lerp colour
// first.
void ShowPanel::SetInitColor(engine::Graphic* inImage) {
  if (!inImage) return;
  const ImageLerpControl* lerp = inImage->GetComponent<ImageLerpControl>();
  engine::Color color = lerp ? lerp->Color : engine::Color::white();
  color.a = 0;
  inImage->color = color;
}

// Strings and the list are taken by value because the task outlives the call, and references could
// dangle after a co_yield. Empty or unreadable scale, colour and model values leave the slot as
// the last line set it. A model path of "no" wins over a picture name, and a picture name wins
// over a model path.
engine::Task ShowPanel::SetRole(engine::RawImage* inRole, int inIndex, std::string inModelPath, std::string inMotion,
                                std::string inFace, std::string inScale, std::string inColor,
                                std::vector<std::string> inEffects, engine::RawImage* inMonsterImage,
                                std::string inMonsterImageName, std::string inMonsterPrefab) {
  engine::Ref<ShowPanel> self(this);
  engine::Ref<engine::RawImage> role(inRole);
  engine::Ref<engine::RawImage> monster(inMonsterImage);
  const size_t slot = static_cast<size_t>(inIndex);
  if (!role || !monster || slot >= RoleModels.size()) co_return;
  // 1.
  ImageLerpControl* roleLerp = LerpOf(role.get());
  ImageLerpControl* monsterLerp = LerpOf(monster.get());
  // 2.
  if (float s = 0; DataTable::TryParseFloat(inScale, s)) {
    role->transform()->SetLocalScale({s, s, s});
    monster->transform()->SetLocalScale({s, s, s});
  }
  // 3.
  if (std::optional<engine::Color> color = ParseHtmlColor(inColor)) {
    // The colour goes to the lerp, not to the image, and SortRole later reads its red from there.
    roleLerp->Color = *color;
    monsterLerp->Color = *color;
  }
  // 4.
  if (inModelPath == "no") {
    SetActive(role.get(), false);
    DestroyChildren(monster.get());
  } else if (!inMonsterImageName.empty()) {
    SetActive(role.get(), true);
    // Only the image is switched off. The role object stays active, so effects that step 5 hangs
    // under it can still show.
    role->set_enabled(false);
    SetActive(monster.get(), false);
    DestroyChildren(monster.get());
    std::shared_ptr<engine::Texture2D> texture;
    if (std::optional<std::string> path = SafeResourcePath(std::string(MonsterImagePath) + inMonsterImageName)) {
      // The callback writes to a local by reference, which works because the local lives in the
      // task's frame across the co_yield.
      co_yield FileSystem::Instance().CoLoadTexture2DAsync(
          *path, [&texture](std::shared_ptr<engine::Texture2D> t) { texture = std::move(t); });
      if (!self || !monster) co_return;
    } else {
      engine::Log::Errorf("[ShowPanel] refused picture name {}", inMonsterImageName);
    }
    SetActive(monster.get(), true);
    // After a refused name the texture is still null, so the picture of an earlier line is taken
    // off rather than kept.
    if (texture != monster->texture) monster->texture = texture;
    SetInitColor(monster.get());
    if (!inMonsterPrefab.empty()) {
      engine::GameObject* loaded = nullptr;
      if (std::optional<std::string> path = SafeResourcePath(inMonsterPrefab)) {
        co_yield FileSystem::Instance().CoLoadGameObjectAsync(*path,
                                                              [&loaded](engine::GameObject* go) { loaded = go; });
        if (!self || !monster) co_return;
      }
      if (loaded) {
        engine::Instantiate(*loaded, monster->transform());
        if (auto* lerp = monster->GetComponent<ImageLerpControl>()) lerp->RefreshAllImage();
      } else {
        // Reached both for a refused path and for a load that gave nothing.
        engine::Log::Errorf("[ShowPanel] picture template {} did not load", inMonsterPrefab);
      }
    }
  } else if (!inModelPath.empty()) {
    // The old model goes before the load starts, and its handle is cleared, so the slot stays
    // empty if the new one is refused or fails.
    if (RoleModels[slot]) {
      RoleModels[slot]->ReleaseTexture();
      engine::Destroy(RoleModels[slot]->gameObject());
      RoleModels[slot] = {};
    }
    DestroyChildren(monster.get());
    SetActive(role.get(), false);
    SetActive(monster.get(), false);
    engine::GameObject* loaded = nullptr;
    if (std::optional<std::string> path = SafeResourcePath(inModelPath)) {
      co_yield FileSystem::Instance().CoLoadGameObjectAsync(*path, [&loaded](engine::GameObject* go) { loaded = go; });
      if (!self || !role) co_return;
    } else {
      engine::Log::Errorf("[ShowPanel] refused role model path {}", inModelPath);
    }
    if (loaded && loaded->GetComponent<RenderToTextureLive2dModel>()) {
      engine::GameObject* copy = engine::Instantiate(*loaded);
      auto* model = copy->GetComponent<RenderToTextureLive2dModel>();
      // Both fields are set before the co_yield below, so the copy has them when the next frame
      // runs.
      model->image = role;
      model->IsLoadWeapon = false;
      self->RoleModels[slot] = engine::Ref<RenderToTextureLive2dModel>(model);
      SetInitColor(role.get());
    }
    // Leaves the new model one frame before its image is shown.
    co_yield engine::NextFrame{};
    if (!self || !role) co_return;
    SetActive(role.get(), true);
    role->set_enabled(true);
    if (monster) SetActive(monster.get(), false);
  }
  // 5.
  for (const std::string& name : inEffects) {
    if (name.empty()) continue;
    // Waits for each effect before the next, so they become children in list order and NowEffect
    // ends up as the last one created.
    co_yield self->CreateEffect(role->gameObject(), name);
    if (!self || !role) co_return;
  }
  // 6.
  self->ProcessRoleAnimator(inIndex, inMotion, inFace);
}

void ShowPanel::ProcessRoleAnimator(int inIndex, const std::string& inMotion, const std::string& inFace) {
  engine::Animator* animator = inIndex >= 0 && static_cast<size_t>(inIndex) < RoleAnimators.size()
                                   ? RoleAnimators[static_cast<size_t>(inIndex)].get()
                                   : nullptr;
  // An empty motion stops the animator and also drops the face, because it returns before the
  // model is reached.
  if (inMotion.empty()) {
    if (animator) animator->set_enabled(false);
    return;
  }
  ProcessLiveMotion(inIndex, inMotion, inFace);
  std::string trigger;
  // The last piece without a dot wins: "a.mot-Nod-Wave" fires "wave". Triggers in the controller
  // must therefore be named in lower case.
  for (const std::string& piece : DialogStaticData::SplitList(inMotion))
    if (piece.find('.') == std::string::npos) trigger = piece;
  if (!animator) return;
  if (trigger.empty()) {
    animator->set_enabled(false);
    return;
  }
  // An earlier line may have switched the animator off, so it is turned on before the trigger is
  // set.
  animator->set_enabled(true);
  animator->SetTrigger(Lower(trigger));
}

void ShowPanel::ProcessLiveMotion(int inIndex, const std::string& inMotion, const std::string& inFace) {
  if (inIndex < 0 || static_cast<size_t>(inIndex) >= RoleModels.size()) return;
  RenderToTextureLive2dModel* model = RoleModels[static_cast<size_t>(inIndex)].get();
  if (!model) return;
  SendMotion(model, inMotion, false);
  SendMotion(model, inFace, true);
}

// Looks for a template under "Effect/" first and then, by name, in the catalogue, which is kept
// switched off under the panel once loaded and reused. If neither has the name, or the parent is
// gone by then, it ends without an effect.
engine::Task ShowPanel::CreateEffect(engine::GameObject* inParent, std::string inEffectName) {
  if (inEffectName.empty()) co_return;
  engine::Ref<ShowPanel> self(this);
  engine::Ref<engine::GameObject> parent(inParent);
  const engine::GameObject* found = nullptr;
  engine::GameObject* loaded = nullptr;
  std::optional<std::string> path = SafeResourcePath("Effect/" + inEffectName);
  if (!path) {
    engine::Log::Errorf("[ShowPanel] refused effect name {}", inEffectName);
    co_return;
  }
  co_yield FileSystem::Instance().CoLoadGameObjectAsync(*path, [&loaded](engine::GameObject* go) { loaded = go; });
  if (!self) co_return;
  found = loaded;
  if (!found) {
    if (!self->ShowEffectList) {
      engine::GameObject* catalogue = nullptr;
      co_yield FileSystem::Instance().CoLoadGameObjectAsync(std::string(EffectListPath) + inEffectName,
                                                            [&catalogue](engine::GameObject* go) { catalogue = go; });
      if (!self) co_return;
      if (catalogue) {
        engine::GameObject* copy = engine::Instantiate(*catalogue, self->transform());
        copy->SetActive(false);
        self->ShowEffectList = engine::Ref<::ShowEffectList>(copy->GetComponent<::ShowEffectList>());
      }
    }
    if (self->ShowEffectList) {
      for (const auto& effect : self->ShowEffectList->EffectList) {
        if (effect && effect->name() == inEffectName) {
          found = effect.get();
          break;
        }
      }
    }
  }
  if (!found || !parent) co_return;
  engine::GameObject* effect = engine::Instantiate(*found, parent->transform());
  effect->SetActive(true);
  effect->transform()->SetLocalPosition({0, 0, 0});
  self->NowEffect = engine::Ref<engine::GameObject>(effect);
  float life = 0;
  if (const auto* destruct = effect->GetComponent<engine::TimedSelfDestruct>(); destruct && destruct->lifeTime > 0)
    life = destruct->lifeTime;
  // A positive LiveTime replaces the self-destruct life: with lifeTime 1 and LiveTime 2, an effect
  // made at 10 s expires at 12 s.
  if (const auto* control = effect->GetComponent<EffectControl>(); control && control->LiveTime > 0)
    life = control->LiveTime;
  // Without a life the effect is not booked, so RemoveEffect will not touch it. Unscaled time is
  // used because the show pauses the game, which would stop a scaled clock.
  if (life > 0) self->RunEffectMap.emplace_back(engine::Ref<engine::GameObject>(effect), engine::Time::unscaledTime() + life);
}

void ShowPanel::RemoveEffect() {
  if (RunEffectMap.empty()) return;
  const float now = engine::Time::unscaledTime();
  // Expired effects are collected first, because DestoryEffect erases from the same vector and
  // would break the loop over it.
  std::vector<engine::GameObject*> expired;
  for (const auto& [effect, expiry] : RunEffectMap)
    if (expiry < now && effect) expired.push_back(effect.get());
  // Also drops entries whose effect was destroyed elsewhere.
  std::erase_if(RunEffectMap, [](const auto& entry) { return !entry.first; });
  for (engine::GameObject* effect : expired) DestoryEffect(effect);
}

void ShowPanel::DestoryEffect(engine::GameObject* inEffect) {
  if (!inEffect) return;
  std::erase_if(RunEffectMap, [inEffect](const auto& entry) { return entry.first.get() == inEffect; });
  // Hidden first, so it is out of sight even if the destruction is carried out later.
  inEffect->SetActive(false);
  engine::Destroy(inEffect);
}

void ShowPanel::SortRole() {
  std::array<engine::RawImage*, 3> roles = Roles();
  std::vector<std::pair<ImageLerpControl*, engine::RawImage*>> order;
  for (engine::RawImage* role : roles) {
    // A missing slot leaves the whole order as it was.
    if (!role) return;
    order.emplace_back(LerpOf(role), role);
  }
  // Reds closer than 1/255 compare equal.
  std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) {
    return static_cast<int>(std::trunc((a.first->Color.r - b.first->Color.r) * 255.0f)) < 0;
  });
  for (size_t i = 0; i < order.size(); ++i) {
    // The parent is moved, not the image, so the three holders must be siblings for these indexes
    // to order them. Going up from 0 keeps the places already given.
    engine::Transform* holder = order[i].second->transform()->parent();
    if (holder) holder->SetSiblingIndex(static_cast<int>(i));
  }
}
