/*
 * Tests the localized text store in two groups. The first feeds small language files straight into
 * InitStaticData and reads them back through Get, GetFormat and the raw map, which pins down
 * parsing, missing entries, replacement and broken formats. The second installs the store into the
 * hooks other layers read it by, then checks that a language set or loaded there reaches the text
 * and image components. The store is static state, so both groups empty it before and after each
 * test.
 */
#include "tables/LocalizationText.h"

#include "app/AppServices.h"
#include "app/StaticDataServices.h"
#include "engine/core/GameObject.h"
#include "engine/testing/LogCapture.h"
#include "foundation/core/TextSource.h"
#include "foundation/resources/testing/BundleFixture.h"
#include "foundation/ui/CanvasControl.h"
#include "foundation/ui/UIImageLocalization.h"
#include "foundation/ui/UIServices.h"
#include "foundation/ui/UITextLocalization.h"
#include "net/NetworkHost.h"
#include "tables/StaticDataControl.h"

#include <gtest/gtest.h>

namespace {

// Texts and language are static members, so without this a language parsed in one test would still
// be present in the next, and an unforced parse there would be ignored.
void ResetStore() {
  LocalizationText::ResetAll();
  LocalizationText::CurrentLanguage = Languages::CHS;
}

class LocalizationTextTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetStore(); }
  void TearDown() override { ResetStore(); }
};

TEST_F(LocalizationTextTest, FileLinesGiveKeysAndTextsByTheFileRules) {
  // The line ends are mixed: CRLF, LF and, after the Two line, a lone CR. If that CR did not end
  // the line, NoText would fall into the dropped third part of Two and be no key at all.
  LocalizationText::InitStaticData(Languages::ENG,
                                   "Key@Text\r\n"
                                   "Marks@^|Hello|^\r\n"
                                   "Blanks@ kept \n"
                                   "Two@first@second\r"
                                   "NoText\n"
                                   "\n"
                                   "Lines@one\\ntwo\n"
                                   "Inner@a^b|c\n"
                                   "Repeat@old\n"
                                   "Repeat@new\n",
                                   false);
  LocalizationText::CurrentLanguage = Languages::ENG;
  // The raw map is read here because Get hides what these checks need: it answers a missing key
  // with the key, an empty key with an empty text either way, and turns the stored backslash and n
  // into a line break.
  const auto& texts = LocalizationText::s_StaticDataMap.at(Languages::ENG);
  EXPECT_FALSE(texts.contains("Key")) << "the header line is no entry";
  EXPECT_TRUE(texts.contains("")) << "an empty line is the empty key";
  EXPECT_EQ(texts.at("NoText"), "");
  EXPECT_EQ(texts.at("Lines"), "one\\ntwo") << "stored as written";

  EXPECT_EQ(LocalizationText::Get("Marks"), "Hello");
  EXPECT_EQ(LocalizationText::Get("Blanks"), " kept ");
  EXPECT_EQ(LocalizationText::Get("Two"), "first");
  EXPECT_EQ(LocalizationText::Get("NoText"), "") << "a key with an empty text reads empty, not as the key";
  EXPECT_EQ(LocalizationText::Get("Lines"), "one\ntwo");
  EXPECT_EQ(LocalizationText::Get("Inner"), "a^b|c");
  EXPECT_EQ(LocalizationText::Get("Repeat"), "new");
}

TEST_F(LocalizationTextTest, MissingKeysAndLanguagesReadAsTheKeyWithNoOtherLanguageStandingIn) {
  EXPECT_FALSE(LocalizationText::IsInit());
  EXPECT_EQ(LocalizationText::Get("UI_MsgBox_Msg"), "UI_MsgBox_Msg") << "before any file";
  // A is in both files and B in the English one alone, so with Korean current a fallback would
  // give itself away as "only english".
  LocalizationText::InitStaticData(Languages::ENG, "Key@Text\nA@english\nB@only english\n", false);
  LocalizationText::InitStaticData(Languages::KOR, "Key@Text\nA@korean\n", false);
  ASSERT_TRUE(LocalizationText::IsInit());

  EXPECT_EQ(LocalizationText::Get("A"), "A") << "CHS, the starting language, is not loaded";
  LocalizationText::CurrentLanguage = Languages::KOR;
  EXPECT_EQ(LocalizationText::Get("A"), "korean");
  EXPECT_EQ(LocalizationText::Get("B"), "B") << "no fallback to English";
  EXPECT_EQ(LocalizationText::Get("Unknown"), "Unknown");
  EXPECT_EQ(LocalizationText::Get(""), "");
}

