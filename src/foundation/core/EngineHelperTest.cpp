/*
 * Exercises the static helpers of EngineHelper against a running engine, a temporary data folder
 * and fake platform hooks. Work that spans frames is started as a coroutine or through a callback,
 * then the runtime is stepped by hand until the result shows, so waits are counted in frames and
 * not in real seconds. The hooks are static and would carry over from one test to the next, so the
 * fixture resets them on both sides of each test. A test that needs the web or the screen installs
 * its own hook after that reset.
 */
#include "foundation/core/EngineHelper.h"

#include "engine/runtime/WallClock.h"
#include "foundation/core/BaseBitData.h"
#include "foundation/resources/testing/BundleFixture.h"
#include "foundation/ui/UIFramework.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using resources_testing::BundleTest;

// Adds to the bundle fixture the hook reset, the shared font and a way to run coroutines, since
// the helpers themselves are static and own no object that could run one.
class EngineHelperTest : public BundleTest {
 protected:
  // The base goes first because it sets up the surroundings the rest runs in. The reset then
  // clears hooks, and the UI registration after it installs the font source that SetTextValue and
  // SetTextColor draw on.
  void SetUp() override {
    BundleTest::SetUp();
    EngineHelper::ResetForTests();
    // The game's UI start gives these helpers the loader's shared font.
    UIFramework::RegisterComponents();
  }
  // Runs in the reverse order of SetUp: the hooks, which may hold a test's fake client or lambdas,
  // are dropped before the base takes its surroundings down.
  void TearDown() override {
    EngineHelper::ResetForTests();
    BundleTest::TearDown();
  }

  // Runs a task on a behaviour of its own and steps until it ends.
  bool RunTask(engine::Task task, int frames = 400, float dt = 1.0f / 30) {
    // StartCoroutine is a method of a behaviour, so each task gets a fresh object to run on.
    auto* runner = engine::GameObject::Create("Runner")->AddComponent<Runner>();
    // The handle is weak: the coroutine's state may be freed once it ends, so an expired handle
    // counts as finished just like a set flag. The result is false when the frames run out first;
    // the defaults allow 400 frames of 1/30 s, about 13 s of game time.
    auto state = runner->StartCoroutine(std::move(task));
    return rt().RunUntil([state] { return state.expired() || state.lock()->finished; }, frames, dt);
  }
  // Empty on purpose: it only lends its StartCoroutine, and gives CreateObject a type to create.
  // RunTask may use it above this line because member function bodies are compiled once the class
  // is complete.
  struct Runner : engine::Behaviour {};

  // Real PNG bytes of a new texture with the given sides, held in a string because that is the
  // type of a web reply's body.
  static std::string Png(int width, int height) {
    auto bytes = engine::Texture2D(width, height).EncodeToPNG();
    return std::string(bytes.begin(), bytes.end());
  }
};

TEST_F(EngineHelperTest, SetActivityTouchesOnlyObjectsInTheOtherState) {
  // Counts the engine's callbacks, which shows whether a call really switched the object;
  // activeSelf alone could not tell a repeated switch from none.
  struct Counter : engine::Behaviour {
    int enables = 0, disables = 0;
    void OnEnable() override { ++enables; }
    void OnDisable() override { ++disables; }
  };
  auto* go = engine::GameObject::Create("Panel");
  auto* counter = go->AddComponent<Counter>();
  EngineHelper::SetActivity(go, true);
  EngineHelper::SetActivity(counter, false);
  EngineHelper::SetActivity(counter, false);
  // The cast picks an overload: a bare nullptr would fit both the GameObject and the Component
  // form and not compile.
  EngineHelper::SetActivity(static_cast<engine::GameObject*>(nullptr), true);
  EXPECT_FALSE(go->activeSelf());
  // The one enable comes from adding the component to an active object, so SetActivity(go, true)
  // added none. Of the two calls with false only the first disabled it.
  EXPECT_EQ(counter->enables, 1);
  EXPECT_EQ(counter->disables, 1);
}

