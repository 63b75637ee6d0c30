#include "lobby/main/LobbyMainUIControl.h"

void LobbyMainUIControl::ProcessAnnonuceUI() {}

void LobbyMainUIControl::CompanyProductUI() {}

void LobbyMainUIControl::ProcessMarqueeMessage() {}

void LobbyMainUIControl::ProcessMarqueeBar() {}

void LobbyMainUIControl::ReSetMarquee() {}
