/*
 * Checks loading through Resources: path cleaning, text assets, settings records, object templates
 * and async loads. The tests write small files with WriteContent, load them by a path without its
 * extension, and compare the result or the captured log lines. GameSettings is the target for
 * settings files, while Caption and HealthBar are components for templates. The fixture registers
 * those two before a test body runs, because a template that names an unregistered type fails to
 * load. Tests step the runtime by hand, so objects and callbacks are counted at known moments.
 */
#include "engine/assets/Resources.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/LogCapture.h"
#include "engine/ui/RectTransform.h"

#include <gmock/gmock.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

enum class Quality { Low, Medium, High };
BOOST_DESCRIBE_ENUM(Quality, Low, Medium, High)

struct Limits {
  int maxPlayers = 4;
  float timeout = 30;
};
BOOST_DESCRIBE_STRUCT(Limits, (), (maxPlayers, timeout))

struct GameSettings {
  // Defaults such as 8080 and true differ from zero-initialised values, so a test can tell a
  // default that was kept from a field that was reset.
  std::string server = "local";
  int port = 8080;
  float volume = 0.8f;
  bool vibrate = true;
  Quality quality = Quality::Medium;
  Vector3 cameraOffset{0, 5, -10};
  std::vector<int> expTable;
  Limits limits;
};
BOOST_DESCRIBE_STRUCT(GameSettings, (), (server, port, volume, vibrate, quality, cameraOffset, expTable, limits))

class Caption : public Component {
 public:
  static constexpr std::string_view kTypeName = "Caption";
  std::string text;
  Color color = Color::white();
};
BOOST_DESCRIBE_STRUCT(Caption, (Component), (text, color))

class HealthBar : public Behaviour {
 public:
  static constexpr std::string_view kTypeName = "HealthBar";
  int maxHp = 100;
  float regen = 0;
  Ref<GameObject> fill;
  Ref<Caption> label;
  std::vector<Ref<Caption>> marks;
  // Not in the described list below, so a template cannot set it. It shows that assets and
  // inactive objects are not woken.
  int awakes = 0;

 protected:
  void Awake() override { ++awakes; }
};
BOOST_DESCRIBE_STRUCT(HealthBar, (Behaviour), (maxHp, regen, fill, label, marks))

// Asks for something in its first update.
class Asker : public Behaviour {
 public:
  std::function<void()> ask;
  void Update() override {
    // The callback is moved out and ask emptied before the call, so later updates find nothing to
    // run and the request is made once.
    if (auto f = std::exchange(ask, nullptr)) f();
  }
};

// Fixture that makes Caption and HealthBar known to the template reader. The base SetUp runs
// first, so registration happens on an engine that is already set up.
class EngineResources : public testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ComponentRegistry::Register<Caption>();
    ComponentRegistry::Register<HealthBar>();
  }
};