TEST_F(LocalizationTextTest, AnUnforcedParseKeepsALoadedLanguageAndAForcedOneReplacesItWhole) {
  LocalizationText::CurrentLanguage = Languages::ENG;
  LocalizationText::InitStaticData(Languages::ENG, "Key@Text\nA@1\nB@2\n", false);
  LocalizationText::InitStaticData(Languages::ENG, "Key@Text\nA@changed\n", false);
  EXPECT_EQ(LocalizationText::Get("A"), "1");
  EXPECT_EQ(LocalizationText::Get("B"), "2");

  LocalizationText::InitStaticData(Languages::ENG, "Key@Text\nA@changed\n", true);
  EXPECT_EQ(LocalizationText::Get("A"), "changed");
  EXPECT_EQ(LocalizationText::Get("B"), "B") << "keys missing from the new file are gone";

  // A header-only file leaves the language present but empty, which the next
  // unforced parse fills.
  LocalizationText::InitStaticData(Languages::THA, "Key@Text\n", false);
  EXPECT_TRUE(LocalizationText::IsContainLanguage(Languages::THA));
  LocalizationText::CurrentLanguage = Languages::THA;
  EXPECT_EQ(LocalizationText::Get("A"), "A");
  // Presence alone does not block an unforced parse; THA has an entry but no texts, so this one
  // goes through without IsFouce.
  LocalizationText::InitStaticData(Languages::THA, "Key@Text\nA@thai\n", false);
  EXPECT_EQ(LocalizationText::Get("A"), "thai");
}

TEST_F(LocalizationTextTest, GetFormatFillsPlaceholdersAndShowsABrokenTranslationUnformattedWithItsKey) {
  LocalizationText::CurrentLanguage = Languages::ENG;
  // In UI_Braces the doubled braces are literal ones around the placeholder, so "{{{0}}}" with x
  // gives "{x}". UI_Broken never closes its placeholder, and UI_TooFew asks for argument 1 when
  // the call below passes only argument 0.
  LocalizationText::InitStaticData(Languages::ENG,
                                   "Key@Text\nUI_Count@{0} of {1}\nUI_Braces@{{{0}}}\nUI_Broken@Level {0 up\n"
                                   "UI_TooFew@{0} and {1}\n",
                                   false);
  EXPECT_EQ(LocalizationText::GetFormat("UI_Count", 3, 5), "3 of 5");
  EXPECT_EQ(LocalizationText::GetFormat("UI_Braces", "x"), "{x}");

  engine::testing::LogCapture log;
  EXPECT_EQ(LocalizationText::GetFormat("UI_Broken", 7), "Level {0 up");
  EXPECT_EQ(LocalizationText::GetFormat("UI_TooFew", 1), "{0} and {1}");
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "\"UI_Broken\""), 1);
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "\"UI_TooFew\""), 1);
  EXPECT_EQ(LocalizationText::GetFormat("UI_Missing", 1), "UI_Missing") << "a missing key is shown as the key";
  // The key stands in for the text and has no braces, so formatting it succeeds and no error names
  // it.
  EXPECT_EQ(log.Count("UI_Missing"), 0);
}

