/*
 * Fills two hero picture components from static table rows. The panel looks up a character row,
 * sets its picture and name, then turns the row's element number into a colour text and picture
 * path through a fixed switch, parses the text and tints the background. The selector starts
 * separate sprite loads for the portrait and the closed eyes, whose results arrive in callbacks.
 * An ID without a row ends either path before anything is changed.
 */
#include "hero/screens/skills/RoleImagePreviewPanel.h"

#include "foundation/core/EngineHelper.h"
#include "foundation/resources/FileSystem.h"
#include "hero/model/CharacterStaticData.h"
#include "items/model/EquipShowStaticData.h"
#include "items/screens/inventory/ItemIconControl.h"

namespace {

// Gives 0 to 15, or -1 for any other character, which makes ParseColor reject the whole text.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::optional<engine::Color> RoleImagePreviewPanel::ParseColor(std::string_view inText) {
  // The length is tested first, so front() is never called on empty text and the highest index
  // read below, 8, is in range.
  if (inText.size() != 9 || inText.front() != '#') return std::nullopt;
  float channels[4];
  for (std::size_t i = 0; i < 4; ++i) {
    const int high = HexDigit(inText[1 + 2 * i]);
    const int low = HexDigit(inText[2 + 2 * i]);
    if (high < 0 || low < 0) return std::nullopt;
    // Two digits make one byte: "28" is 2 * 16 + 8 = 40, stored as 40 / 255, about 0.157.
    channels[i] = static_cast<float>(high * 16 + low) / 255.0f;
  }
  return engine::Color(channels[0], channels[1], channels[2], channels[3]);
}

// The views in the result point at string literals, so they stay valid after the call.
RoleImagePreviewPanel::ElementLook RoleImagePreviewPanel::LookOf(int inElement) {
  switch (static_cast<CharacterElement>(inElement)) {
    case CharacterElement::Light: return {"#ECD284FF", "Icon/Item/ability/UI00_Icon_attr_50"};
    case CharacterElement::Dark: return {"#AC6ECEFF", "Icon/Item/ability/UI00_Icon_attr_60"};
    case CharacterElement::Fire: return {"#F05957FF", "Icon/Item/ability/UI00_Icon_attr_10"};
    case CharacterElement::Water: return {"#2890F5FF", "Icon/Item/ability/UI00_Icon_attr_20"};
    case CharacterElement::Wind: return {"#41DFB4FF", "Icon/Item/ability/UI00_Icon_attr_30"};
    default: return {};
  }
}

void RoleImagePreviewPanel::SetData(const std::string& inRoleID) {
  const CharacterStaticData* row = CharacterStaticData::GetStaticData(inRoleID);
  if (!row) return;
  if (theRoleFullScreenImage) ItemIconControl::GetIconSrpite(row->FullScreenImage, theRoleFullScreenImage.get(), nullptr);
  EngineHelper::SetTextValue(theRoleName.get(), row->CHAR_NAME());
  SetBGColor(row->Element);
}

void RoleImagePreviewPanel::SetBGColor(int theCharacterElement) {
  const ElementLook look = LookOf(theCharacterElement);
  if (look.Color.empty()) return;
  const std::optional<engine::Color> parsed = ParseColor(look.Color);
  if (!parsed) return;
  color = *parsed;
  if (theRoleFullScreenImageBG) theRoleFullScreenImageBG->color = color;
  if (theRoleElementImage) ItemIconControl::GetIconSrpite(std::string(look.Picture), theRoleElementImage.get(), nullptr);
}

void RoleImageSelect::SetData(const std::string& inStaticID) {
  const EquipShowStaticData* row = EquipShowStaticData::GetStaticData(inStaticID);
  if (!row) return;
  // The callback holds its own reference to the image and does not capture this component, so a
  // late result does not reach through the selector.
  FileSystem::Instance().LoadSpriteAsync(row->RoleImageFullName(),
                                         [image = CharaterImage](std::shared_ptr<engine::Sprite> sprite) {
                                           if (image) image->sprite = std::move(sprite);
                                         });
  if (!EyeImage) return;
  FileSystem::Instance().LoadSpriteAsync(row->RoleCloseEyeFullName(),
                                         [image = EyeImage](std::shared_ptr<engine::Sprite> sprite) {
                                           if (image) image->sprite = std::move(sprite);
                                         });
}
