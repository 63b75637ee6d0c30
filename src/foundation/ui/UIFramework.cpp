#include "foundation/ui/UIFramework.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioComponents.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderComponents.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIComponents.h"
#include "engine/ui/UIEvent.h"
#include "foundation/resources/FileSystem.h"
#include "foundation/ui/BlockUI.h"
#include "foundation/ui/CanvasControl.h"
#include "foundation/ui/CustomColor.h"
#include "foundation/ui/FightValueUpMessageUI.h"
#include "foundation/ui/FloatingUpMessage.h"
#include "foundation/ui/FloatingUpMessage_Fast.h"
#include "foundation/ui/InputBox.h"
#include "foundation/ui/InputCheckBox.h"
#include "foundation/ui/LobbyToolBar.h"
#include "foundation/ui/MessageBoxControl.h"
#include "foundation/ui/NewLoadingPanel.h"
#include "foundation/ui/UIConnectionHost.h"
#include "foundation/ui/UIImageLocalization.h"
#include "foundation/ui/UILockControl.h"
#include "foundation/ui/UIServices.h"
#include "foundation/ui/UITextLocalization.h"
#include "foundation/ui/UITimedEvent.h"
#include "foundation/ui/WaitingBox.h"

void UIFramework::RegisterComponents() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  EngineHelper::SetFontSource([] { return FileSystem::Instance().Font(); });
  engine::ui::RegisterComponents();
  // Scenes and screen templates also carry the engine's cameras, listeners,
  // renderers, sounds and colliders.
  engine::render::RegisterComponents();
  engine::audio::RegisterComponents();
  engine::Physics::RegisterComponents();
  using engine::ComponentRegistry;
  using engine::UIHandlers;
  ComponentRegistry::Register<UITextLocalization>();
  ComponentRegistry::Register<UIImageLocalization>();
  ComponentRegistry::Register<CanvasControl>();
  ComponentRegistry::Register<MessageBoxControl>();
  ComponentRegistry::Register<InputBox>();
  ComponentRegistry::Register<InputCheckBox>();
  ComponentRegistry::Register<NewLoadingPanel>();
  ComponentRegistry::Register<BlockUI>();
  ComponentRegistry::Register<WaitingBox>();
  ComponentRegistry::Register<UILockControl>();
  ComponentRegistry::Register<GraphicIgnoreRaycast>();
  ComponentRegistry::Register<FloatingUpMessage>();
  ComponentRegistry::Register<FloatingUpMessage_Fast>();
  ComponentRegistry::Register<FightValueUpMessageUI>();
  ComponentRegistry::Register<CustomColor>();
  ComponentRegistry::Register<LobbyToolBar>();
  ComponentRegistry::Register<UITimedEvent>();

  UIHandlers::Register<MessageBoxControl>("OnOKButtonClick", &MessageBoxControl::OnOKButtonClick);
  UIHandlers::Register<MessageBoxControl>("OnNOButtonClick", &MessageBoxControl::OnNOButtonClick);
  UIHandlers::Register<MessageBoxControl>("OnCancelClick", &MessageBoxControl::OnCancelClick);
  UIHandlers::Register<MessageBoxControl>("OnGoldButtonClick", &MessageBoxControl::OnGoldButtonClick);
  UIHandlers::Register<MessageBoxControl>("OnContinueButtonClick", &MessageBoxControl::OnContinueButtonClick);
  UIHandlers::Register<MessageBoxControl>("OnReSetButtonClick", &MessageBoxControl::OnReSetButtonClick);
  UIHandlers::Register<MessageBoxControl>("_Hide", &MessageBoxControl::_Hide);
  UIHandlers::Register<InputBox>("OnConfirm", &InputBox::OnConfirm);
  UIHandlers::Register<InputBox>("OnRandom", &InputBox::OnRandom);
  UIHandlers::Register<InputCheckBox>("OnOK", &InputCheckBox::OnOK);
  UIHandlers::Register<InputCheckBox>("OnCancel", &InputCheckBox::OnCancel);
  UIHandlers::Register<NewLoadingPanel>("OnClick", &NewLoadingPanel::OnClick);
  UIHandlers::Register<WaitingBox>("OnCancel", &WaitingBox::OnCancel);
  UIHandlers::Register<UILockControl>("OnClick", &UILockControl::OnClick);
  UIHandlers::Register<FloatingUpMessage>("OnClose", &FloatingUpMessage::OnClose);
  UIHandlers::Register<FloatingUpMessage_Fast>("OnClose", &FloatingUpMessage_Fast::OnClose);
  UIHandlers::Register<FightValueUpMessageUI>("OnClose", &FightValueUpMessageUI::OnClose);
}

void UIFramework::Install() {
  RegisterComponents();
  UIConnectionHost::Install();
  UIServices& ui = UIServices::Current();
  if (!ui.SetMainCameraCullingMask) {
    ui.SetMainCameraCullingMask = [](int mask) {
      engine::Camera* camera = engine::Camera::main();
      if (camera) camera->cullingMask = mask;
      return camera != nullptr;
    };
  }
}

engine::GameObject* UIFramework::InstantiateBuiltIn(std::string_view path) {
  RegisterComponents();
  engine::GameObject* asset = engine::Resources::LoadTemplate(path);
  if (!asset) {
    engine::Log::Errorf("[UI] the built-in template {} is missing", path);
    return nullptr;
  }
  engine::GameObject* copy = FileSystem::InstantiateObject(asset);
  engine::Destroy(asset);
  return copy;
}

void UIFramework::PutOnTopCanvas(engine::GameObject* go, bool anyCanvas) {
  if (!go) return;
  engine::Transform* parent = nullptr;
  if (CanvasControl* top = CanvasControl::TopCanva())
    parent = top->transform();
  else if (anyCanvas)
    if (engine::Canvas* canvas = engine::GameObject::FindObjectOfType<engine::Canvas>()) parent = canvas->transform();
  if (parent) go->transform()->SetParent(parent, false);
  go->transform()->SetAsLastSibling();
}