TEST_F(EngineHelperTest, TextsGetTheirValueAndTheSharedFontWhenTheyHaveNone) {
  // The shared font has to exist as content before the first text asks for it; the font's name
  // below is this file's name without folder and extension.
  WriteContent("Font/NotoSansCJKsc-Black.ttf", "font");
  auto* text = engine::GameObject::Create("Label")->AddComponent<engine::Text>();
  EngineHelper::SetTextValue(text, "Lv 3");
  EXPECT_EQ(text->text, "Lv 3");
  ASSERT_TRUE(text->font);
  EXPECT_EQ(text->font->name(), "NotoSansCJKsc-Black");
  auto* colored = engine::GameObject::Create("Colored")->AddComponent<engine::Text>();
  EngineHelper::SetTextColor(colored, engine::Color::red());
  EXPECT_EQ(colored->color, engine::Color::red());
  // Setting only the colour supplies the font too, so a text never given a value through the
  // helper still has one.
  EXPECT_TRUE(colored->font);
  EngineHelper::SetTextValue(nullptr, "ignored");
}

TEST_F(EngineHelperTest, ColoursParseFromSixHexDigitsAndTagTexts) {
  // The expected channels are the digit pairs over 255: FF is 255 and gives 1, D4 is 212, 4E is
  // 78. Alpha is 1, as the text carries none.
  EXPECT_EQ(EngineHelper::ColorFormat("FFD44E"), engine::Color(1, 212 / 255.0f, 78 / 255.0f, 1));
  EXPECT_EQ(EngineHelper::ColorFormat("f7bb51"), engine::Color(247 / 255.0f, 187 / 255.0f, 81 / 255.0f, 1));
  // The two kinds of bad input differ: a wrong length still yields a colour, all zero and so fully
  // transparent, while six characters with a bad digit yield no value.
  for (const char* wrongLength : {"", "FFD44", "FFD44E0"})
    EXPECT_EQ(EngineHelper::ColorFormat(wrongLength), engine::Color(0, 0, 0, 0)) << wrongLength;
  EXPECT_FALSE(EngineHelper::ColorFormat("GG0000"));

  EXPECT_EQ(EngineHelper::AddColorTag("Lv", engine::Color::red()), "<color=#FF0000>Lv</color>");
  // Channels are clamped and rounded: 0.5 × 255 = 127.5 becomes 128, hex 80; 1.2 is held at FF and
  // -1 at 00. The alpha of 0 leaves no trace in the tag.
  EXPECT_EQ(EngineHelper::AddColorTag("x", engine::Color(0.5f, 1.2f, -1, 0)), "<color=#80FF00>x</color>");
}

TEST_F(EngineHelperTest, NumberAnimationCountsUpDigitByDigitUnitsFirst) {
  struct Case {
    int total;
    std::vector<std::string> shown;
  };
  // Each digit place starts by showing the sum so far again, which explains the repeats. For 105
  // the units run 0 to 5, the tens digit 0 shows 5 once more, and the hundreds show 5 and then
  // 105. A total of 0 ends without touching the text.
  const Case cases[] = {
      {352, {"+0", "+1", "+2", "+2", "+12", "+22", "+32", "+42", "+52", "+52", "+152", "+252", "+352"}},
      {105, {"+0", "+1", "+2", "+3", "+4", "+5", "+5", "+5", "+105"}},
      {0, {}},
  };
  for (const Case& c : cases) {
    auto* text = engine::GameObject::Create("Count")->AddComponent<engine::Text>();
    auto* runner = engine::GameObject::Create("Runner")->AddComponent<Runner>();
    auto state = runner->StartCoroutine(EngineHelper::NumberAnimation(text, c.total, 0.05f, "+"));
    auto running = [&] {
      auto s = state.lock();
      return s && !s->finished;
    };
    // Each value stays for one interval, so a frame of exactly one interval
    // moves on to the next.
    std::vector<std::string> values;
    // The text is read before each step because the coroutine shows its first value as soon as it
    // starts. The last value is waited on as well, so it is recorded before the task ends. The
    // limit of 50 stops a count that never finishes.
    while (running() && values.size() < 50) {
      values.push_back(text->text);
      rt().Step(0.05f);
    }
    EXPECT_EQ(values, c.shown) << c.total;
    EXPECT_EQ(text->text, c.total > 0 ? "+" + std::to_string(c.total) : "") << c.total;
  }
}

