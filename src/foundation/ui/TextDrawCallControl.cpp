/*
 * Reset does the batching: it makes the root if needed, copies each unseen text through CopyOf,
 * then walks OldNewTextMap to bring the living pairs up to date. CopyOf also puts a
 * TextPairDrawCallControl on the source's object, so between two Resets the copy still follows
 * that object's showing and hiding.
 */
#include "foundation/ui/TextDrawCallControl.h"

#include "engine/core/GameObject.h"
#include "foundation/core/EngineHelper.h"
#include "foundation/resources/FileSystem.h"

#include <vector>

void TextPairDrawCallControl::Show(bool shown) {
  EngineHelper::SetActivity(PairText.get(), shown);
  EngineHelper::SetActivity(PairObject.get(), shown);
  EngineHelper::SetActivity(ReverseObject.get(), !shown);
}

void TextDrawCallControl::InitRoot() {
  if (TextRoot) return;
  engine::GameObject* root = engine::GameObject::Create("TextRoot");
  root->transform()->SetParent(transform(), true);
  root->transform()->SetLocalScale(engine::Vector3::one());
  root->transform()->SetLocalPosition(engine::Vector3::zero());
  TextRoot = root;
}

// Needs TextRoot, so InitRoot has to run first, as it does in Reset.
engine::Text* TextDrawCallControl::CopyOf(engine::Text& source) {
  engine::Text* copy = FileSystem::InstantiateObject(&source);
  if (!copy) return nullptr;
  engine::Transform* t = copy->transform();
  t->SetParent(TextRoot->transform(), true);
  t->SetLocalScale(engine::Vector3::one());
  // Rotation is taken only here; Reset later refreshes place, size and words.
  t->SetRotation(source.transform()->rotation());
  copy->raycastTarget = false;
  OldNewTextMap[source.GetInstanceID()] = TextPair{&source, copy};
  NewTextSet.insert(copy->GetInstanceID());
  source.gameObject()->AddComponent<TextPairDrawCallControl>()->PairText = copy;
  return copy;
}

void TextDrawCallControl::Reset() {
  InitRoot();
  if (engine::GameObject* root = FindRoot.get()) {
    const std::vector<engine::Text*> texts = root->GetComponentsInChildren<engine::Text>(false);
    for (engine::Text* text : texts) {
      const std::uint64_t id = text->GetInstanceID();
      // FindRoot may hold TextRoot too, so a copy found by the search must not be copied in turn.
      if (OldNewTextMap.contains(id) || NewTextSet.contains(id)) continue;
      CopyOf(*text);
    }
  }
  for (const auto& [id, pair] : OldNewTextMap) {
    engine::Text* source = pair.source.get();
    engine::Text* copy = pair.copy.get();
    // A pair whose source or copy is gone stays in the map and is passed over.
    if (!source || !copy) continue;
    copy->transform()->SetPosition(source->transform()->position());
    if (auto* to = copy->GetComponent<engine::RectTransform>()) {
      const engine::Rect size = engine::RectTransform::WorldRectOf(*source->gameObject());
      to->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, size.width);
      to->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, size.height);
    }
    // Only the text component is switched off. The object stays active, so its
    // TextPairDrawCallControl does not take this for a hide.
    source->set_enabled(false);
    copy->set_enabled(true);
    copy->text = source->text;
  }
}

void TextDrawCallPositionControl::Update() {
  const engine::Transform* target = Target.get();
  if (!target) return;
  if (!_RectT) _RectT = GetComponent<engine::RectTransform>();
  if (engine::RectTransform* rect = _RectT.get()) rect->transform()->SetPosition(target->position());
}