TEST_F(LocalizationTextTest, SystemLanguagesMapBothWays) {
  EXPECT_EQ(LocalizationText::FromSystemLanguage("Thai"), Languages::THA);
  EXPECT_EQ(LocalizationText::FromSystemLanguage("ChineseTraditional"), Languages::CHT);
  EXPECT_EQ(LocalizationText::FromSystemLanguage("Klingon"), std::nullopt);
  EXPECT_EQ(LocalizationText::GetSystemLanguage(Languages::VIE), "Vietnamese");
  // The two lookups are not inverses: English is the fallback name here, so turning MSA into a
  // system language and back does not give MSA.
  EXPECT_EQ(LocalizationText::GetSystemLanguage(Languages::MSA), "English") << "no system language picks Malay";
  EXPECT_EQ(LocalizationText::GetSystemLanguage(Languages::COMPLEX), "English");
}

// The store plugged into the seams the rest of the game reads it through.
class LocalizationTextSeamsTest : public resources_testing::BundleTest {
 protected:
  void SetUp() override {
    BundleTest::SetUp();
    ResetStore();
    AppServices::Reset();
    UIServices::Reset();
    StaticDataControl::ResetForTests();
    CanvasControl::ResetForTests();
  }
  void TearDown() override {
    ResetStore();
    // InstallText has plugged the store into TextSource and NetworkHost as well; left in place,
    // those hooks would answer later tests.
    TextSource::Reset();
    AppServices::Reset();
    UIServices::Reset();
    StaticDataControl::ResetForTests();
    CanvasControl::ResetForTests();
    NetworkHost::Install(nullptr);
    BundleTest::TearDown();
  }

  void LoadLanguage(Languages language) {
    bool ended = false;
    // The task gets the language and the flag as parameters, not as captures: a coroutine keeps
    // its parameters in its frame, while the lambda object is a temporary that is gone once this
    // statement ends. The flag is set after the yielded load has finished, which is what the wait
    // below looks for.
    ServiceHost::StartTask([](Languages l, bool& flag) -> engine::Task {
      engine::Task load = StaticDataControl::Instance().InitLanguagesText(l, false, true);
      co_yield std::move(load);
      flag = true;
    }(language, ended));
    ASSERT_TRUE(RunUntil([&] { return ended; }));
  }
};

TEST_F(LocalizationTextSeamsTest, InstalledTheStoreAnswersEverySeamAndKeepsHooksSetBefore) {
  // This hook is set before InstallText, which must leave it in place. The lambda sets the flag
  // and returns true in one expression; only the flag is checked later, not the answer.
  bool ownLoadedCheck = false;
  AppServices::Current().LocalizationText.IsLanguageLoaded = [&](Languages) { return ownLoadedCheck = true; };
  StaticDataServices::InstallText();

  auto& hooks = AppServices::Current().LocalizationText;
  hooks.SetLanguage(Languages::JPN);
  EXPECT_EQ(LocalizationText::CurrentLanguage, Languages::JPN);
  EXPECT_EQ(hooks.GetLanguage(), Languages::JPN);
  EXPECT_EQ(StaticDataControl::CurrentLanguage(), Languages::JPN);
  EXPECT_EQ(UIServices::Current().CurrentLanguage(), Languages::JPN);
  EXPECT_EQ(hooks.FromSystemLanguage("Korean"), Languages::KOR);
  hooks.IsLanguageLoaded(Languages::JPN);
  EXPECT_TRUE(ownLoadedCheck) << "a hook someone set stays";

  // Japanese has no file of its own: the registry reads the English one into
  // the Japanese texts, and every text seam answers from it.
  WriteContent("StaticData/Text/ENG.txt", "Key@Text\nUI_MsgBox_Msg@Message\n");
  LoadLanguage(Languages::JPN);
  EXPECT_TRUE(LocalizationText::IsContainLanguage(Languages::JPN));
  EXPECT_FALSE(LocalizationText::IsContainLanguage(Languages::ENG));
  EXPECT_EQ(TextSource::Get("UI_MsgBox_Msg"), "Message");
  EXPECT_EQ(TextSource::GetFormat("UI_Unknown", 1), "UI_Unknown");
  EXPECT_EQ(NetworkHost::Get().Text("UI_MsgBox_Msg"), "Message");
}

