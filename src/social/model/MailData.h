#pragma once

#include "foundation/core/DateTime.h"
#include "items/model/CreateItemResult.h"

#include <boost/describe.hpp>

#include <map>
#include <string>
#include <vector>

struct MailStaticData;

// Who deleted a mail (MailManager::Delete); the client sends only Player.
enum class MailDelete { None = 0, Player = 1, System = 2, GM = 3 };
BOOST_DESCRIBE_ENUM(MailDelete, None, Player, System, GM)

// One mail of the account, as the server sends it. Its type (StaticID)
// names a mail table row whose text keys, filled with the mail's own
// arguments, give the sender, title and body.
//
// Main thread only (the texts come from the localized text store).
struct MailData {
  std::string _id;
  // The mail type: the ID of a MailStaticData row.
  std::string StaticID;
  DateTime CreateTime = Now();
  // Carried; the client does not read it.
  DateTime GetTime = Now();
  // The attachments were taken.
  bool Received = false;
  MailDelete theDeleter = MailDelete::None;
  // Carried; the client does not read it.
  std::string Memo;
  // When not empty, these stand for the type's sender and title.
  std::string CustomFrom;
  std::string CustomTitle;
  // Attachments: item table id to count.
  std::map<std::string, int> Items;
  // The arguments of the type's title and body formats.
  std::vector<std::string> Titles;
  std::vector<std::string> Contents;

  // Never set here; the mail screens may.
  bool IsDelete = false;

  // The row of the mail's type; null, logged once for the type, when the
  // table has none.
  const MailStaticData* StaticData() const;
  // CustomFrom, else the type's sender text; empty without a type row.
  std::string From() const;
  // CustomTitle, else the type's title format filled with Titles; the type
  // id itself without a type row.
  std::string Title() const;
  // The type's body format filled with GetContents; empty without a type row.
  std::string Info() const;
  // Contents, each argument that begins with "UI_" or "T_" replaced by its
  // localized text, the others as they are.
  std::vector<std::string> GetContents() const;

  // Newest first: the whole seconds of b's CreateTime less a's, cut towards
  // zero and held within the 32-bit range. Mails less than a second apart
  // compare 0.
  static int CompareByCreateTime(const MailData& a, const MailData& b);

  static DateTime Now();
};
BOOST_DESCRIBE_STRUCT(MailData, (),
                      (_id, StaticID, CreateTime, GetTime, Received, theDeleter, Memo, CustomFrom, CustomTitle, Items,
                       Titles, Contents))

// The answer of "MailHandler.QueryAllMail".
struct QueryAllMailResult {
  std::vector<MailData> Mails;
};
BOOST_DESCRIBE_STRUCT(QueryAllMailResult, (), (Mails))

// The receive answers' wrapper as the server declares it. The answers are
// read as a CreateItemResult at their top level, not through this.
struct ReceviceMailResult {
  ::CreateItemResult CreateItemResult;
};
BOOST_DESCRIBE_STRUCT(ReceviceMailResult, (), (CreateItemResult))