// Normalize turns backslashes into slashes and drops "." and empty segments. An empty result, an
// absolute path or a ".." segment yields nullopt. The second half checks LoadText against real
// files.
TEST_F(EngineResources, PathsAreCleanedAndNeverLeaveTheRoot) {
  struct Case {
    const char* path;
    std::optional<std::string> clean;
  };
  // "UI/..hidden" passes because the dots are part of a longer name. UI\..\secret is refused
  // although it would stay inside the root, since a ".." segment is refused wherever it stands.
  const Case cases[] = {
      {"UI/Battle/HitValue", "UI/Battle/HitValue"},
      {"UI\\Battle\\HitValue", "UI/Battle/HitValue"},
      {"./UI//Battle/./HitValue/", "UI/Battle/HitValue"},
      {"UI/..hidden", "UI/..hidden"},
      {"", std::nullopt},
      {"./", std::nullopt},
      {"..", std::nullopt},
      {"UI/../../secret", std::nullopt},
      {"UI\\..\\secret", std::nullopt},
      {"/etc/passwd", std::nullopt},
      {"\\etc\\passwd", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(Resources::Normalize(c.path), c.clean) << '"' << c.path << '"';

  // A real file at the absolute path used below. Joining a root with an absolute path by
  // std::filesystem yields the absolute path alone, so without the refusal that load could find
  // this file.
  std::ofstream(root_ / "secret.txt") << "outside";
  WriteContent("Data/inside.txt", "inside");
  EXPECT_EQ(Resources::LoadText("Data\\inside"), "inside");
  EXPECT_EQ(Resources::LoadText("../secret"), std::nullopt);
  EXPECT_EQ(Resources::LoadText("Data/../../secret"), std::nullopt);
  EXPECT_EQ(Resources::LoadText((root_ / "secret").string()), std::nullopt);
}

TEST_F(EngineResources, TextAssetsAreFoundByTheirExtensions) {
  // The length is given because the first byte is zero and a plain C string would end there. The
  // CR LF pair and the 0xff byte show that contents come back unchanged.
  const std::string bytes("\x00\x01\r\n\xff", 5);
  WriteContent("Texts/a.txt", "plain");
  WriteContent("Texts/b.json", "{\"k\": 1}");
  WriteContent("Texts/c.csv", "Id,Name\r\n1,x\r\n");
  WriteContent("Texts/d.bytes", bytes);
  WriteContent("Texts/e.xml", "<x/>");
  WriteContent("Texts/f.asset", "{}");
  WriteContent("Texts/g.prefab", "{}");
  EXPECT_EQ(Resources::LoadText("Texts/a"), "plain");
  EXPECT_EQ(Resources::LoadText("Texts/b"), "{\"k\": 1}");
  EXPECT_EQ(Resources::LoadText("Texts/c"), "Id,Name\r\n1,x\r\n");
  EXPECT_EQ(Resources::LoadText("Texts/d"), bytes);
  EXPECT_EQ(Resources::LoadText("Texts/e"), "<x/>");
  EXPECT_EQ(Resources::LoadText("Texts/f"), std::nullopt) << "settings are not text assets";
  EXPECT_EQ(Resources::LoadText("Texts/g"), std::nullopt);
  EXPECT_EQ(Resources::LoadText("Texts/missing"), std::nullopt);
  EXPECT_EQ(Resources::LoadText("Texts/a.txt"), std::nullopt) << "paths carry no extension";
}

// The JSON leaves out port, vibrate and limits.maxPlayers, which must come back as 8080, true and
// 4. The nested record is therefore merged field by field, not replaced.
TEST_F(EngineResources, SettingsFillTheRecordAndKeepDefaultsForAbsentFields) {
  WriteContent("Settings/Game.asset", R"({
    "server": "asia-1", "volume": 0.25, "quality": "High", "cameraOffset": [1, 2, 3],
    "expTable": [10, 30, 60], "limits": {"timeout": 5}
  })");
  auto settings = Resources::LoadSettings<GameSettings>("Settings/Game");
  ASSERT_TRUE(settings);
  EXPECT_EQ(settings->server, "asia-1");
  EXPECT_EQ(settings->port, 8080);
  EXPECT_EQ(settings->volume, 0.25f);
  EXPECT_TRUE(settings->vibrate);
  EXPECT_EQ(settings->quality, Quality::High);
  EXPECT_EQ(settings->cameraOffset, Vector3(1, 2, 3));
  EXPECT_THAT(settings->expTable, ElementsAre(10, 30, 60));
  EXPECT_EQ(settings->limits.maxPlayers, 4);
  EXPECT_EQ(settings->limits.timeout, 5.0f);
}

// A settings file with one bad field is refused whole: the caller gets nullopt, not a half-filled
// record. The log must hold a single error that names the file.
TEST_F(EngineResources, BadSettingsNameTheFileAndFieldAndYieldNone) {
  struct Case {
    const char* json;
    std::vector<const char*> message;
  };
  // Values are not converted between types: "8080" and 80.5 are both refused for an int, and 1 for
  // a bool. List positions count from zero, so the bad second item of expTable is reported as [1].
  // For a nested record the message holds both field names.
  const Case cases[] = {
      {R"({"sever": "x"})", {"\"sever\"", "no such field"}},
      {R"({"port": "8080"})", {"\"port\"", "whole number"}},
      {R"({"port": 80.5})", {"\"port\"", "whole number"}},
      {R"({"port": 99999999999})", {"\"port\"", "out of range"}},
      {R"({"vibrate": 1})", {"\"vibrate\"", "true or false"}},
      {R"({"quality": "Ultra"})", {"\"quality\"", "Ultra"}},
      {R"({"cameraOffset": [1, 2]})", {"\"cameraOffset\"", "3 numbers"}},
      {R"({"expTable": [1, "two"]})", {"\"expTable\"", "[1]"}},
      {R"({"limits": {"maxPlayer": 2}})", {"\"limits\"", "\"maxPlayer\""}},
      {R"({"server": "x",})", {"not valid JSON"}},
      {R"([1, 2])", {"expected a JSON object"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    WriteContent("Settings/Game.asset", c.json);
    testing::LogCapture log;
    EXPECT_EQ(Resources::LoadSettings<GameSettings>("Settings/Game"), std::nullopt);
    const auto lines = log.Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, LogLevel::Error);
    EXPECT_THAT(lines[0].text, HasSubstr("Settings/Game.asset"));
    for (const char* part : c.message) EXPECT_THAT(lines[0].text, HasSubstr(part));
  }
  testing::LogCapture log;
  EXPECT_EQ(Resources::LoadSettings<GameSettings>("Settings/Missing"), std::nullopt);
  EXPECT_EQ(log.Count(LogLevel::Error, "Settings/Missing.asset not found"), 1);
}

// A nested screen template placed by its position is laid out there: the
// rectangle taps meet moves with it.
TEST_F(EngineResources, ANestedScreenTemplateIsLaidOutWherePositionPlacesIt) {
  ComponentRegistry::Register<RectTransform>();
  WriteContent("UI/Cell.prefab", R"({"name": "Cell", "components": [{"type": "RectTransform"}]})");
  WriteContent("UI/Board.prefab", R"({"name": "Board", "components": [{"type": "RectTransform",
    "fields": {"sizeDelta": [600, 600]}}], "children": [
      {"template": "UI/Cell", "name": "Left", "position": [-200, 50, 0]}, {"template": "UI/Cell", "name": "Middle"}]})");
  GameObject* board = Resources::LoadTemplate("UI/Board");
  ASSERT_NE(board, nullptr);
  // Centre of a cell relative to the centre of the board, so the board's own place in the world
  // cancels out and the result can be compared with the position in the JSON.
  const auto offset = [&](const char* inCell) {
    return RectTransform::WorldRectOf(*board->transform()->Find(inCell)->gameObject()).center() -
           RectTransform::WorldRectOf(*board).center();
  };
  EXPECT_EQ(offset("Left"), Vector2(-200, 50));
  EXPECT_EQ(board->transform()->Find("Left")->localPosition(), Vector3(-200, 50, 0));
  EXPECT_EQ(offset("Middle"), Vector2(0, 0)) << "a reference without a position keeps its template's place";
  Destroy(board);
}

