#pragma once

#include <boost/json.hpp>

#include <string>

class IConnection;

// The receiver of a connection's messages and notices, implemented by the
// online-room layer. OnDataReceive and OnConnectionClosed run on the main
// thread inside the connection's Poll (or Close/Send); OnConnectionError of a
// Connection may run on a socket thread.
class IConnectionContext {
 public:
  virtual ~IConnectionContext() = default;
  virtual void OnDataReceive(IConnection* inConnection, const boost::json::object& inData) = 0;
  virtual void OnConnectionClosed(IConnection* inConnection) = 0;
  virtual void OnConnectionError(IConnection* inConnection, const std::string& inError) = 0;
};

// A message connection to a server: JSON objects out, JSON objects in through
// the context. The owner polls it on the main thread once per rendered frame.
class IConnection {
 public:
  virtual ~IConnection() = default;
  virtual IConnectionContext* Context() const = 0;
  virtual void SetContext(IConnectionContext* inContext) = 0;
  virtual bool IsConnected() const = 0;
  virtual void Send(const boost::json::object& inData) = 0;
  virtual void Poll() = 0;
  virtual void Close() = 0;
};