TEST_F(LocalizationTextSeamsTest, TextComponentsWriteOnceTextsArriveAndFollowTheLanguage) {
  StaticDataServices::InstallText();
  engine::GameObject* labelObject = engine::GameObject::Create("Label");
  auto* label = labelObject->AddComponent<engine::Text>();
  auto* localized = labelObject->AddComponent<UITextLocalization>();
  localized->Key = "UI_Title";
  engine::GameObject* fixedObject = engine::GameObject::Create("Fixed");
  auto* fixedLabel = fixedObject->AddComponent<engine::Text>();
  fixedLabel->text = "authored";
  auto* fixed = fixedObject->AddComponent<UITextLocalization>();
  // NotKey makes the component show its own strings per language instead of looking up Key, so
  // "authored" gives way to the CHS string.
  fixed->NotKey = true;
  fixed->CHS = "简体";
  fixed->EN = "English";
  engine::GameObject* bareObject = engine::GameObject::Create("NoTextControl");
  auto* bare = bareObject->AddComponent<UITextLocalization>();
  bare->Key = "UI_Title";
  // With no texts loaded the component leaves the label alone and IsChanged false, rather than
  // writing the bare key that Get would return.
  rt().RunFrames(2);
  EXPECT_EQ(label->text, "") << "nothing loaded yet";
  EXPECT_FALSE(localized->IsChanged);

  LocalizationText::InitStaticData(Languages::CHS, "Key@Text\nUI_Title@标题\n", false);
  rt().RunFrames(1);
  EXPECT_EQ(label->text, "标题");
  EXPECT_TRUE(localized->IsChanged);
  EXPECT_EQ(fixedLabel->text, "简体");
  EXPECT_FALSE(bare->IsChanged) << "without a text control nothing is written";
  auto* late = bareObject->AddComponent<engine::Text>();
  rt().RunFrames(1);
  EXPECT_EQ(late->text, "标题") << "the per-frame step kept trying";

  // A language change through the application object's hook refreshes the
  // components under the main canvas; a disabled one catches up when enabled.
  engine::GameObject* canvas = engine::GameObject::Create("Canvas");
  canvas->AddComponent<CanvasControl>();
  labelObject->transform()->SetParent(canvas->transform());
  fixedObject->transform()->SetParent(canvas->transform());
  fixed->set_enabled(false);
  // Korean is parsed before the switch, since Get would otherwise answer with the key. No frame
  // runs between here and the checks, so the new label comes from the hook calls themselves.
  LocalizationText::InitStaticData(Languages::KOR, "Key@Text\nUI_Title@제목\n", false);
  AppServices::Current().LocalizationText.SetLanguage(Languages::KOR);
  AppServices::Current().LocalizationText.ReapplyAll();
  EXPECT_EQ(label->text, "제목");
  EXPECT_EQ(fixedLabel->text, "简体") << "disabled";
  // Enabling refreshes at once, without a frame. KOR has no fixed string, so the label is emptied
  // and does not keep the Chinese one.
  fixed->set_enabled(true);
  EXPECT_EQ(fixedLabel->text, "") << "fixed texts exist for CHT, CHS and English only";
}

TEST_F(LocalizationTextSeamsTest, ImageComponentsTakeThePictureOfTheLanguageOrKeepTheAuthoredOne) {
  auto authored = std::make_shared<engine::Sprite>();
  auto korean = std::make_shared<engine::Sprite>();
  engine::GameObject* go = engine::GameObject::Create("Banner");
  auto* image = go->AddComponent<engine::Image>();
  image->sprite = authored;
  auto* localized = go->AddComponent<UIImageLocalization>();
  // Only Korean has a picture and ResetStore has set CHS, so the first frame finds no match. The
  // sprites are compared by pointer, which tells two otherwise equal empty ones apart.
  localized->Settings = {{Languages::KOR, korean}};
  rt().RunFrames(1);
  EXPECT_EQ(image->sprite, authored) << "no picture for CHS";

  LocalizationText::CurrentLanguage = Languages::KOR;
  localized->ChangeLanguage();
  EXPECT_EQ(image->sprite, korean);
}

}  // namespace
