/*
 * Looks up the string under "fun" in the handler table and calls the entry with the whole message;
 * a missing, non-string or unknown name returns false without a call.
 */
#include "net/ReflectionInvoker.h"

#include "engine/core/Log.h"

bool ReflectionInvoker::ProcessMessage(const boost::json::object& inMessage) const {
  const auto fun = inMessage.find(FunctionNameKey);
  if (fun == inMessage.end() || !fun->value().is_string()) return false;
  const auto method = MethodInfoMap.find(std::string(fun->value().get_string()));
  if (method == MethodInfoMap.end()) return false;
  method->second(inMessage);
  return true;
}

void ReflectionInvoker::LogUndescribed() {
  engine::Log::Error("[ReflectionInvoker] the action is not in its class's description; \"fun\" not set");
}
