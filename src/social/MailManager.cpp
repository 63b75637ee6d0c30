/*
 * Sends the mail requests of one login and applies their answers to Mails. The two receive calls
 * share one path that differs only in the route, the body and a marking step run on success.
 * Handlers are wrapped by the account manager's WhileAlive, since they use this object after the
 * call has returned. Between request and answer the list may be replaced, so handlers for a single
 * mail carry its id and look it up again instead of holding a reference.
 */
#include "social/MailManager.h"

#include "engine/core/Log.h"
#include "items/ItemManager.h"
#include "items/model/CreateItemResult.h"
#include "net/HttpManager.h"
#include "social/SocialReplies.h"
#include "social/model/MailStaticData.h"
#include "startup/AccountManager.h"
#include "startup/model/AccountData.h"

#include <algorithm>

namespace {

constexpr std::string_view kService = "MailManager";
constexpr std::string_view kQueryAllMail = "MailHandler.QueryAllMail";
constexpr std::string_view kReceiveMail = "MailHandler.ReceiveMail";
constexpr std::string_view kReceiveAllMail = "MailHandler.ReceiveAllMail";
constexpr std::string_view kDelMail = "MailHandler.DelMail";
constexpr std::string_view kSendTestMail = "MailHandler.SendTestMail";
constexpr std::string_view kMailIDKey = "_id";
constexpr std::string_view kDeleterKey = "_Deleter";

// A mail whose type has no static row counts as not self-deleting, so it stays in the list once
// received.
bool IsAutoDelete(const MailData& inMail) {
  const MailStaticData* row = inMail.StaticData();
  return row && row->AutoDelete;
}

MailData TestMail(std::string inType, std::vector<std::string> inContents, std::map<std::string, int> inItems) {
  MailData mail;
  mail.StaticID = std::move(inType);
  mail.Contents = std::move(inContents);
  mail.Items = std::move(inItems);
  return mail;
}

}  // namespace

MailManager::MailManager(::AccountManager* inAccountManager) : AccountManager(inAccountManager) {}

::AccountData* MailManager::AccountData() const {
  // Null without an account manager or before there is account data; the requests then carry an
  // empty account id.
  return AccountManager ? AccountManager->AccountData.get() : nullptr;
}

// The pointer leads into Mails and is good only until the list is next changed.
MailData* MailManager::Find(std::string_view inID) {
  auto it = std::find_if(Mails.begin(), Mails.end(), [inID](const MailData& mail) { return mail._id == inID; });
  return it == Mails.end() ? nullptr : &*it;
}

void MailManager::SortMails(std::vector<MailData>& ioMails) {
  // Stable, so mails with equal creation times keep the order in which they came.
  std::stable_sort(ioMails.begin(), ioMails.end(),
                   [](const MailData& a, const MailData& b) { return a.CreateTime > b.CreateTime; });
}

void MailManager::QueryAllMail(std::function<void()> inCallback) {
  boost::json::object body;
  const ::AccountData* data = AccountData();
  body[AccountManager::IDKey] = data ? data->ID() : std::string();
  AccountManager->HttpManager->Request(
      std::string(kQueryAllMail), std::move(body),
      AccountManager->WhileAlive([this, inCallback](const WWWError* inError, const boost::json::object* inReply) {
        std::optional<QueryAllMailResult> result =
            social_replies::ReplyAs<QueryAllMailResult>(kService, kQueryAllMail, inError, inReply);
        // Without a usable result the old list stays as it is, but the callback below runs either
        // way.
        if (result) {
          Mails = std::move(result->Mails);
          SortMails(Mails);
          // Counted for the log line only.
          const auto waiting = std::count_if(Mails.begin(), Mails.end(), [](const MailData& m) { return !m.Received; });
          engine::Log::Infof("[MailManager] {} answered: {} mails, {} not received", kQueryAllMail, Mails.size(),
                             waiting);
        }
        if (inCallback) inCallback();
      }));
}

