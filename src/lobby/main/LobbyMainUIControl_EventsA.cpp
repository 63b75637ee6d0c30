#include "lobby/main/LobbyMainUIControl.h"

void LobbyMainUIControl::RefreshRemind_BusinessActivity() {}

void LobbyMainUIControl::RefreshRemind_SignInReward() {}

void LobbyMainUIControl::RefreshRemind_ActivitySignInReward() {}

void LobbyMainUIControl::RefreshRemind_ReturnSignInReward() {}

void LobbyMainUIControl::RefreshRemind_SignInReward_Month() {}

void LobbyMainUIControl::RefreshRemind_AddGoldReward_A() {}

void LobbyMainUIControl::RefreshRemind_AddGoldReward_B() {}

void LobbyMainUIControl::RefreshRemind_AddGoldReward_C() {}

void LobbyMainUIControl::RefreshRemind_AddGoldReward_Step() {}

void LobbyMainUIControl::RefreshRemind_CostGoldReward() {}

void LobbyMainUIControl::RefreshRemind_NewAccountCostGoldReward() {}

void LobbyMainUIControl::RefreshRemind_MonthCard() {}

void LobbyMainUIControl::RefreshRemind_MonthCard_IAP_Lv1() {}

void LobbyMainUIControl::RefreshRemind_MonthCard_IAP_Lv2() {}