TEST_F(EngineResources, TemplateBuildsComponentsChildrenNestedTemplatesAndReferences) {
  WriteContent("UI/Common/Mark.prefab", R"({
    "name": "Mark", "components": [{"type": "Caption", "fields": {"text": "|"}}]
  })");
  // The HealthBar fields name children that come later in the same file, so they can be resolved
  // only once the whole tree is built. "Fill" leads to an object, "Fill/Text" to the Caption on
  // it.
  WriteContent("UI/Common/Bar.prefab", R"({
    "name": "Bar", "layer": 5,
    "components": [{"type": "HealthBar", "fields": {"fill": "Fill", "label": "Fill/Text", "marks": ["Half", "Full"]}}],
    "children": [
      {"name": "Fill", "children": [{"name": "Text", "components": [{"type": "Caption", "fields": {"text": "HP"}}]}]},
      {"template": "UI/Common/Mark", "name": "Half", "position": [50, 0, 0]},
      {"template": "UI/Common/Mark", "name": "Full", "position": [100, 0, 0]}
    ]
  })");
  // The reference to Bar renames its root to Boss and turns it off, and Hud's label reaches
  // through that new name into the nested tree: Boss/Fill/Text.
  WriteContent("UI/Hud.prefab", R"({
    "name": "Hud", "tag": "HUD", "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2],
    "components": [{"type": "HealthBar", "fields": {"maxHp": 250, "label": "Boss/Fill/Text"}}],
    "children": [
      {"template": "UI/Common/Bar", "name": "Boss", "active": false},
      {"name": "Title", "components": [{"type": "Caption", "fields": {"text": "Stage 1", "color": [1, 0, 0]}}]}
    ]
  })");
  const std::size_t objectsBefore = rt().ObjectCount();
  GameObject* original = Resources::LoadTemplate("UI/Hud");
  ASSERT_NE(original, nullptr);
  EXPECT_TRUE(original->isAsset());
  EXPECT_EQ(GameObject::Find("Hud"), nullptr) << "asset objects live outside the scenes";
  EXPECT_EQ(original->GetComponent<HealthBar>()->awakes, 0);

  GameObject* hud = Instantiate(*original);
  EXPECT_EQ(hud->tag(), "HUD");
  EXPECT_EQ(hud->transform()->localPosition(), Vector3(1, 2, 3));
  EXPECT_NEAR(hud->transform()->localEulerAngles().y, 90, 1e-3);
  EXPECT_EQ(hud->transform()->localScale(), Vector3(2, 2, 2));
  auto* hudBar = hud->GetComponent<HealthBar>();
  ASSERT_NE(hudBar, nullptr);
  EXPECT_EQ(hudBar->awakes, 1);
  EXPECT_EQ(hudBar->maxHp, 250);
  EXPECT_EQ(hudBar->regen, 0.0f);
  EXPECT_EQ(hudBar->fill, nullptr);

  Transform* boss = hud->transform()->Find("Boss");
  ASSERT_NE(boss, nullptr);
  EXPECT_FALSE(boss->gameObject()->activeSelf());
  EXPECT_EQ(boss->gameObject()->layer(), 5);
  auto* bossBar = boss->GetComponent<HealthBar>();
  ASSERT_NE(bossBar, nullptr);
  EXPECT_EQ(bossBar->awakes, 0) << "inactive";
  // References in the copy must point at the copy's own children, not at those of the asset it was
  // cloned from.
  EXPECT_EQ(bossBar->fill.get(), boss->Find("Fill")->gameObject()) << "nested paths start at the nested root";
  EXPECT_EQ(bossBar->label.get(), boss->Find("Fill/Text")->GetComponent<Caption>());
  EXPECT_EQ(hudBar->label.get(), bossBar->label.get());
  ASSERT_EQ(bossBar->marks.size(), 2u);
  EXPECT_EQ(bossBar->marks[0].get(), boss->Find("Half")->GetComponent<Caption>());
  EXPECT_EQ(bossBar->marks[1].get(), boss->Find("Full")->GetComponent<Caption>());
  EXPECT_EQ(boss->Find("Full")->localPosition(), Vector3(100, 0, 0));
  EXPECT_EQ(bossBar->marks[1]->text, "|");
  EXPECT_EQ(bossBar->label->text, "HP");

  Caption* title = hud->transform()->Find("Title")->GetComponent<Caption>();
  EXPECT_EQ(title->text, "Stage 1");
  EXPECT_EQ(title->color, Color(1, 0, 0, 1));
  EXPECT_EQ(hud->transform()->GetChild(1), title->transform()) << "children in order";

  Destroy(original);
  rt().Step(0.125f);
  // The copy has seven objects: Hud, Boss, Fill, Text, Half, Full and Title.
  EXPECT_EQ(rt().ObjectCount(), objectsBefore + 7) << "only the live copy is left";
}

