/*
 * Runs the Java bridge, scene messages and the games service against scripted fakes, on an engine
 * fixture that starts with an empty bridge. The bridge tests register a fake class, call it
 * through JavaObject and then read the bridge's record to see which calls went across and in what
 * order. The message and sign-in tests turn on timing: an answer or a message from another thread
 * must not show up until rt() steps a frame, so expectations before and after a step differ on
 * purpose. The registrations are shared by the whole process, which is why they are cleared around
 * each test.
 */
#include "engine/platform/JavaBridge.h"

#include "engine/core/GameObject.h"
#include "engine/platform/GamesService.h"
#include "engine/platform/SignInCredential.h"
#include "engine/platform/SceneMessages.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/LogCapture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace engine {
namespace {

using ::testing::ElementsAre;

// Gives each kind of result one trigger: an echoed argument, an exception, a static boolean and,
// for anything else, the empty value.
class Echo : public JavaClassFake {
 public:
  JavaValue Call(std::string_view method, const std::vector<JavaValue>& args) override {
    // The check for empty arguments keeps args[0] in range; "echo" without arguments falls through
    // to the empty value.
    if (method == "echo" && !args.empty()) return args[0];
    if (method == "fail") throw JavaException("java.lang.IllegalStateException");
    return {};
  }
  JavaValue CallStatic(std::string_view method, const std::vector<JavaValue>&) override {
    return method == "ready" ? JavaValue(true) : JavaValue();
  }
};

class Proxy : public JavaProxy {
 public:
  Proxy() : JavaProxy("com.example.Callback") {}
  JavaValue Invoke(std::string_view, const std::vector<JavaValue>&) override { return {}; }
};

// Clears the bridge on both sides of a test, so neither a class nor a record carries over. The
// base fixture is set up first and torn down last, so the engine is there while the registrations
// are cleared.
class JavaBridgeTest : public testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    JavaBridge::Reset();
  }
  void TearDown() override {
    JavaBridge::Reset();
    SceneMessages::ClearRegistrations();
    EngineTest::TearDown();
  }
};

TEST_F(JavaBridgeTest, ObjectsOfARegisteredClassAnswerAndEveryCallIsRecorded) {
  JavaBridge::RegisterClass("com.example.Echo", [] { return std::make_shared<Echo>(); });
  std::shared_ptr<JavaObject> echo = JavaObject::New("com.example.Echo");
  ASSERT_NE(echo, nullptr);
  // The text is spelled out as std::string because a bare literal also converts to bool, which
  // older variant rules would have picked.
  EXPECT_EQ(echo->CallString("echo", {std::string("hi")}), "hi");
  EXPECT_TRUE(echo->CallStaticBool("ready"));
  EXPECT_EQ(echo->CallString("unknown"), "") << "an unknown method answers nothing";
  // The proxy is passed as a pointer to its base, the exact type JavaValue holds. The call's
  // result is ignored; its arguments are checked in the record below.
  echo->Call("echo", {std::shared_ptr<JavaProxy>(std::make_shared<Proxy>()), false});
  EXPECT_THROW(echo->Call("fail"), JavaException);

  std::vector<std::string> methods;
  for (const JavaBridge::Record& record : JavaBridge::Records())
    methods.push_back((record.isStatic ? "static " : "") + record.method);
  // "fail" is listed although it threw, and "unknown" although it answered nothing: a call is
  // recorded whatever comes of it.
  EXPECT_THAT(methods, ElementsAre("<init>", "echo", "static ready", "unknown", "echo", "fail"));
  // Index 1 is the second "echo", the one with the proxy; index 0 is the one with "hi".
  EXPECT_THAT(JavaBridge::RecordsOf("echo").at(1).args, ElementsAre("proxy:com.example.Callback", "false"));
}

TEST_F(JavaBridgeTest, AClassThePlatformLacksMakesNoObject) {
  // The capture must exist before New runs, or the logged class name would be missed.
  testing::LogCapture log;
  EXPECT_EQ(JavaObject::New("com.example.Missing"), nullptr);
  EXPECT_TRUE(log.Contains("com.example.Missing"));
  EXPECT_NE(JavaBridge::CurrentActivity(), nullptr) << "there is always an activity";
}