TEST_F(EngineHelperTest, AnglesAndDistancesInThePlane) {
  struct Case {
    engine::Vector2 to;
    float degrees;
  };
  // The sign follows the height of the target: (0, -1) lies below the origin and gives -90, while
  // (-1, 0) is level with it and gives +180, not -180. Two equal points have no direction and give
  // 0.
  const Case cases[] = {{{1, 0}, 0}, {{0, 1}, 90}, {{0, -1}, -90}, {{-1, 0}, 180}, {{1, -1}, -45}, {{0, 0}, 0}};
  for (const Case& c : cases) EXPECT_NEAR(EngineHelper::GetVector2Angle({0, 0}, c.to), c.degrees, 1e-4) << c.degrees;
  // Only x and y count: sides of 3 and 4 give 5, though the points are also 12 apart in z.
  EXPECT_FLOAT_EQ(EngineHelper::GetVector2Distance({0, 0, 5}, {3, 4, -7}), 5.0f);
}

// Has one field for each mapper rule under test: plain text, a vector that gets rounded, and a
// list.
struct ClonedRecord {
  std::string Name;
  engine::Vector3 Position;
  std::vector<int> Ids;
};
// The mapper finds fields through this description, so a field left out of it would not reach the
// clone. It must stand in the same namespace as the struct.
BOOST_DESCRIBE_STRUCT(ClonedRecord, (), (Name, Position, Ids))

TEST_F(EngineHelperTest, DeepCloneFollowsTheJsonMapper) {
  const ClonedRecord source{"hero", {1.26f, 2, 3}, {4, 5}};
  auto copy = EngineHelper::DeepClone(&source);
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->Name, "hero");
  // The clone passes through JSON, which keeps one decimal of a vector, so 1.26 comes back as 1.3.
  // The source keeps its 1.26, as checked below.
  EXPECT_NEAR(copy->Position.x, 1.3f, 1e-6);
  EXPECT_EQ(copy->Ids, (std::vector<int>{4, 5}));
  EXPECT_FLOAT_EQ(source.Position.x, 1.26f);
  EXPECT_FALSE(EngineHelper::DeepClone(static_cast<const ClonedRecord*>(nullptr)));
}

TEST_F(EngineHelperTest, Base64PicturesDecodeWithinTheirLimits) {
  BaseBitData encoder;
  const std::string png = Png(5, 3);
  encoder.Bytes.assign(png.begin(), png.end());
  auto texture = EngineHelper::Base64ToTexture(encoder.GetBitString());
  ASSERT_TRUE(texture);
  EXPECT_EQ(texture->width(), 5);
  EXPECT_EQ(texture->height(), 3);
  // One apply means the decoded pixels were uploaded once, not again for each stage of decoding.
  EXPECT_EQ(texture->applyCount(), 1);

  auto jpeg = engine::Texture2D(6, 2, engine::TextureFormat::RGB24).EncodeToJPG(80);
  BaseBitData jpegText;
  jpegText.Bytes = jpeg;
  auto fromJpeg = EngineHelper::Base64ToTexture(jpegText.GetBitString());
  ASSERT_TRUE(fromJpeg);
  EXPECT_EQ(fromJpeg->width(), 6);

  EXPECT_FALSE(EngineHelper::Base64ToTexture(""));
  EXPECT_FALSE(EngineHelper::Base64ToTexture("not base64!"));
  // The limits are bytes, width and height. Here the byte limit is ample and the height of 3 fits,
  // so the width of 5 against 4 is what refuses the picture; the next case leaves the sides ample
  // and limits the bytes.
  engine::ImageLimits small{1u << 20, 4, 4};
  EXPECT_FALSE(EngineHelper::Base64ToTexture(encoder.GetBitString(), small)) << "wider than allowed";
  engine::ImageLimits fewBytes{16, 4096, 4096};
  EXPECT_FALSE(EngineHelper::Base64ToTexture(encoder.GetBitString(), fewBytes)) << "more bytes than allowed";
  // A header that claims a huge picture.
  std::string bomb = Png(1, 1);
  // The PNG signature takes 8 bytes and the chunk's length and type 8 more, so the width starts at
  // byte 16. Setting its top byte turns 1 into 0x7F000001, over two thousand million pixels, far
  // above the default limit of 2048.
  bomb[16] = 0x7f;  // width, big-endian, in the IHDR chunk
  encoder.Bytes.assign(bomb.begin(), bomb.end());
  EXPECT_FALSE(EngineHelper::Base64ToTexture(encoder.GetBitString()));
}

