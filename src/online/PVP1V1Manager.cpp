#include "online/PVP1V1Manager.h"

PVP1V1Manager::PVP1V1Manager(::AccountManager* inAccountManager) : AccountManager(inAccountManager) {}
