/*
 * Makes the UI framework usable: it tells the engine which component types, state behaviours and
 * named handlers exist, connects the network host and camera hook, and creates and places built-in
 * screens. RegisterComponents is the base step that both Install and InstantiateBuiltIn run first,
 * so a template can be read whichever is called first. The registrations happen once per process,
 * while hooks are looked at again on each call. A built-in screen is typically made with
 * InstantiateBuiltIn and then given its place with PutOnTopCanvas.
 */
#include "foundation/ui/UIFramework.h"

#include "engine/anim/Animator.h"
#include "engine/anim/StateMachineBehaviour.h"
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
#include "foundation/core/WaitSeconds.h"
#include "foundation/resources/FileSystem.h"
#include "foundation/ui/BlockUI.h"
#include "foundation/ui/ButtonClickEffectControl.h"
#include "foundation/ui/ButtonControl.h"
#include "foundation/ui/CalculatorControl.h"
#include "foundation/ui/CenterScrollRect.h"
#include "foundation/ui/CircleButtonListControl.h"
#include "foundation/ui/DragRotationControl.h"
#include "foundation/ui/FontReplaceControl.h"
#include "foundation/ui/IPhoneXUI.h"
#include "foundation/ui/IconFlashControl.h"
#include "foundation/ui/IconStarControl.h"
#include "foundation/ui/ImageLerpControl.h"
#include "foundation/ui/ImgAutoRotationControl.h"
#include "foundation/ui/NewButtonControl.h"
#include "foundation/ui/RawImageUVOffsetControl.h"
#include "foundation/ui/RectTransToTrans.h"
#include "foundation/ui/SelectButtonGroup.h"
#include "foundation/ui/SelectObj.h"
#include "foundation/ui/ShakeObject.h"
#include "foundation/ui/TextDrawCallControl.h"
#include "foundation/ui/TextToggle.h"
#include "foundation/ui/UIClose.h"
#include "foundation/ui/UIEffect.h"
#include "foundation/ui/UIFollow3DControl.h"
#include "foundation/ui/UIModelHelper.h"
#include "foundation/ui/UISelectable.h"
#include "foundation/ui/UISound.h"
#include "foundation/ui/UITextSizeFitter.h"
#include "foundation/ui/UVOffsetControl.h"
#include "foundation/ui/UnscaledParticleSystem.h"
#include "foundation/ui/CanvasControl.h"
#include "foundation/ui/CustomColor.h"
#include "foundation/ui/FightValueUpMessageUI.h"
#include "foundation/ui/FloatingUpMessage.h"
#include "foundation/ui/FloatingUpMessage_Fast.h"
#include "foundation/ui/InputBox.h"
#include "foundation/ui/InputCheckBox.h"
#include "foundation/ui/MessageBoxControl.h"
#include "foundation/ui/NewLoadingPanel.h"
#include "foundation/ui/UIConnectionHost.h"
#include "foundation/ui/UIImageLocalization.h"
#include "foundation/ui/UILockControl.h"
#include "foundation/ui/UIServices.h"
#include "foundation/ui/UITextLocalization.h"
#include "foundation/ui/UITimedEvent.h"
#include "foundation/ui/WaitingBox.h"

