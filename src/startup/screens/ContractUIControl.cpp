/*
 * Shows the terms of service one page at a time and stores their acceptance. ShowPanel, OnLeft and
 * OnRight all go through SetText, which sets the page number, builds the path for the edition and
 * language, and loads the text asynchronously. OnOK writes the preference that IsAccepted reads;
 * OnNO quits without writing it.
 */
#include "startup/screens/ContractUIControl.h"

#include "app/GameControl.h"
#include "app/MiscSetting.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/RectTransform.h"
#include "foundation/core/EngineHelper.h"
#include "foundation/resources/FileSystem.h"

bool ContractUIControl::IsAccepted() { return engine::PlayerPrefs::GetInt(Key, 0) != 0; }

void ContractUIControl::ShowPanel() {
  UIPanel::ShowPanel([](ContractUIControl* panel) {
    if (!panel) {
      engine::Log::Error("[ContractUIControl] the terms cannot be shown");
      return;
    }
    // Set on each showing, so terms reopened after acceptance no longer offer to decline.
    EngineHelper::SetActivity(panel->NoButton.get(), !IsAccepted());
    panel->SetText(1);
  });
}

void ContractUIControl::OnOK() {
  engine::PlayerPrefs::SetInt(Key, 1);
  engine::Log::Info("[ContractUIControl] terms accepted");
  HidePanel();
}

void ContractUIControl::OnNO() {
  engine::Log::Info("[ContractUIControl] terms declined");
  GameControl::DirectQuitGame();
}

// With three pages, left from page 1 goes to 3 and right from page 3 goes to 1.
void ContractUIControl::OnLeft() { SetText(ContractIndex <= 1 ? MaxIndex : ContractIndex - 1); }

void ContractUIControl::OnRight() { SetText(ContractIndex >= MaxIndex ? 1 : ContractIndex + 1); }

void ContractUIControl::SetText(int inContractIndex) {
  // Must be set before GetFileName, which builds the path from it.
  ContractIndex = inContractIndex;
  engine::Ref<ContractUIControl> self(this);
  FileSystem::Instance().LoadTextAsync(GetFileName(), [self](std::shared_ptr<TextAsset> text) {
    // The panel may be gone by the time the page arrives.
    if (!self || !text || !self->ContractText) return;
    EngineHelper::SetTextValue(self->ContractText.get(), text->text);
    // Back at the start of the page.
    if (auto* rect = self->ContractText->gameObject()->GetComponent<engine::RectTransform>())
      rect->anchoredPosition = {7, 0};
  });
}

std::string ContractUIControl::GetFileName() const {
  const std::string page = std::to_string(ContractIndex);
  // Checked before the language, so page 2 of this edition is Contract_Taskel_CHS2 even when the
  // language is CHT.
  if (MiscSetting::Instance().GameArea == GameArea::Taskel) return "StaticData/Text/Contract_Taskel_CHS" + page;
  switch (GameControl::GetNowLanguage()) {
    case Languages::CHT: return "StaticData/Text/Contract_CHT" + page;
    case Languages::CHS: return "StaticData/Text/Contract_CHS" + page;
    default: return "StaticData/Text/Contract_ENG" + page;
  }
}