// A template that fails anywhere yields nullptr, and the objects built before the failure are
// destroyed. The message must name the file and, in the cases that expect it, the object's path
// from the root, such as "A/B".
TEST_F(EngineResources, BadTemplateNamesTheFileAndPlaceAndLeavesNothingBehind) {
  WriteContent("UI/Ok.prefab", R"({"name": "Ok", "children": [{"name": "Icon"}]})");
  WriteContent("UI/BadInner.prefab",
               R"({"name": "Inner", "children": [{"name": "Deep", "components": [{"type": "Sprite"}]}]})");
  // Refers to itself, so without the nesting limit in the template reader the load would not end.
  WriteContent("UI/Loop.prefab", R"({"name": "Loop", "children": [{"template": "UI/Loop"}]})");
  struct Case {
    const char* json;
    std::vector<const char*> message;
  };
  // Errors from nested templates are wrapped on the way out. For UI/BadInner the inner text,
  // object "Inner/Deep": unknown component type "Sprite", gains the prefix object "A/X": in
  // UI/BadInner.prefab, so both places can be found. A list item that is not an object is named by
  // its index from zero, as in "child 1".
  const Case cases[] = {
      {R"({"name": "A", "children": [{"name": "B", "components": [{"type": "Sprite"}]}]})",
       {"object \"A/B\"", "unknown component type \"Sprite\""}},
      {R"({"name": "A", "components": [{"type": "HealthBar", "fields": {"maxHP": 1}}]})",
       {"object \"A\"", "HealthBar", "\"maxHP\"", "no such field"}},
      {R"({"name": "A", "components": [{"type": "HealthBar", "fields": {"maxHp": "lots"}}]})",
       {"object \"A\"", "\"maxHp\"", "whole number"}},
      {R"({"name": "A", "components": [{"type": "Caption", "fields": {"color": "red"}}]})",
       {"object \"A\"", "\"color\"", "numbers"}},
      {R"({"name": "A", "components": [{"type": "HealthBar", "fields": {"fill": "Nowhere"}}]})",
       {"\"Nowhere\""}},
      {R"({"name": "A", "components": [{"type": "HealthBar", "fields": {"label": ""}}]})",
       {"no such component"}},
      {R"({"name": "A", "children": [{"name": "B", "colour": [1, 1, 1]}]})", {"object \"A/B\"", "\"colour\""}},
      {R"({"name": "A", "children": [{"position": [0, 0, 0]}]})", {"\"name\" missing"}},
      {R"({"name": "A", "children": [{"name": "B", "position": [0, 0]}]})", {"object \"A/B\"", "\"position\""}},
      {R"({"name": "A", "children": [{"template": "UI/Ok", "name": "C", "components": []}]})",
       {"object \"A/C\"", "\"components\""}},
      {R"({"name": "A", "children": [{"template": "UI/Nowhere"}]})", {"UI/Nowhere"}},
      {R"({"name": "A", "children": [{"template": "UI/BadInner", "name": "X"}]})",
       {"object \"A/X\"", "UI/BadInner.prefab", "object \"Inner/Deep\"", "\"Sprite\""}},
      {R"({"name": "A", "children": [{"template": "UI/Loop"}]})", {"nested too deep"}},
      {R"({"name": "A", "children": [{"name": "B"}, 3]})", {"child 1"}},
      {R"({"name": "A",)", {"not valid JSON"}},
  };
  rt().Step(0.125f);
  const std::size_t objectsBefore = rt().ObjectCount();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    WriteContent("UI/Bad.prefab", c.json);
    testing::LogCapture log;
    EXPECT_EQ(Resources::LoadTemplate("UI/Bad"), nullptr);
    const auto lines = log.Lines();
    ASSERT_FALSE(lines.empty());
    const std::string& last = lines.back().text;
    EXPECT_THAT(last, HasSubstr("UI/Bad.prefab"));
    for (const char* part : c.message) EXPECT_THAT(last, HasSubstr(part));
    rt().Step(0.125f);
    EXPECT_EQ(rt().ObjectCount(), objectsBefore);
  }
}

