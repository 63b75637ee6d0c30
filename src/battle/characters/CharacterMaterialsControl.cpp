#include "battle/characters/CharacterMaterialsControl.h"

#include "battle/characters/FlashControl.h"
#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"

void CharacterMaterialsControl::ChangeMaterials() {
  if (m_NewMaterial.empty()) return;
  UVList.clear();
  for (engine::SkinnedMeshRenderer* mesh : gameObject()->GetComponentsInChildren<engine::SkinnedMeshRenderer>(false)) {
    // Each mesh draws with its own copies, so its looks stay its own.
    std::vector<std::shared_ptr<engine::Material>> copies;
    for (const auto& material : m_NewMaterial)
      copies.push_back(material ? std::make_shared<engine::Material>(*material) : nullptr);
    mesh->set_materials(std::move(copies));
    if (UVOffsetControl* scroller = mesh->gameObject()->GetComponent<UVOffsetControl>()) {
      UVList.emplace_back(scroller);
      scroller->set_enabled(true);
    }
  }
  // Later resets of the flash go back to the swapped materials.
  if (engine::Transform* parent = transform()->parent())
    if (FlashControl* flash = parent->gameObject()->GetComponent<FlashControl>()) flash->SaveNowSetting();
}

void CharacterMaterialsControl::Update() {
  if (Test == IsShow) return;
  IsShow = Test;
  ChangeMaterials();
}
