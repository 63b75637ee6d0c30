// Game-server requests per second through the whole request layer (merge,
// body, frame-stepped transfer, reply parse, short-key expansion, callback),
// next to bare libcurl post loops against the same in-process server in the
// same run: a blocking easy loop, and a multi handle polled without pause the
// way the frame loop polls it. The layer should add well under a tenth to the
// polled loop's time. Loopback times swing with the machine's load, so each
// case runs several times, interleaved with the others, and the medians are
// the figures to compare.

#include "hosts/DevServer.h"
#include "engine/assets/Resources.h"
#include "engine/platform/Application.h"
#include "engine/runtime/Runtime.h"
#include "foundation/core/JsonSerializer.h"
#include "net/HttpManager.h"
#include "net/NetworkSetting.h"
#include "net/WWWManager.h"

#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

// A reply of the size and shape of an ordinary feature answer.
const boost::json::object& ReplyObject() {
  static const boost::json::object reply = [] {
    boost::json::array items;
    for (int i = 0; i < 4; ++i) items.push_back({{"u", 1000 + i}, {"i", 20100 + i}, {"c", i + 1}, {"l", 3}});
    return boost::json::object{{"Utc", 1700000000}, {"Gold", 1200}, {"Money", 53000}, {"it", items}};
  }();
  return reply;
}

boost::json::object RequestObject() { return {{"AID", "5f0c1a2b3c4d5e6f"}, {"StoreID", 12}, {"Count", 1}}; }

class Server {
 public:
  Server() {
    server_.On("NewStoreHandler.BuyItem",
               [](const devserver::ReceivedRequest&) { return devserver::Reply::Json(ReplyObject()); });
    server_.SetRecording(false);
    server_.Start(0);
  }
  std::string address() const { return server_.address(); }
  std::string url() const { return "http://" + server_.address() + devserver::DevServer::kDefaultPath; }

 private:
  devserver::DevServer server_;
};

std::size_t Append(char* data, std::size_t size, std::size_t count, void* out) {
  static_cast<std::string*>(out)->append(data, size * count);
  return size * count;
}

// One easy handle set up for the post the client makes, without the
// client's layer around it.
struct BarePost {
  CURL* curl = curl_easy_init();
  std::string body;
  curl_slist* headers = nullptr;
  std::string reply;

  explicit BarePost(const std::string& url) {
    boost::json::object data = RequestObject();
    data["Lang"] = 2;
    body = "{\"data\":" + boost::json::serialize(data) + ",\"route\":\"NewStoreHandler.BuyItem\"}";
    headers = curl_slist_append(nullptr, "Content-Type: application/x-www-form-urlencoded");
    headers = curl_slist_append(headers, "Expect:");
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.data());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Append);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &reply);
  }
  ~BarePost() {
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
  }
  BarePost(const BarePost&) = delete;
  BarePost& operator=(const BarePost&) = delete;
};

void BM_BareCurlPost(benchmark::State& state) {
  Server server;
  curl_global_init(CURL_GLOBAL_DEFAULT);
  BarePost post(server.url());
  CURL* curl = post.curl;
  std::string& reply = post.reply;
  for (auto _ : state) {
    reply.clear();
    if (curl_easy_perform(curl) != CURLE_OK || reply.empty()) {
      state.SkipWithError("the bare post failed");
      break;
    }
    benchmark::DoNotOptimize(reply);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BareCurlPost)->UseRealTime()->MinTime(0.5)->Repetitions(8)->ReportAggregatesOnly(true);

void BM_BareCurlMultiPolled(benchmark::State& state) {
  Server server;
  curl_global_init(CURL_GLOBAL_DEFAULT);
  CURLM* multi = curl_multi_init();
  BarePost post(server.url());
  CURL* curl = post.curl;
  std::string& reply = post.reply;
  for (auto _ : state) {
    reply.clear();
    curl_multi_add_handle(multi, curl);
    CURLcode result = CURLE_OK;
    for (bool done = false; !done;) {
      int running = 0;
      curl_multi_perform(multi, &running);
      int left = 0;
      while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
        if (message->msg == CURLMSG_DONE) {
          result = message->data.result;
          done = true;
        }
      }
    }
    curl_multi_remove_handle(multi, curl);
    if (result != CURLE_OK || reply.empty()) {
      state.SkipWithError("the bare post failed");
      break;
    }
    benchmark::DoNotOptimize(reply);
  }
  state.SetItemsProcessed(state.iterations());
  curl_multi_cleanup(multi);
}
BENCHMARK(BM_BareCurlMultiPolled)->UseRealTime()->MinTime(0.5)->Repetitions(8)->ReportAggregatesOnly(true);

void BM_RequestLayer(benchmark::State& state) {
  Server server;
  const auto root = std::filesystem::temp_directory_path() / "http-bench";
  std::filesystem::create_directories(root);
  engine::Application::Configure(root, root);
  engine::Resources::SetRoot(root);
  JsonSerializer::ResetKeysForTests();
  JsonSerializer::ReadMatchString("UID,u\nItemID,i\nCount,c\nLevel,l\nItems,it\n");
  NetworkSetting::ResetForTests();
  NetworkSetting::Instance().IP = server.address();
  WWWManager::ResetForTests();
  {
    engine::Runtime runtime;
    HttpManager http;
    http.CommandParameter = {{"DBID", "1"}};
    bool failed = false;
    for (auto _ : state) {
      bool done = false;
      http.Request("NewStoreHandler.BuyItem", RequestObject(),
                   [&](const WWWError* error, const boost::json::object* reply) {
                     done = true;
                     failed = error != nullptr || !reply->contains("Items");
                   });
      while (!done) runtime.Step(1.0f / 30.0f);
      if (failed) {
        state.SkipWithError("the request failed");
        break;
      }
    }
    state.SetItemsProcessed(state.iterations());
  }
  WWWManager::ResetForTests();
  NetworkSetting::ResetForTests();
  JsonSerializer::ResetKeysForTests();
}
BENCHMARK(BM_RequestLayer)->UseRealTime()->MinTime(0.5)->Repetitions(8)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
  // Interleaved unless the command line says otherwise (later flags win).
  std::vector<char*> args(argv, argv + argc);
  std::string interleave = "--benchmark_enable_random_interleaving=true";
  args.insert(args.begin() + 1, interleave.data());
  int count = static_cast<int>(args.size());
  benchmark::Initialize(&count, args.data());
  if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
