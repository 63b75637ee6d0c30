/*
 * Copies the platform's device description into the record for the server and into a text for the
 * console.
 */
#include "app/DeviceInfo.h"

#include "app/AppServices.h"
#include "engine/platform/SystemInfo.h"

NetDeviceInfo DeviceInfo::CreateNetDeviceInfo() {
  const engine::DeviceDescription& device = engine::SystemInfo::device();
  NetDeviceInfo info;
  info.deviceModel = device.deviceModel;
  info.operatingSystem = device.operatingSystem;
  info.processorType = device.processorType;
  info.processorCount = device.processorCount;
  info.systemMemorySize = device.systemMemorySize;
  info.graphicsMemorySize = device.graphicsMemorySize;
  // Asks the function below rather than the description, so an id supplied by the application's
  // hook also reaches the record.
  info.deviceUniqueIdentifier = DeviceUniqueIdentifier();
  return info;
}

std::string DeviceInfo::DeviceUniqueIdentifier() {
  auto& device = AppServices::Current().Device;
  // The hook is looked up on each call; one installed later takes effect at once, and an empty one
  // falls back to the platform's id.
  return device.DeviceUniqueIdentifier ? device.DeviceUniqueIdentifier()
                                       : engine::SystemInfo::deviceUniqueIdentifier();
}

// The labels are shown as they stand, and the device id is left out of this text.
std::string DeviceInfo::GetDeviceInfo() {
  const engine::DeviceDescription& device = engine::SystemInfo::device();
  std::string text;
  text += "設備型號: " + device.deviceModel + "\n";
  text += "作業系統: " + device.operatingSystem + "\n";
  text += "處理器: " + device.processorType + "\n";
  text += "核心: " + std::to_string(device.processorCount) + "\n";
  text += "記憶體: " + std::to_string(device.systemMemorySize) + "MB\n";
  text += "顯卡記憶體: " + std::to_string(device.graphicsMemorySize) + "MB\n";
  return text;
}