TEST_F(EngineHelperTest, DeleteDirectoryRemovesTreesBelowTheDataFolderOnly) {
  const fs::path tree = dataDir() / "patch_tmp";
  fs::create_directories(tree / "sub");
  std::ofstream(tree / "a.txt") << "a";
  std::ofstream(tree / "sub/b.txt") << "b";
  // Leaves the file readable by its owner and nothing else, to show that a read-only file does not
  // stop the deletion.
  fs::permissions(tree / "sub/b.txt", fs::perms::owner_read, fs::perm_options::replace);
  // A link to a folder outside: removed as a link, its target untouched.
  const fs::path outside = root_ / "outside";
  fs::create_directories(outside);
  std::ofstream(outside / "keep.txt") << "keep";
  fs::create_directory_symlink(outside, tree / "link");

  EXPECT_TRUE(EngineHelper::DeleteDirectory(tree));
  EXPECT_FALSE(fs::exists(tree));
  EXPECT_TRUE(fs::exists(outside / "keep.txt"));

  engine::testing::LogCapture log;
  EXPECT_FALSE(EngineHelper::DeleteDirectory(outside)) << "not below the data folder";
  EXPECT_FALSE(EngineHelper::DeleteDirectory(dataDir())) << "the data folder itself";
  EXPECT_TRUE(fs::exists(outside / "keep.txt"));
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "DeleteDirectory refused"), 2);
  // A folder that is not there counts as deleted, provided it would lie below the data folder.
  EXPECT_TRUE(EngineHelper::DeleteDirectory(dataDir() / "missing"));
}

TEST_F(EngineHelperTest, DeleteDirectoryWithAnIgnoreSetKeepsThoseFilesAndEveryFolder) {
  const fs::path tree = dataDir() / "assetbundle";
  fs::create_directories(tree / "ui/empty");
  std::ofstream(tree / "Version.txt") << "1.0";
  std::ofstream(tree / "ui/a.assetbundle") << "a";
  // Entries are whole paths, not bare file names, and are built here from the same folder path
  // that is passed in.
  const std::set<std::string> ignore{(tree / "Version.txt").string()};
  EXPECT_TRUE(EngineHelper::DeleteDirectory(tree, &ignore));
  EXPECT_TRUE(fs::exists(tree / "Version.txt"));
  EXPECT_FALSE(fs::exists(tree / "ui/a.assetbundle"));
  // With a non-empty set no folder is removed, not even one that was empty from the start.
  EXPECT_TRUE(fs::exists(tree / "ui/empty"));
}

TEST_F(EngineHelperTest, DirectoryCopyFailsOnAFileThatExistsAlready) {
  const fs::path source = dataDir() / "src", dest = dataDir() / "dst";
  fs::create_directories(source / "sub");
  std::ofstream(source / "a.txt") << "a";
  std::ofstream(source / "sub/b.txt") << "b";
  EXPECT_TRUE(EngineHelper::DirectoryCopy(source, dest, false));
  EXPECT_TRUE(fs::exists(dest / "a.txt"));
  EXPECT_FALSE(fs::exists(dest / "sub"));
  // The first copy left a.txt behind, and an existing file is never overwritten. The failure shows
  // in the result only; the copy goes on into the sub-folder.
  EXPECT_FALSE(EngineHelper::DirectoryCopy(source, dest, true)) << "a.txt is there already";
  EXPECT_TRUE(fs::exists(dest / "sub/b.txt")) << "the rest is still copied";
  // A source folder that does not exist is nothing to copy and counts as success.
  EXPECT_TRUE(EngineHelper::DirectoryCopy(dataDir() / "none", dest, true));
}

