/*
 * Shows one guild record and turns the player's edits and level-up request into calls on the guild
 * manager. SetGuildData stores a copy of the record and redraws from it; saving and levelling up
 * both read that copy, and a guild in the server's answer comes back through SetGuildData. The
 * permission checks made there for the account's own ID decide which buttons appear and whether
 * the two fields accept input. Answers arrive later, so their callbacks test their reference to
 * the control before using it.
 */
#include "guild/screens/GuildDataUIControl.h"

#include "app/GameControl.h"
#include "engine/runtime/Time.h"
#include "engine/ui/InputField.h"
#include "foundation/core/EngineHelper.h"
#include "foundation/core/MarkupText.h"
#include "foundation/core/TextSource.h"
#include "foundation/ui/MessageBoxControl.h"
#include "guild/GuildManager.h"
#include "online/rankings/GuildEmblem.h"
#include "startup/AccountManager.h"
#include "tables/FilterStaticData.h"

#include <string>

namespace {

using MessageBoxResult = MessageBoxControl::eMessageBoxResult;

::AccountManager* Root() {
  GameControl* game = GameControl::Existing();
  return game ? game->AccountManager.get() : nullptr;
}

std::string OwnID() {
  ::AccountManager* root = Root();
  return root && root->AccountData ? root->AccountData->ID() : std::string();
}

// Writes the filtered text back on each change. It does so without notifying, because a notifying
// write would raise onValueChanged again and re-enter this listener.
void MaskWhileTyping(engine::InputField* inField) {
  if (!inField) return;
  inField->onValueChanged.AddListener([field = engine::Ref<engine::InputField>(inField)](const std::string& inText) {
    if (field) field->SetTextWithoutNotify(FilterStaticData::FilterChange(inText));
  });
}

}  // namespace

void GuildDataUIControl::Start() {
  MaskWhileTyping(DescritionInput.get());
  MaskWhileTyping(AnnounceInput.get());
}

void GuildDataUIControl::SetGuildData(const Guild::GuildData* inGuild) {
  if (!inGuild) {
    _GuildData.reset();
    return;
  }
  // The record is copied, so the caller's pointer need not outlive this call.
  _GuildData = *inGuild;
  const Guild::GuildData& guild = *_GuildData;
  // Players write these; the input fields keep the text as written, to be
  // edited, and show it without markup.
  EngineHelper::SetTextValue(Name.get(), MarkupText::Plain(guild.GuildName));
  EngineHelper::SetTextValue(Descrition.get(), MarkupText::Plain(guild.Description));
  if (engine::InputField* field = DescritionInput.get()) field->SetTextWithoutNotify(guild.Description);
  if (engine::InputField* field = AnnounceInput.get()) field->SetTextWithoutNotify(guild.Announce);
  EngineHelper::SetTextValue(LeaderName.get(), MarkupText::Plain(guild.LeaderName));
  EngineHelper::SetTextValue(Point.get(), std::to_string(guild.Point));
  EngineHelper::SetTextValue(Level.get(), std::to_string(guild.Level));
  const std::string self = OwnID();
  const bool canEdit = guild.PermissionCheck(self, Guild::eOperating::ChangeGuildInfo);
  EngineHelper::SetActivity(ChangeAnnounceButton.get(), canEdit);
  EngineHelper::SetActivity(ChangeIconButton.get(), canEdit);
  EngineHelper::SetActivity(LevelUPButton.get(), guild.PermissionCheck(self, Guild::eOperating::GuildLevelUP));
  if (engine::InputField* field = DescritionInput.get()) field->interactable = canEdit;
  if (engine::InputField* field = AnnounceInput.get()) field->interactable = canEdit;
  // A guild with an empty Icon leaves the emblem images as they were.
  if (GuildIcon && !guild.Icon.empty())
    GuildEmblem::DisplayKeeping(guild.Icon, GuildIcon.get(), GuildIcon_Frame.get(), GuildIcon_Color.get());
}

void GuildDataUIControl::OnUpdateInfo() {
  const float now = engine::Time::time();
  // A save at time 10 moves the limit to 14: a press at 12 gets the busy message, one after 14
  // goes through. A press refused here does not move the limit.
  if (!(now > LastUpdateTime)) {
    MessageBoxControl::CheckMessage(TextSource::Get("UI_MsgBox_Confirm"), TextSource::Get("UI_Guild_ChangeGuildInfoBusy"));
    return;
  }
  LastUpdateTime = now + UpdateInterval;
  if (!_GuildData) return;
  Guild::GuildData update = *_GuildData;
  // An absent input field leaves the stored text in the update.
  if (engine::InputField* field = AnnounceInput.get()) update.Announce = field->text();
  if (engine::InputField* field = DescritionInput.get()) update.Description = field->text();
  ::AccountManager* root = Root();
  if (!root || !root->GuildManager) return;
  root->GuildManager->UpdateGuildInfo(
      update, [self = engine::Ref<GuildDataUIControl>(this)](const WWWError*, const Guild::GuildData* inGuild) {
        // With no guild in the answer nothing is redrawn, so the player's typed text stays in the
        // fields.
        if (!inGuild || !self) return;
        self->SetGuildData(inGuild);
        MessageBoxControl::CheckMessage(TextSource::Get("UI_MsgBox_Confirm"), TextSource::Get("UI_Guild_ChangeGuildInfoOK"));
      });
}

// Three outcomes, tested in this order: the level-up is possible and the player is asked, a next
// level exists but cannot be reached yet, or the guild is at its limit. At level 3 with a Cost of
// 500, the first two texts are formatted with 500 and 4.
void GuildDataUIControl::OnLevelUp() {
  if (!_GuildData) return;
  const Guild::GuildStaticData* row = _GuildData->GuildStaticData();
  const int32_t cost = row ? row->Cost : 0;
  const int32_t next = _GuildData->Level + 1;
  if (_GuildData->CanLevelup()) {
    MessageBoxControl::CheckMessage(
        TextSource::Get("UI_MsgBox_Msg"), TextSource::GetFormat("UI_Guild_AskLevelUp", cost, next),
        [self = engine::Ref<GuildDataUIControl>(this)](MessageBoxResult inResult) {
          if (inResult != MessageBoxResult::Yes) return;
          ::AccountManager* root = Root();
          if (!root || !root->GuildManager) return;
          root->GuildManager->LevelUp([self](const WWWError*, const Guild::GuildData* inGuild) {
            if (!inGuild || !self) return;
            // The new record is stored before onLevelUp runs, so the owner's handler already finds
            // the raised level here.
            self->SetGuildData(inGuild);
            if (self->onLevelUp) self->onLevelUp();
          });
        });
    return;
  }
  if (row && row->NextLevel()) {
    MessageBoxControl::CheckMessage(TextSource::Get("UI_MsgBox_Msg"), TextSource::GetFormat("UI_Guild_CantLevelUp", cost, next));
    return;
  }
  MessageBoxControl::CheckMessage(TextSource::Get("UI_MsgBox_Msg"), TextSource::Get("UI_Guild_LevelLimit"));
}
