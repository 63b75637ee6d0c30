// libFuzzer target for a game-server reply as the request layer hands it on:
// parsed as the transport parses it, its short keys expanded, then mapped as
// the login answer is mapped (the account list when it has one, else the
// account copy with its hero, item and stage records). Whatever the text,
// the mapper answers a record or an error naming the field, and a record it
// gives writes out to a form that maps again and writes out the same.

#include "foundation/core/JsonSerializer.h"
#include "net/JsonCompressKeyReplace.h"
#include "startup/model/AccountData.h"

#include <boost/json.hpp>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

template <class T>
void CheckRecord(const boost::json::object& reply) {
  const JsonSerializer& mapper = JsonSerializer::s_JsonSerializer;
  JsonResult<T> mapped = mapper.Deserialize<T>(reply);
  if (!mapped) return;
  const boost::json::object written = mapper.SerializeToJson(*mapped);
  JsonResult<T> again = mapper.Deserialize<T>(written);
  if (!again) std::abort();
  if (mapper.SerializeToJson(*again) != written) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // Short keys as a live server uses them, so replies may carry either form.
  JsonSerializer::AddClass<AccountData>();
  JsonSerializer::AddClass<AccountInfo>();
  JsonSerializer::AddClass<RoleData>();
  JsonSerializer::AddClass<ItemData>();
  JsonSerializer::AddClass<SceneData>();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  boost::json::parse_options options;
  options.max_depth = 256;  // the transport's limit
  boost::system::error_code ec;
  boost::json::value parsed = boost::json::parse(text, ec, {}, options);
  if (ec) return 0;
  boost::json::object* reply = parsed.if_object();
  if (!reply) return 0;
  JsonCompressKeyReplace::Instance().KeyToName(*reply);
  if (reply->contains("Accounts"))
    CheckRecord<AccountInfoList>(*reply);
  else
    CheckRecord<AccountData>(*reply);
  return 0;
}
