#pragma once

#include "social/model/MailData.h"

#include <boost/json/object.hpp>

#include <functional>
#include <string_view>
#include <vector>

class AccountManager;
struct AccountData;
struct ItemData;

// The mail box of one login: the whole list as the server last sent it,
// newest first, patched by the receive and delete answers. Taken
// attachments enter the inventory through the item service's reward merge.
//
// A failed request changes nothing here: a query still calls back (the
// screens redraw the old list), a receive passes null and a delete false.
// Nothing here shows a message. A mail an answer refers to that a query has
// meanwhile dropped is skipped, and the rest of the answer applies.
//
// Owned by the account root it is made with; answers that arrive after the
// root has gone are dropped. Main thread only; several requests may be out
// at once, each answer works on the list by mail id.
class MailManager {
 public:
  using Delete = MailDelete;

  // The server's texts for a mail that does not exist and one already
  // taken (two blanks after the first "!" of the first). The client
  // compares neither: any error takes the failure path.
  static constexpr std::string_view ErrorNoMail = "Error!  No Mail !!!";
  static constexpr std::string_view ErrorAlreadyGet = "Error! Already Get !!!";

  // The items granted, never null on success (empty when nothing was);
  // null on failure. They live for the call.
  using ItemsCallback = std::function<void(const std::vector<ItemData>* inItems)>;

  explicit MailManager(::AccountManager* inAccountManager);

  ::AccountManager* AccountManager = nullptr;
  ::AccountData* AccountData() const;

  // The account's mails, newest first after a query; the tool bar's mail
  // dot shows while one is not received.
  std::vector<MailData> Mails;

  // "MailHandler.QueryAllMail": the answer's list replaces Mails, sorted.
  void QueryAllMail(std::function<void()> inCallback);
  // "MailHandler.ReceiveMail" of one mail's attachments: the mail is marked
  // received (and leaves the list when its type deletes itself), then the
  // items are merged.
  void ReceveMail(const MailData& inMail, ItemsCallback inCallback);
  // "MailHandler.ReceiveAllMail": every mail is marked received, those of
  // self-deleting types leave the list, then the items are merged.
  void ReceiveAllMail(ItemsCallback inCallback);
  // "MailHandler.DelMail", sending who deletes as a number.
  void DelMail(const MailData& inMail, Delete theDeleter, std::function<void(bool)> inCallback);
  // "MailHandler.SendTestMail": the server sends a test mail; the answer is
  // not read.
  void GMTestMail();
  // Appends three local mails, no request: type "1" with 100 each of items
  // "32", "33" and "34"; type "2" with the body arguments "Test 1", "Test 2"
  // and 100 of "34"; type "3" with "Test 3", "Test 4" and 100 of "33".
  void CreateTestMail();

  // Newest first, as the query leaves the list. The order is the full
  // creation time's, so mails a second or more apart always keep the order
  // MailData::CompareByCreateTime gives them.
  static void SortMails(std::vector<MailData>& ioMails);

 private:
  MailData* Find(std::string_view inID);
  // The attachments' answer merged into the inventory; none on failure.
  void Receive(std::string_view inRoute, boost::json::object inBody, std::function<void()> inMark,
               ItemsCallback inCallback);
};
