#pragma once

#include "startup/model/AccountData.h"

#include <memory>
#include <string>

// Records of a cloud save that the client declares but neither fills nor
// reads.
namespace CloudSave {

struct CloudSaveData {
  int Ver = 0;
  std::string _id;
  AccountData Data;
};

struct FunctionSwitch {
  bool IsShowBoardWebView = false;

  // The process's one switch record, made on first use.
  static FunctionSwitch& Instance() {
    static FunctionSwitch instance;
    return instance;
  }
};

}  // namespace CloudSave