// Answers from a table of replies and notes each address it was asked for, so a test can also
// prove that a request was never made.
class FakeWeb : public EngineHelper::WebClient {
 public:
  std::map<std::string, EngineHelper::WebResponse> replies;
  std::vector<std::string> asked;
  void Get(const std::string& url, std::function<void(EngineHelper::WebResponse)> done) override {
    asked.push_back(url);
    auto reply = replies.count(url) ? replies[url] : EngineHelper::WebResponse{false, 404, "", "not found"};
    // Posted to the runtime instead of called directly, so the answer arrives on the main thread
    // after Get has returned. The reply is captured by value because the local is gone by then.
    engine::Runtime::Get().Post([done, reply] { done(reply); });
  }
  EngineHelper::WebResponse GetBlocking(const std::string& url) override {
    asked.push_back(url);
    return replies.count(url) ? replies[url] : EngineHelper::WebResponse{false, 0, "", "unreachable"};
  }
};

TEST_F(EngineHelperTest, WebPicturesArriveDecodedOrBlank) {
  auto web = std::make_shared<FakeWeb>();
  web->replies["https://cdn.example/head.png"] = {true, 200, Png(8, 8), ""};
  web->replies["https://cdn.example/page.html"] = {true, 200, "<html>", ""};
  EngineHelper::SetWebClient(web);

  struct Case {
    const char* url;
    bool picture;
  };
  // The three ways a download can go: a picture, a failed request, and a successful reply whose
  // body is no picture. The last two both end in the blank texture.
  for (const Case c : {Case{"https://cdn.example/head.png", true}, Case{"https://cdn.example/missing.png", false},
                       Case{"https://cdn.example/page.html", false}}) {
    int calls = 0;
    std::shared_ptr<engine::Texture2D> got;
    // The lambda writes to locals of this loop pass by reference, so the callback must have come
    // before the pass ends; the assertion below waits for it.
    EngineHelper::LoadWWWTexture(c.url, {64.7f, 64.2f}, [&](std::shared_ptr<engine::Texture2D> t) {
      ++calls;
      got = std::move(t);
    });
    ASSERT_TRUE(rt().RunUntil([&] { return calls > 0; }, 20)) << c.url;
    // Runs on for two frames after the first answer so that a second call would be counted.
    rt().RunFrames(2);
    EXPECT_EQ(calls, 1) << c.url;
    ASSERT_NE(got, nullptr) << c.url;
    // A width of 8 proves the downloaded picture replaced the blank one; otherwise the requested
    // 64.7 is rounded down to 64.
    EXPECT_EQ(got->width(), c.picture ? 8 : 64) << c.url << ": the picture's own size, else the blank one asked for";
  }
  int calls = 0;
  EngineHelper::LoadWWWTexture("", {1, 1}, [&](auto) { ++calls; });
  rt().RunFrames(3);
  EXPECT_EQ(calls, 0) << "an empty address does nothing";

  EngineHelper::SetWebClient(nullptr);
  std::shared_ptr<engine::Texture2D> blank;
  EXPECT_TRUE(RunTask(EngineHelper::CoLoadWWWTexture("https://cdn.example/head.png", {4, 4}, [&](auto t) { blank = t; })));
  ASSERT_NE(blank, nullptr) << "no web client is a failed download, still answered";
  EXPECT_EQ(blank->width(), 4);
}

TEST_F(EngineHelperTest, HttpGetRequestTakesOnlyWebAddresses) {
  auto web = std::make_shared<FakeWeb>();
  web->replies["https://example.test/a"] = {true, 200, "body", ""};
  EngineHelper::SetWebClient(web);
  EXPECT_EQ(EngineHelper::HttpGetRequest("https://example.test/a"), "body");
  EXPECT_FALSE(EngineHelper::HttpGetRequest("https://example.test/b"));
  EXPECT_FALSE(EngineHelper::HttpGetRequest("file:///etc/passwd"));
  // Two requests for three calls: the file address was turned away before it reached the client.
  EXPECT_EQ(web->asked.size(), 2u);
}