// Has two handlers of the same shape, of which the test registers just OnAnswer. Each payload is
// copied into a string, since a view need not outlive the delivery.
class Receiver : public Behaviour {
 public:
  static constexpr std::string_view kTypeName = "Receiver";
  void OnAnswer(std::string_view payload) { answers.emplace_back(payload); }
  void Secret(std::string_view payload) { secrets.emplace_back(payload); }
  std::vector<std::string> answers;
  std::vector<std::string> secrets;
};

TEST_F(JavaBridgeTest, AMessageReachesOnlyAHandlerItsComponentRegistered) {
  SceneMessages::Register<Receiver>("OnAnswer", &Receiver::OnAnswer);
  GameObject* target = GameObject::Create("_Target");
  auto* receiver = target->AddComponent<Receiver>();

  testing::LogCapture log;
  // Deliver answers with the number of handlers reached: 1 for the registered one, 0 for a method
  // nobody registered and 0 for an object that does not exist.
  EXPECT_EQ(SceneMessages::Deliver("_Target", "OnAnswer", "one"), 1);
  EXPECT_EQ(SceneMessages::Deliver("_Target", "Secret", "two"), 0);
  EXPECT_EQ(SceneMessages::Deliver("_Nobody", "OnAnswer", "three"), 0);
  EXPECT_THAT(receiver->answers, ElementsAre("one"));
  EXPECT_TRUE(receiver->secrets.empty());
  EXPECT_TRUE(log.Contains("_Target.Secret: no handler of that name"));
}

TEST_F(JavaBridgeTest, AMessageSentFromAnotherThreadArrivesOnTheMainThreadNextFrame) {
  SceneMessages::Register<Receiver>("OnAnswer", &Receiver::OnAnswer);
  auto* receiver = GameObject::Create("_Target")->AddComponent<Receiver>();
  std::thread sender([] { SceneMessages::Send("_Target", "OnAnswer", "late"); });
  // Joining first means Send has returned and no other thread touches the receiver, so the empty
  // list shows that delivery waits for the frame and not for the sender.
  sender.join();
  EXPECT_TRUE(receiver->answers.empty());
  rt().Step(1.0f / 30);
  EXPECT_THAT(receiver->answers, ElementsAre("late"));
}

TEST_F(JavaBridgeTest, TheGamesServiceAnswersASignInAsScriptedInTheNextFrame) {
  // The fixture does not reset the games service, so this test does it itself at both ends.
  GamesService::Reset();
  std::vector<bool> answers;
  GamesService::Authenticate([&](bool ok) { answers.push_back(ok); });
  EXPECT_EQ(GamesService::authenticateCount(), 0) << "nothing before the plug-in is active";
  EXPECT_FALSE(GamesService::localUser());

  GamesService::Activate();
  GamesService::Authenticate([&](bool ok) { answers.push_back(ok); });
  rt().Step(1.0f / 30);
  // Exactly one answer: the request made before Activate added none.
  EXPECT_THAT(answers, ElementsAre(false)) << "a desktop has no games-service account";

  SignInCredential::SetKey("the providers' key of the test");
  EXPECT_FALSE(GamesService::RequestServerCredential()) << "nobody is signed in";
  GamesService::ScriptSignIn("g-1", "Gee");
  GamesService::Authenticate([&](bool ok) { answers.push_back(ok); });
  // The user object exists once the service is active, but it turns authenticated only with the
  // frame that brings the answer.
  EXPECT_FALSE(GamesService::localUser()->authenticated);
  rt().Step(1.0f / 30);
  EXPECT_THAT(answers, ElementsAre(false, true));
  EXPECT_EQ(GamesService::localUser()->id, "g-1");
  const std::optional<std::string> first = GamesService::RequestServerCredential();
  ASSERT_TRUE(first);
  EXPECT_TRUE(SignInCredential::Verify("the providers' key of the test", *first, "g-1", {SignInCredential::kGamesService}))
      << "the signed-in player comes with a credential the server can check";
  EXPECT_NE(GamesService::RequestServerCredential(), first) << "each ask gets a fresh one, good for one login";
  SignInCredential::Reset();

  GamesService::ScriptNoAnswer();
  GamesService::Authenticate([&](bool ok) { answers.push_back(ok); });
  // Several frames pass so that an answer that came late would be seen; the count stays at the two
  // from before.
  rt().RunFrames(5);
  EXPECT_EQ(answers.size(), 2u);
  GamesService::Reset();
}

}  // namespace
}  // namespace engine