// Two kinds of work with different lifetimes: the font source is set on every call, the
// registrations below the flag run once. Anything that a reset can clear belongs above the early
// return, anything that must not be registered twice belongs below it. The font lambda asks
// FileSystem each time it runs, so it holds no font of its own.
void UIFramework::RegisterComponents() {
  // A hook, set again on every call: a test may have emptied it since.
  EngineHelper::SetFontSource([] { return FileSystem::Instance().Font(); });
  // A plain static without a lock, which is enough because the class is used from the main thread
  // only. It is set before the registrations start, so a nested call would return at once instead
  // of registering twice.
  static bool registered = false;
  if (registered) return;
  registered = true;
  // The engine's own types are registered ahead of the framework's. Templates mix both, for
  // example a CanvasControl or ButtonControl beside engine images and animators, so leaving out
  // either group would leave part of a template unknown.
  engine::ui::RegisterComponents();
  // Scenes and screen templates also carry the engine's cameras, listeners,
  // renderers, sounds, colliders and animators.
  engine::render::RegisterComponents();
  engine::audio::RegisterComponents();
  engine::Physics::RegisterComponents();
  engine::ComponentRegistry::Register<engine::Animator>();
  using engine::ComponentRegistry;
  using engine::UIHandlers;
  // A new component that templates carry needs a line in this list; including its header alone
  // does not make it known to the registry.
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
  // Declared in UILockControl.h, beside the lock it has no code in common with.
  ComponentRegistry::Register<GraphicIgnoreRaycast>();
  ComponentRegistry::Register<FloatingUpMessage>();
  ComponentRegistry::Register<FloatingUpMessage_Fast>();
  ComponentRegistry::Register<FightValueUpMessageUI>();
  ComponentRegistry::Register<CustomColor>();
  ComponentRegistry::Register<UITimedEvent>();
  // The widgets screen templates carry.
  ComponentRegistry::Register<UISound>();
  ComponentRegistry::Register<ButtonClickEffectControl>();
  ComponentRegistry::Register<NewButtonControl>();
  ComponentRegistry::Register<IPhoneXUI>();
  ComponentRegistry::Register<FontReplaceControl>();
  ComponentRegistry::Register<UITextSizeFitter>();
  ComponentRegistry::Register<UIFollow3DControl>();
  ComponentRegistry::Register<UIEffect>();
  ComponentRegistry::Register<UIModelHelper>();
  ComponentRegistry::Register<UISelectable>();
  ComponentRegistry::Register<UISelectableButton>();
  ComponentRegistry::Register<CenterScrollRect>();
  ComponentRegistry::Register<ButtonControl>();
  ComponentRegistry::Register<SelectButtonGroup>();
  ComponentRegistry::Register<SelectButton>();
  ComponentRegistry::Register<SelectObj>();
  ComponentRegistry::Register<CircleButtonListControl>();
  ComponentRegistry::Register<CircleObject>();
  ComponentRegistry::Register<TextToggle>();
  ComponentRegistry::Register<CalculatorControl>();
  ComponentRegistry::Register<DragRotationControl>();
  ComponentRegistry::Register<ImageLerpControl>();
  ComponentRegistry::Register<ShakeObject>();
  ComponentRegistry::Register<IconStarControl>();
  ComponentRegistry::Register<ImgAutoRotationControl>();
  ComponentRegistry::Register<RawImageUVOffsetControl>();
  ComponentRegistry::Register<UVOffsetControl>();
  ComponentRegistry::Register<UnscaledParticleSystem>();
  ComponentRegistry::Register<RectTransToTrans>();
  ComponentRegistry::Register<TextDrawCallControl>();
  ComponentRegistry::Register<TextPairDrawCallControl>();
  ComponentRegistry::Register<TextDrawCallPositionControl>();
  // Animator controllers name these on their states.
  engine::StateMachineBehaviourRegistry::Register<UIClose>();
  // State behaviours go into their own registry, separate from the components above, because they
  // sit on animator states and not on game objects.
  engine::StateMachineBehaviourRegistry::Register<IconFlashControl>();
  engine::StateMachineBehaviourRegistry::Register<WaitSeconds>();

  // Each entry ties a component type and a string to a member function, so that templates can name
  // the method to run. The string is data: renaming a C++ method must leave it as it is, or
  // templates that use the old name no longer find their handler. The same string may appear under
  // several types, as OnClose does for the three toast classes below, so the type is needed to
  // tell them apart.
  UIHandlers::Register<MessageBoxControl>("OnOKButtonClick", &MessageBoxControl::OnOKButtonClick);
  UIHandlers::Register<MessageBoxControl>("OnNOButtonClick", &MessageBoxControl::OnNOButtonClick);
  UIHandlers::Register<MessageBoxControl>("OnCancelClick", &MessageBoxControl::OnCancelClick);
  UIHandlers::Register<MessageBoxControl>("OnGoldButtonClick", &MessageBoxControl::OnGoldButtonClick);
  UIHandlers::Register<MessageBoxControl>("OnContinueButtonClick", &MessageBoxControl::OnContinueButtonClick);
  UIHandlers::Register<MessageBoxControl>("OnReSetButtonClick", &MessageBoxControl::OnReSetButtonClick);
  // The leading underscore belongs to the handler's name and has to match exactly.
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
  UIHandlers::Register<UISound>("OnClick", &UISound::OnClick);
  UIHandlers::Register<ButtonClickEffectControl>("Show", &ButtonClickEffectControl::Show);
  UIHandlers::Register<NewButtonControl>("FireUpEvent", &NewButtonControl::FireUpEvent);
  UIHandlers::Register<UISelectableButton>("UISelect", &UISelectableButton::UISelect);
  UIHandlers::Register<UISelectableButton>("Select", &UISelectableButton::Select);
  UIHandlers::Register<UISelectableButton>("SetEnable", &UISelectableButton::SetEnable);
  UIHandlers::Register<CenterScrollRect>("RefillCells", &CenterScrollRect::RefillCells);
  UIHandlers::Register<SelectButton>("OnClick", &SelectButton::OnClick);
  UIHandlers::Register<SelectObj>("OnClick", &SelectObj::OnClick);
  UIHandlers::Register<CircleButtonListControl>("OnUp", &CircleButtonListControl::OnUp);
  UIHandlers::Register<TextToggle>("OnToggle", &TextToggle::OnToggle);
  UIHandlers::Register<TextToggle>("Refresh", &TextToggle::Refresh);
  UIHandlers::Register<CalculatorControl>("OnNumber", &CalculatorControl::OnNumber);
  UIHandlers::Register<CalculatorControl>("OnBackspace", &CalculatorControl::OnBackspace);
  UIHandlers::Register<ImageLerpControl>("RefreshAllImage", &ImageLerpControl::RefreshAllImage);
  UIHandlers::Register<RectTransToTrans>("Reset", &RectTransToTrans::Reset);
  UIHandlers::Register<TextDrawCallControl>("InitRoot", &TextDrawCallControl::InitRoot);
  UIHandlers::Register<TextDrawCallControl>("Reset", &TextDrawCallControl::Reset);
}