TEST_F(EngineHelperTest, ScreenshotsAreJpegFilesInTheScreenshotFolder) {
  EngineHelper::SetScreenReader([] { return std::make_shared<engine::Texture2D>(32, 16, engine::TextureFormat::RGB24); });
  // The offset moves the file name to device local time: 23:04:09 UTC plus 8 hours is 07:04:09 on
  // the next day, hence 20180305070409 below.
  engine::WallClock::SetLocalOffset(std::chrono::hours(8));
  engine::WallClock::Set(engine::SysMillis(std::chrono::milliseconds(1520204649000)));  // 2018-03-04 23:04:09 UTC

  // A marker the helper never returns, as the empty text is itself an answer, namely a refusal.
  std::string path = "unset";
  EngineHelper::CaptureScreenshot("", [&](std::string p) { path = std::move(p); });
  ASSERT_TRUE(RunUntil([&] { return path != "unset"; }));
  const std::string expected = dataDir().generic_string() + "/Screenshot/Screenshot_20180305070409.png";
  EXPECT_EQ(path, expected);
  std::ifstream file(expected, std::ios::binary);
  char magic[2] = {};
  file.read(magic, 2);
  EXPECT_EQ(static_cast<unsigned char>(magic[0]), 0xFF) << "JPEG whatever the name says";
  EXPECT_EQ(static_cast<unsigned char>(magic[1]), 0xD8);

  // Each name would leave the screenshot folder or reach below it: a parent step, a sub-folder,
  // the parent alone, and a drive prefix. A refusal still calls back.
  for (const char* unsafe : {"../escape.jpg", "sub/a.jpg", "..", "C:evil.jpg"}) {
    std::string refused = "unset";
    EngineHelper::CaptureScreenshot(unsafe, [&](std::string p) { refused = std::move(p); });
    ASSERT_TRUE(RunUntil([&] { return refused != "unset"; })) << unsafe;
    EXPECT_EQ(refused, "") << unsafe;
  }
  EXPECT_FALSE(fs::exists(dataDir() / "escape.jpg"));
}

TEST_F(EngineHelperTest, RealTimeWaitsIgnoreThePause) {
  engine::Time::SetTimeScale(0);
  bool done = false;
  auto* runner = engine::GameObject::Create("Runner")->AddComponent<Runner>();
  // The flag is passed as a parameter and not captured: the lambda object dies at the end of this
  // statement, and the coroutine resuming later could no longer reach its captures, while
  // parameters live in the coroutine's own frame.
  runner->StartCoroutine([](bool& flag) -> engine::Task {
    co_yield EngineHelper::WaitForSecondsIgnoreTimeScale(0.5f);
    flag = true;
  }(done));
  // Ten frames of 0.04 s make 0.4 s, short of the 0.5 s wait; four more make 0.56 s. With the time
  // scale at 0, a wait on game time would never end.
  rt().RunFrames(10, 0.04f);
  EXPECT_FALSE(done);
  rt().RunFrames(4, 0.04f);
  EXPECT_TRUE(done);
  // The time scale is global, so it is put back for whatever runs next.
  engine::Time::SetTimeScale(1);
}