// On success the order is fixed: mark, merge the items, call back, so the callback sees both the
// list and the inventory updated. inRoute is held as a view until the answer arrives and must
// outlive the request; the callers pass constants.
void MailManager::Receive(std::string_view inRoute, boost::json::object inBody, std::function<void()> inMark,
                          ItemsCallback inCallback) {
  AccountManager->HttpManager->Request(
      std::string(inRoute), std::move(inBody),
      AccountManager->WhileAlive(
          [this, inRoute, inMark, inCallback](const WWWError* inError, const boost::json::object* inReply) {
            std::optional<CreateItemResult> granted =
                social_replies::ReplyAs<CreateItemResult>(kService, inRoute, inError, inReply);
            if (!granted) {
              if (inCallback) inCallback(nullptr);
              return;
            }
            inMark();
            engine::Log::Infof("[MailManager] {} answered: {} item(s)", inRoute, granted->Items.size());
            // Without an item service the merge is skipped, yet the callback still receives the
            // granted items.
            if (AccountManager->ItemManager) AccountManager->ItemManager->ProcessCreateItemResult(*granted);
            if (inCallback) inCallback(&granted->Items);
          }));
}

void MailManager::ReceveMail(const MailData& inMail, ItemsCallback inCallback) {
  boost::json::object body;
  const ::AccountData* data = AccountData();
  body[AccountManager::IDKey] = data ? data->ID() : std::string();
  body[kMailIDKey] = inMail._id;
  // Copied because inMail may be an element of Mails, which a query answer can replace before this
  // one arrives.
  const std::string id = inMail._id;
  Receive(
      kReceiveMail, std::move(body),
      [this, id] {
        MailData* mail = Find(id);
        // Returning here ends only the marking; the granted items are still merged and reported.
        if (!mail) return;
        mail->Received = true;
        // The erase must come last, because it invalidates mail. The comparison uses the captured
        // id for the same reason.
        if (IsAutoDelete(*mail)) std::erase_if(Mails, [&id](const MailData& m) { return m._id == id; });
      },
      std::move(inCallback));
}

void MailManager::ReceiveAllMail(ItemsCallback inCallback) {
  boost::json::object body;
  const ::AccountData* data = AccountData();
  body[AccountManager::IDKey] = data ? data->ID() : std::string();
  Receive(
      kReceiveAllMail, std::move(body),
      [this] {
        for (MailData& mail : Mails) mail.Received = true;
        // Runs over the whole list after marking, so self-deleting mails that had been received
        // earlier leave as well.
        std::erase_if(Mails, IsAutoDelete);
      },
      std::move(inCallback));
}

void MailManager::DelMail(const MailData& inMail, Delete theDeleter, std::function<void(bool)> inCallback) {
  boost::json::object body;
  body[kMailIDKey] = inMail._id;
  body[kDeleterKey] = static_cast<int>(theDeleter);
  const ::AccountData* data = AccountData();
  body[AccountManager::IDKey] = data ? data->ID() : std::string();
  const std::string id = inMail._id;
  AccountManager->HttpManager->Request(
      std::string(kDelMail), std::move(body),
      AccountManager->WhileAlive([this, id, inCallback](const WWWError* inError, const boost::json::object* inReply) {
        // Only the presence of an answer decides success; its content is not read.
        const bool ok = social_replies::Answer(kService, kDelMail, inError, inReply) != nullptr;
        // If a query has already dropped the mail, nothing is erased and the callback still gets
        // true.
        if (ok) std::erase_if(Mails, [&id](const MailData& m) { return m._id == id; });
        if (inCallback) inCallback(ok);
      }));
}

void MailManager::GMTestMail() {
  boost::json::object body;
  const ::AccountData* data = AccountData();
  body[AccountManager::IDKey] = data ? data->ID() : std::string();
  AccountManager->HttpManager->Request(std::string(kSendTestMail), std::move(body),
                                       AccountManager->WhileAlive([](const WWWError*, const boost::json::object*) {}));
}

// The mails are appended without sorting and exist only locally, so the next successful query
// replaces them along with the rest of the list.
void MailManager::CreateTestMail() {
  Mails.push_back(TestMail("1", {}, {{"32", 100}, {"33", 100}, {"34", 100}}));
  Mails.push_back(TestMail("2", {"Test 1", "Test 2"}, {{"34", 100}}));
  Mails.push_back(TestMail("3", {"Test 3", "Test 4"}, {{"33", 100}}));
}
