#include "events/SerialNumberManager.h"

#include "engine/core/Log.h"

SerialNumberManager::SerialNumberManager(::AccountManager* inAccountManager) : AccountManager(inAccountManager) {}

void SerialNumberManager::QuerySerialNumberShowData() {
  engine::Log::Info("[SerialNumberManager] QuerySerialNumberShowData: no gift codes");
}
