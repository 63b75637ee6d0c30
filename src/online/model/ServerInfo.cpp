/*
 * Describes a room server and turns its description into a TCP endpoint. Both constructors stamp
 * UpdateTime, and the address fields can be replaced later through SetEndPoint. CreateIPPoint
 * checks the port first, then tries Domain, then IP, and logs each step that fails.
 */
#include "online/model/ServerInfo.h"

#include "engine/core/Log.h"
#include "foundation/core/TimeHelper.h"
#include "online/model/EndPointData.h"

#include <asio/io_context.hpp>

#include <system_error>

namespace RoomServer::Entry {

ServerInfo::ServerInfo() : UpdateTime(TimeHelper::NowTime()) {}

ServerInfo::ServerInfo(const GNET::MatchRoom::EndPointData& inEndPoint) : ServerInfo() { SetEndPoint(inEndPoint); }

void ServerInfo::SetEndPoint(const GNET::MatchRoom::EndPointData& inEndPoint) {
  IP = inEndPoint.IP;
  Port = inEndPoint.Port;
  Domain = inEndPoint.Domain;
}

std::optional<asio::ip::tcp::endpoint> ServerInfo::CreateIPPoint() const {
  // Must come before the cast to unsigned short, which would silently wrap a larger number into a
  // different port.
  if (Port < 0 || Port > 65535) {
    engine::Log::Errorf("[ServerInfo] port {} of room server {} is not a port", Port, _id);
    return std::nullopt;
  }
  const auto port = static_cast<unsigned short>(Port);
  if (!Domain.empty()) {
    // A local context is enough because the synchronous resolve needs no running event loop.
    asio::io_context io;
    asio::ip::tcp::resolver resolver(io);
    std::error_code ec;
    const auto found = resolver.resolve(Domain, std::to_string(Port), ec);
    if (!ec && !found.empty()) return asio::ip::tcp::endpoint(found.begin()->endpoint().address(), port);
    engine::Log::Warningf("[ServerInfo] no address for '{}' ({}); using '{}'", Domain,
                          ec ? ec.message() : std::string("nothing found"), IP);
  }
  // The error_code overload reports unparsable text, an empty IP included, through ec instead of
  // throwing.
  std::error_code ec;
  const asio::ip::address address = asio::ip::make_address(IP, ec);
  if (ec) {
    engine::Log::Errorf("[ServerInfo] '{}' of room server {} is not an address", IP, _id);
    return std::nullopt;
  }
  return asio::ip::tcp::endpoint(address, port);
}

void ServerInfo::ResetToPlayerData() {
  InIP.clear();
  FPS = 0;
}

}  // namespace RoomServer::Entry