// Four loads, two of them for missing files, start in one update. Each must call back exactly
// once, in the next frame, with failures reported as an empty optional or nullptr rather than by
// silence.
TEST_F(EngineResources, AsyncLoadsCallBackOnceInALaterFrame) {
  WriteContent("Texts/Hello.txt", "hello");
  WriteContent("UI/Ok.prefab", R"({"name": "Ok"})");
  struct Result {
    int calls = 0;
    int frame = -1;
    std::string what;
  };
  Result text, missing, prefab, badPrefab;
  auto note = [](Result& r, std::string what) {
    ++r.calls;
    r.frame = Time::frameCount();
    r.what = std::move(what);
  };
  // The callbacks hold references to locals of this test, the Result objects and note, so the
  // frames that deliver them must run before the test returns.
  auto load = [&] {
    Resources::LoadTextAsync("Texts/Hello", [&](std::optional<std::string> t) { note(text, t.value_or("none")); });
    Resources::LoadTextAsync("Texts/Nope", [&](std::optional<std::string> t) { note(missing, t.value_or("none")); });
    Resources::LoadTemplateAsync("UI/Ok", [&](GameObject* go) { note(prefab, go ? go->name() : "none"); });
    Resources::LoadTemplateAsync("UI/Nope", [&](GameObject* go) { note(badPrefab, go ? go->name() : "none"); });
  };

  // Asked from inside a frame's update: not answered within that frame.
  rt().Step(0.125f);
  GameObject::Create("Asker")->AddComponent<Asker>()->ask = load;
  rt().Step(0.125f);  // frame 2 asks
  EXPECT_EQ(text.calls + missing.calls + prefab.calls + badPrefab.calls, 0);
  // Frames 3 to 5: the answers are due in frame 3, and the two extra frames would show a second
  // call.
  rt().RunFrames(3, 0.125f);
  for (const Result* r : {&text, &missing, &prefab, &badPrefab}) {
    EXPECT_EQ(r->calls, 1);
    EXPECT_EQ(r->frame, 3);
  }
  EXPECT_EQ(text.what, "hello");
  EXPECT_EQ(missing.what, "none");
  EXPECT_EQ(prefab.what, "Ok");
  EXPECT_EQ(badPrefab.what, "none");
}

}  // namespace
}  // namespace engine