TEST_F(EngineHelperTest, ObjectHelpersFindDestroyAndCreate) {
  auto* root = engine::GameObject::Create("Root");
  auto* a = engine::GameObject::Create("A");
  auto* b = engine::GameObject::Create("B");
  a->transform()->SetParent(root->transform());
  b->transform()->SetParent(a->transform());
  // B is two levels down and inactive, so the lookups and the layer change below must go deeper
  // than direct children and include inactive objects.
  b->SetActive(false);
  auto* text = b->AddComponent<engine::Text>();
  EXPECT_EQ(EngineHelper::GetChildByName<engine::Text>(root, "B"), text);
  EXPECT_EQ(EngineHelper::GetChildByName<engine::Text>(root, "b"), nullptr);

  EngineHelper::SetAllLayer(root, 5);
  EXPECT_EQ(b->layer(), 5);

  auto* tabs = engine::GameObject::Create("Tabs");
  std::vector<engine::Toggle*> toggles;
  for (const char* name : {"One", "Two", "Hidden"}) {
    auto* tab = engine::GameObject::Create(name);
    tab->transform()->SetParent(tabs->transform());
    auto* toggle = tab->AddComponent<engine::Toggle>();
    toggle->SetIsOn(true);
    // All three toggles start on and not clickable, so any difference afterwards is the work of
    // ResetAllToggle.
    toggle->interactable = false;
    toggles.push_back(toggle);
  }
  toggles[2]->gameObject()->SetActive(false);
  EngineHelper::ResetAllToggle(toggles[0]);
  EXPECT_TRUE(toggles[0]->isOn());
  EXPECT_FALSE(toggles[0]->interactable);
  EXPECT_FALSE(toggles[1]->isOn());
  EXPECT_TRUE(toggles[1]->interactable);
  EXPECT_TRUE(toggles[2]->isOn()) << "inactive toggles are left alone";

  text->text = "copied";
  auto* other = engine::GameObject::Create("Other");
  auto* copy = EngineHelper::CopyComponent(text, other);
  ASSERT_TRUE(copy);
  EXPECT_NE(copy, text);
  EXPECT_EQ(copy->text, "copied");

  EngineHelper::DestroyAllChild<engine::Text>(root);
  // Destroyed objects leave their parent only as the frame runs, so a step comes before the
  // children are counted. B is gone after this one, and the pointers b and text must not be used
  // again.
  rt().Step(1.0f / 30);
  EXPECT_EQ(root->transform()->childCount(), 1) << "B went with its Text; A has none";
  EXPECT_EQ(a->transform()->childCount(), 0);

  EngineHelper::DestroyAllChild(root);
  rt().Step(1.0f / 30);
  EXPECT_EQ(root->transform()->childCount(), 0);

  auto* service = EngineHelper::CreateObject<Runner>(true);
  EXPECT_EQ(service->gameObject()->name(), engine::OpsFor<Runner>().typeName);
  engine::SceneManager::Register("next", [](engine::Scene&) {});
  engine::SceneManager::LoadSceneAsync("next");
  // The reference tests false once its object is destroyed, which a plain pointer could not show
  // after the scene change.
  engine::Ref<Runner> kept(service);
  rt().RunFrames(3);
  EXPECT_TRUE(kept) << "kept across scene loads";
}

TEST_F(EngineHelperTest, EventTriggerEntriesHandTheEventToTheirActionByType) {
  auto* trigger = engine::GameObject::Create("Icon")->AddComponent<engine::EventTrigger>();
  std::vector<std::string> got;
  EngineHelper::AddEventTrigger(
      trigger, [&](engine::PointerEventData& d) { got.push_back("down " + std::to_string(d.pointerId)); },
      engine::EventTriggerType::PointerDown, true);
  EngineHelper::AddEventTrigger(
      trigger, [&](engine::PointerEventData&) { got.push_back("up"); }, engine::EventTriggerType::PointerUp, true);
  engine::PointerEventData data;
  data.pointerId = 3;
  trigger->OnPointerDown(data);
  // No entry for clicks exists yet, so this event adds nothing to the list.
  trigger->OnPointerClick(data);
  trigger->OnPointerUp(data);
  EXPECT_EQ(got, (std::vector<std::string>{"down 3", "up"}));

  EngineHelper::AddEventTrigger(
      trigger, [&](engine::PointerEventData&) { got.push_back("click"); }, engine::EventTriggerType::PointerClick,
      false);
  ASSERT_EQ(trigger->triggers.size(), 1u) << "without IsAdd the new entry is the only one";
  got.clear();
  trigger->OnPointerDown(data);
  trigger->OnPointerClick(data);
  EXPECT_EQ(got, std::vector<std::string>{"click"});
  // The missing trigger is checked before anything else matters, so the empty action does no harm
  // here.
  EngineHelper::AddEventTrigger(nullptr, nullptr, engine::EventTriggerType::PointerClick, true);
}

}  // namespace
