/*
 * Makes the mail and marquee classes known to the engine, first as component types, then by naming
 * the mail screens' event methods. The strings are the keys the handlers are registered under,
 * separate from the C++ names, so renaming a method leaves its key as it was.
 */
#include "social/SocialScreens.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/UIEvent.h"
#include "social/MailInfoPanel.h"
#include "social/MailItem.h"
#include "social/MailPanel.h"
#include "social/MarqueeImageUIControl.h"
#include "social/MarqueeUIBottom.h"
#include "social/MarqueeUIControl.h"

void SocialScreens::RegisterTypes() {
  using engine::ComponentRegistry;
  using engine::UIHandlers;
  ComponentRegistry::Register<Game::MailPanel>();
  ComponentRegistry::Register<Game::MailItem>();
  ComponentRegistry::Register<Game::MailInfoPanel>();
  ComponentRegistry::Register<MarqueeUIControl>();
  ComponentRegistry::Register<MarqueeUIBottom>();
  ComponentRegistry::Register<MarqueeImageUIControl>();

  UIHandlers::Register<Game::MailPanel>("OnGetAll", &Game::MailPanel::OnGetAll);
  UIHandlers::Register<Game::MailItem>("OnOpenMailInfo", &Game::MailItem::OnOpenMailInfo);
  // MailItem and MailInfoPanel both register an OnDel; the class given as template argument keeps
  // the two apart.
  UIHandlers::Register<Game::MailItem>("OnDel", &Game::MailItem::OnDel);
  UIHandlers::Register<Game::MailInfoPanel>("GetMail", &Game::MailInfoPanel::GetMail);
  UIHandlers::Register<Game::MailInfoPanel>("OnDel", &Game::MailInfoPanel::OnDel);
}
