/*
 * Decides which kind of sign-in a login stands for and merges ids into the account's social
 * record. The LoginInfo tests build on one another: a device id makes a guest login only when no
 * bound account is found. The two SocialInfo::Parse overloads differ in who wins: the values set
 * in a login overwrite, while another record only fills gaps.
 */
#include "startup/model/LoginInfo.h"

#include "startup/model/AccountData.h"
#include "startup/model/SocialInfo.h"

namespace {

bool NotEmpty(const std::optional<std::string>& text) { return text && !text->empty(); }

// Google and Apple ids of three characters or fewer do not count as bound.
bool IsLinkedId(const std::optional<std::string>& text) { return text && text->size() > 3; }

void TakeIfSet(std::string& target, const std::optional<std::string>& source) {
  if (NotEmpty(source)) target = *source;
}

void FillIfEmpty(std::string& target, const std::string& source) {
  if (target.empty() && !source.empty()) target = source;
}

}  // namespace

LoginInfo::LoginInfo(const AccountInfo& inInfo) : AID(inInfo._id), DBID(inInfo.DBID) {}

bool LoginInfo::HasGoogle() const { return IsLinkedId(GoogleID); }
bool LoginInfo::HasApple() const { return IsLinkedId(AppleID); }
bool LoginInfo::HasTaskel() const { return NotEmpty(TaskelID); }
bool LoginInfo::HasBindAccount() const { return NotEmpty(FBID) || HasGoogle() || HasApple() || HasTaskel(); }
// A GoogleID "abc" beside a DeviceID "d1" is still a guest login, because three characters do not
// count as bound.
bool LoginInfo::IsDeviceID() const { return !HasBindAccount() && NotEmpty(DeviceID); }

bool SocialInfo::HasBind() const {
  // A single character is enough here; the length test of LoginInfo::HasGoogle and HasApple does
  // not apply.
  return !GoogleID.empty() || !AppleID.empty() || !TaskelID.empty() || !FBID.empty();
}

void SocialInfo::Parse(const LoginInfo* inInfo) {
  if (!inInfo) return;
  TakeIfSet(FBID, inInfo->FBID);
  TakeIfSet(FBName, inInfo->FBName);
  TakeIfSet(GoogleID, inInfo->GoogleID);
  TakeIfSet(AppleID, inInfo->AppleID);
  TakeIfSet(TaskelID, inInfo->TaskelID);
  TakeIfSet(CNChannel, inInfo->CNChannel);
  TakeIfSet(CNChannelID, inInfo->CNChannelID);
  TakeIfSet(CNQbid, inInfo->CNQbid);
  // Only Token is kept; FBToken and GoogleToken are not copied into the record.
  TakeIfSet(AccessToken, inInfo->Token);
  if (inInfo->IsDeviceID()) DeviceID = inInfo->DeviceID;
}

void SocialInfo::Parse(const SocialInfo& inOther) {
  FillIfEmpty(FBID, inOther.FBID);
  FillIfEmpty(FBName, inOther.FBName);
  FillIfEmpty(GoogleAdsID, inOther.GoogleAdsID);
  FillIfEmpty(AppleIDFA, inOther.AppleIDFA);
  FillIfEmpty(GoogleID, inOther.GoogleID);
  FillIfEmpty(AppleID, inOther.AppleID);
  FillIfEmpty(TaskelID, inOther.TaskelID);
  FillIfEmpty(CNChannel, inOther.CNChannel);
  FillIfEmpty(CNChannelID, inOther.CNChannelID);
  FillIfEmpty(CNQbid, inOther.CNQbid);
  // DeviceID is optional, so FillIfEmpty does not take it; unset and empty both count as lacking.
  if (!NotEmpty(DeviceID) && NotEmpty(inOther.DeviceID)) DeviceID = inOther.DeviceID;
}
