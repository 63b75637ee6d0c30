/*
 * Binds the table name "StaticData/LobbyBg" to the parser that fills LobbyBgStaticData.
 */
#include "lobby/model/LobbyTables.h"

#include "lobby/model/LobbyBgStaticData.h"
#include "tables/StaticDataControl.h"

void LobbyTables::Register() {
  StaticDataControl::RegisterParser("StaticData/LobbyBg", &LobbyBgStaticData::InitStaticData);
}
