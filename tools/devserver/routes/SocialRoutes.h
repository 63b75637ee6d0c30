#pragma once

#include "hosts/DevServer.h"
#include "world/World.h"

#include <boost/json.hpp>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace devserver {

// What the social routes read of the content: the mail types whose mails
// leave the box once taken (the mail table's AutoDelete), the chat ban rule
// (the ban table's Reports and Minute, in file order) and the chat word
// list. Empty without content: no mail deletes itself, nobody is banned,
// no word is starred out.
struct SocialContent {
  std::set<std::string, std::less<>> autoDeleteMailTypes;
  std::vector<std::pair<int, int>> banRows;
  std::vector<std::string> filterWords;
  // The invite reward table: invitations needed to item id and count.
  std::map<int, std::pair<std::string, int>> inviteRewards;
  // The friend-code reward table: players who entered the code to item id
  // and count (the row of 0 is the entry's own reward, not claimed here).
  std::map<int, std::pair<std::string, int>> friendCodeRewards;
  // Friends' heroes a player may take into stages a day (the design
  // constant FriendHelpCount).
  int friendHelpCount = 3;

  // The ban minutes for that many reports: the Minute of the last row whose
  // Reports is at most it; 0 for none.
  int BanMinutes(int inReports) const;
};

// Switched on for every account: the friend-code page and the friends'
// heroes in the team panel.
inline const std::set<int> kSocialFeatureSwitches = {160, 194};
// Friend points ("100"): what a friend's gift brings its receiver, and what
// a stage cleared beside a friend's hero brings both the player and the
// friend who lent it.
inline constexpr std::string_view kFriendPointItem = "100";
inline constexpr int kGiftFriendPoints = 5;
inline constexpr int kHelperFriendPoints = 10;
// The welcome mail of every new account carries a free-choice card, so a
// new player meets the card's window from the bag.
inline constexpr std::string_view kWelcomeChoiceCard = "120";

SocialContent ReadSocialContent(const std::filesystem::path& inContent);

// Puts a reward mail of the server into the account's box, its attachments
// the items and units given, to be taken from the box; inFor names what it
// rewards (a text key of the mail's title and text). Called by a handler on
// the account's own request.
using ServerMailer = std::function<void(boost::json::object& ioAccount, std::string_view inFor,
                                        const std::vector<std::pair<std::string, std::int64_t>>& inItems)>;

// Every account of the server by id, one kept document each (World.h),
// with the indexes the routes find other players by: the header's name,
// its CUID (the friend code) and its guild; the named accounts in id order
// (the players a recommendation may offer); and each guild's activity
// score, its members' sum ("GuildActivityQuestMember" "Score"), in order.
class SocialAccounts : public KeptMap<boost::json::object> {
 public:
  static constexpr std::string_view kByName = "name";
  static constexpr std::string_view kByCode = "code";
  static constexpr std::string_view kByGuild = "guild";
  SocialAccounts();

  const KeptOrder<boost::json::object, std::monostate>& Named() const { return *named_; }
  const KeptTotals<boost::json::object>& GuildScores() const { return *guildScores_; }

 private:
  std::shared_ptr<KeptOrder<boost::json::object, std::monostate>> named_;
  std::shared_ptr<KeptTotals<boost::json::object>> guildScores_;
};
// Runs a handler on the account a request names, with every account at
// hand, under the account store's lock; the social routes' shared state
// (the chat log, the built-in player) is kept under the same lock.
using SocialAccountHandler =
    std::function<Reply(const ReceivedRequest&, boost::json::object& inAccount, SocialAccounts& inAccounts)>;
using SocialAccountAccess = std::function<DevServer::Handler(SocialAccountHandler)>;

// The friend, friend-helper, chat and mail routes:
//   - "FriendHandler." in-game friends between the server's accounts: requests
//     (refused, waiting or taken at once as the target's setting says),
//     friends kept on both sides, one gift a friend a day, a black list that
//     ends friendships and requests, friend codes (an account's own code is
//     its CUID; one code per account, its owner's invite count goes up and
//     the one who entered it gets a skill book), searches by code and name,
//     and recommendations. A refusal names its error id in the message
//     ("FriendError_ErrorAlreadyFriend"), as the client reads it. One built-in player, "Rowan" (code 100000), takes
//     every request at once and lends a hero.
//   - "FriendFightHelpHandler." the day's helper use (a new record each game
//     day) and the friends' lent heroes. A rewarded stage clear naming a
//     friend's hero ("UseFriendName" of "StageHandler.EndGame", the route
//     this one wraps) is refused ("FriendHelpError") unless the name is a
//     friend's, not used today, within the day's FriendHelpCount; a clear
//     that goes through adds the friend to the day's use, answers the use
//     ("FriendFightHelpData") and pays both sides friend points;
//   - a friend's gift pays its receiver friend points;
//   - "ChatHandler." one chat log for all: public, system and room lines
//     for everyone, guild lines for the guild's members; one marquee
//     announcement; sends with the sender taken from the account, not the
//     request, a 3 s cool-down, a length limit and the content's word list;
//     reports that ban a player by the content's ban rule.
//   - "MailHandler." each account's mail box, starting with a welcome mail
//     that carries skill books and a free-choice card; taking attachments
//     grants them and drops the mails of self-deleting types. The test
//     mail is a GM route
//     (Authority.h): the GM accounts' alone.
//   - "FBInviteHandler." each account's invitations of the game week and
//     the invite rewards claimed in it (each count of the content's invite
//     table once, when reached); "FBShareHandler." one share a game day:
//     a share after the period's start may be claimed once for 50
//     diamonds, which opens the next period at the next day.
//   - the social-network friends: every account has two, one who plays
//     (Rowan) and one without a game account, sent with the login; one gift a
//     friend with a game account a game day; the rewards for the number of
//     social friends (the invite table), each count once; the friend-code
//     rewards, each count of the friend-code table once when that many
//     players entered the account's code.
// Answers the mailer of the server's reward mails.
ServerMailer RegisterSocialRoutes(DevServer& inServer, const SocialAccountAccess& inAccess,
                                  std::shared_ptr<const SocialContent> inContent);

// A mail record as the box keeps it: its id, its mail type (its table row),
// the items it holds and the text keys of its title and text.
boost::json::object MailRecord(std::string inID, std::string_view inType, std::int64_t inNow,
                               boost::json::object inItems, boost::json::array inTitles, boost::json::array inContents);
// The mail type whose mail holds a reward and leaves the box once taken.
inline constexpr std::string_view kRewardMail = "3";

// A mail of the server's own (a ladder's weekly reward) for the account's
// box: the mail record as the box keeps it, its id naming its cause, so a
// cause posts one mail. It reaches the box with the account's next social
// route (the mail box's among them).
void PostServerMail(boost::json::object& ioAccount, boost::json::object inMail);

// The login: the account's last login is now, and the answer leaves out
// the server's social records.
void AddSocialLogin(boost::json::object& ioAccount, boost::json::object& ioAnswer);

}  // namespace devserver
