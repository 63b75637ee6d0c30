/*
 * Ties the path of each social table to the parser that fills it. Registering loads nothing by
 * itself: rows appear when the registry's parser is run with the table's text.
 */
#include "social/model/SocialTables.h"

#include "social/model/ChatBlockSettingStaticData.h"
#include "social/model/GFInviteRewardStaticData.h"
#include "social/model/MailStaticData.h"
#include "tables/StaticDataControl.h"

void SocialTables::Register() {
  StaticDataControl::RegisterParser("StaticData/ChatBlockSetting", &ChatBlockSettingStaticData::InitStaticData);
  StaticDataControl::RegisterParser("StaticData/Mail", &MailStaticData::InitStaticData);
  StaticDataControl::RegisterParser("StaticData/GameFriendInviteReward",
                                    &Game::GFInviteRewardStaticData::InitStaticData);
}