// Order matters: installing the connection host can turn waiting questions into message boxes at
// once, and those need their component types and click handlers registered by then. Repeated calls
// are harmless because each of the three steps checks for itself whether its work is done.
void UIFramework::Install() {
  RegisterComponents();
  UIConnectionHost::Install();
  UIServices& ui = UIServices::Current();
  // Filled only when empty, so a hook that another subsystem set earlier wins and later calls do
  // not overwrite it.
  if (!ui.SetMainCameraCullingMask) {
    ui.SetMainCameraCullingMask = [](int mask) {
      // The camera is looked up on every call instead of being captured, so the hook follows scene
      // changes and works for a camera created after Install.
      engine::Camera* camera = engine::Camera::main();
      if (camera) camera->cullingMask = mask;
      // Tells the caller whether a camera took the mask: false while the scene has no main camera,
      // in which case nothing was changed.
      return camera != nullptr;
    };
  }
}

engine::GameObject* UIFramework::InstantiateBuiltIn(std::string_view path) {
  // Lets a built-in screen be made before any canvas has run Install; after the first time it
  // costs little more than setting the font source.
  RegisterComponents();
  engine::GameObject* asset = engine::Resources::LoadTemplate(path);
  // A missing template is logged with its path and reported as null, so callers have to check the
  // result before using it.
  if (!asset) {
    engine::Log::Errorf("[UI] the built-in template {} is missing", path);
    return nullptr;
  }
  engine::GameObject* copy = FileSystem::InstantiateObject(asset);
  // The loaded template serves only as the source of the copy. It is destroyed here so that it
  // does not stay behind beside the live object; the next call for the same path loads it again.
  engine::Destroy(asset);
  return copy;
}

void UIFramework::PutOnTopCanvas(engine::GameObject* go, bool anyCanvas) {
  // Accepts null, so the result of InstantiateBuiltIn can be passed on without a check in between.
  if (!go) return;
  engine::Transform* parent = nullptr;
  // The registry's top canvas comes first, and the scene is searched only when there is none and
  // anyCanvas allows it. With anyCanvas false and no top canvas, parent stays null and the object
  // remains where it is in the hierarchy.
  if (CanvasControl* top = CanvasControl::TopCanva())
    parent = top->transform();
  else if (anyCanvas)
    if (engine::Canvas* canvas = engine::GameObject::FindObjectOfType<engine::Canvas>()) parent = canvas->transform();
  // The false argument keeps the local position, rotation and scale, so a screen lies in its new
  // canvas as its template laid it out.
  if (parent) go->transform()->SetParent(parent, false);
  // Runs even when no parent was found, moving the object behind its present siblings in order. It
  // has to follow SetParent, since the order counts among the children of the final parent.
  go->transform()->SetAsLastSibling();
}
