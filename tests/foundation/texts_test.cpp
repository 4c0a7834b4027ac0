/*
 * Exercises how a language is chosen, how texts are looked up and put into labels, and how fonts,
 * Arabic lines and the logo follow the language. The Texts fixture sets an in-memory preference
 * store and a fixed device language; a test then stores a language if it needs one, adds the
 * service, and builds labels whose localisers run when their object becomes active. That order
 * matters, since the service reads the stored language as it is added, and a localiser reads its
 * fields on activation. Static state, such as the service's instance and the device language, is
 * shared by the components, so the fixture resets the device language after each test.
 */
#include <cstdlib>
#include <filesystem>

#include <gmock/gmock.h>
#include <pugixml.hpp>
#include <unistd.h>

#include "engine/probe.hpp"
#include "engine/reflect/schema.hpp"
#include "engine/render/picture.hpp"
#include "engine/render/world_text.hpp"
#include "engine/scene/object.hpp"
#include "engine/storage/preference_store.hpp"
#include "engine/text/arabic.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/rect_transform.hpp"
#include "foundation/prefs/player_prefs.hpp"
#include "foundation/texts/fonts.hpp"
#include "foundation/texts/language_codes.hpp"
#include "foundation/texts/localization.hpp"
#include "foundation/texts/text_fit.hpp"
#include "foundation/texts/written_texts.hpp"
#include "platform/desktop/desktop_language.hpp"
#include "platform/services.hpp"
#include "support/engine_test.hpp"

namespace lk::testing {
namespace {

using ::testing::ElementsAre;

/// Writes one text into a label of its choice, as the components do that fill labels from code.
class TextWriter final : public Component, public WritesTexts {
public:
    // Not owned: the label belongs to its object in the scene and has to outlive the check that
    // measures it.
    Label* into = nullptr;
    std::string text;

    static void describe(Schema<TextWriter>& /*schema*/) {}
    std::vector<WrittenText> writtenTexts() override { return {{into, text}}; }
};
LK_COMPONENT(TextWriter);

const text::Typeface kKorean{"Noto Sans CJK KR"};
const text::Typeface kThai{"Noto Sans Thai"};
const text::Typeface kDefault{"Quicksand"};

class Texts : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine().setPreferences(std::make_unique<PreferenceStore>(PreferenceStore::inMemory()));
        device("en");
    }
    void TearDown() override {
        // The device language is held outside the engine, so without this reset it would carry
        // over into whichever test runs next.
        Services::setDeviceLanguage(nullptr);
        EngineTest::TearDown();
    }
    static void device(const std::string& iso) {
        Services::setDeviceLanguage(std::make_shared<FixedDeviceLanguage>(iso));
    }

    /// An inactive object, so that fields can be set before its hooks run.
    Object& inactive(const std::string& name, Object* parent = nullptr) {
        Object& o = engine().create(name, parent);
        o.setActive(false);
        return o;
    }
    LanguageControllerNew& service() {
        // The object is active when the component is added, so the language is loaded within this
        // call. A test that wants another one must store it first.
        Object& o = engine().create("Languages");
        return o.add<LanguageControllerNew>();
    }
    /// A label with a localiser for `tag`, shown at once.
    LocalizedText& localized(const std::string& tag, Object* parent = nullptr) {
        Object& o = inactive("text-" + tag, parent);
        o.add<Label>();
        auto& l = o.add<LocalizedText>();
        // Set while the object is inactive, because the lookup takes place in the activation that
        // follows.
        l.xmlTag = tag;
        o.setActive(true);
        return l;
    }
    static std::string shown(const LocalizedText& l) { return l.object().get<Label>()->text; }
    /// Font switcher on the interface's root, with three texts under it (one tagged to keep its font) and a room
    /// holder.
    FontController& fonts() {
        Object& root = inactive("Interface");
        for (const char* name : {"title", "body", "keep"}) {
            Object& t = engine().create(name, &root);
            auto& label = t.add<Label>();
            label.fontSize = 30.0F;
            // Best-fit labels grow by their largest size and the others by their font size, so the
            // two kinds are kept side by side.
            if (std::string(name) == "body") {
                label.bestFit = true;
                label.maxSize = 40;
            }
            if (std::string(name) == "keep") t.setTag("defaultFont");
        }
        Object& room = engine().create("rooms", &root);
        auto& f = root.add<FontController>();
        f.koreanFont = kKorean;
        f.thaiFont = kThai;
        f.defaultFont = kDefault;
        // The holder starts empty. The switcher watches it for a room, which only the room test
        // puts in.
        f.roomObj = Ref<Object>(room);
        root.setActive(true);
        return f;
    }
    // The name must be one of the three made by fonts(), as the result of the search is followed
    // unchecked.
    Label& under(FontController& f, const std::string& name) { return *f.object().findChild(name)->get<Label>(); }
};

TEST(DeviceLanguage, SystemLanguagesMapToTheGamesCodes) {
    // Croatian shares the Serbian texts. A language without texts, an empty code and a code in
    // capitals all end at English.
    const std::pair<const char*, const char*> cases[] = {{"en", "english"},    {"de", "deutsch"}, {"pt", "portugales"},
                                                         {"zh", "chinese"},    {"sr", "serbian"}, {"hr", "serbian"},
                                                         {"id", "indonesian"}, {"ko", "korean"},  {"th", "thai"},
                                                         {"nl", "english"},    {"", "english"},   {"DE", "english"}};
    for (const auto& [iso, code] : cases) EXPECT_EQ(languageForSystem(iso), code) << iso;
    for (const std::string_view code : kLanguageCodes) EXPECT_TRUE(isLanguageCode(code));
    EXPECT_FALSE(isLanguageCode("English"));
    // A code becomes part of a document's file name, as in fixed_english.xml, so a name with a
    // path in it must not count as one.
    EXPECT_FALSE(isLanguageCode("../english"));
}

TEST(DeviceLanguage, TheDesktopReadsTheLocaleOfTheEnvironment) {
    // The part before the country, encoding or variant is the language: "sr_RS@latin" gives "sr".
    // C and POSIX name no language and give an empty code, even with an encoding attached.
    const std::pair<const char*, const char*> locales[] = {
        {"pt_BR.UTF-8", "pt"}, {"sr_RS@latin", "sr"}, {"de", "de"}, {"C", ""},
        {"POSIX", ""},         {"C.UTF-8", ""},       {"../x", ""}};
    for (const auto& [locale, iso] : locales) EXPECT_EQ(DesktopLanguage::languageOfLocale(locale), iso) << locale;

    const char* saved[3] = {std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG")};
    // Copied because setenv and unsetenv may invalidate what getenv returned. After this the old
    // pointers serve only to tell a variable that was unset from one that was empty.
    const std::string keep[3] = {saved[0] ? saved[0] : "", saved[1] ? saved[1] : "", saved[2] ? saved[2] : ""};
    ::setenv("LANG", "fr_FR.UTF-8", 1);
    ::setenv("LC_MESSAGES", "", 1);
    ::setenv("LC_ALL", "ko_KR.UTF-8", 1);
    EXPECT_EQ(DesktopLanguage().languageCode(), "ko") << "LC_ALL comes first";
    ::unsetenv("LC_ALL");
    EXPECT_EQ(DesktopLanguage().languageCode(), "fr") << "an empty LC_MESSAGES is skipped";
    // The same order as in saved and keep, since the loop pairs them by index. The checks above do
    // not end the test on failure, so the environment is restored either way.
    const char* names[3] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    for (int i = 0; i < 3; ++i) {
        if (saved[i] != nullptr) {
            ::setenv(names[i], keep[i].c_str(), 1);
        } else {
            ::unsetenv(names[i]);
        }
    }
}

TEST_F(Texts, TheStoredLanguageWinsAndAnUnknownOneIsReplacedByTheDevices) {
    struct Case {
        const char* stored;  // null: none stored
        const char* device;
        const char* expected;
    };
    // A stored value counts only if it is exactly a known code. "Deutsch" with a capital is
    // replaced by the device's English, while a valid "english" wins over a German device.
    const Case cases[] = {{nullptr, "nl", "english"},
                          {nullptr, "de", "deutsch"},
                          {"english", "de", "english"},
                          {"../../etc/passwd", "de", "deutsch"},
                          {"Deutsch", "en", "english"}};
    for (const Case& c : cases) {
        // A new engine and an empty store for each case, or the language that the service stored
        // in one would be found by the next.
        makeEngine();
        engine().setPreferences(std::make_unique<PreferenceStore>(PreferenceStore::inMemory()));
        device(c.device);
        if (c.stored != nullptr) PlayerPrefs::SetString("language", c.stored);
        auto& s = service();
        EXPECT_EQ(PlayerPrefs::GetString("language"), c.expected) << (c.stored ? c.stored : "none");
        EXPECT_EQ(LanguageControllerNew::language.get(), c.expected);
        // The std::string forces a comparison of characters; two char pointers would be compared
        // by address.
        EXPECT_EQ(s.ReturnInnerText("greeting"), c.expected == std::string("deutsch") ? "Hallo" : "Hello");
        EXPECT_EQ(engine().time().targetFrameRate(), 300);
    }
}

TEST_F(Texts, LookupsTakeTheInnerTextOfTheFirstElementOfThatName) {
    auto& s = service();
    // The element holds markup and an escaped ampersand, and the lookup returns plain text with
    // the markup gone and the character decoded.
    EXPECT_EQ(s.ReturnInnerText("marked"), "Tap here & there");
    EXPECT_EQ(s.ReturnInnerText("Greeting"), "Capital") << "tags are case-sensitive";
    EXPECT_EQ(s.ReturnInnerText("nothing"), "");
    EXPECT_EQ(s.ReturnInnerText("root/greeting"), "") << "a tag is a name, not a path";
    EXPECT_EQ(LanguageControllerNew::sharedText("SaveLoadSlot.empty_slot"), "Empty slot");
    EXPECT_EQ(LanguageControllerNew::sharedText("Tutorial.tapToContinue"), "Tap to continue");
    EXPECT_EQ(LanguageControllerNew::sharedTextTags().size(), 41U);
    s.ChangeLanguage("deutsch");
    EXPECT_EQ(LanguageControllerNew::sharedText("SaveLoadSlot.empty_slot"), "Leerer Platz");
    EXPECT_EQ(LanguageControllerNew::sharedText("NativeInterstitialAdController.tapToContinue"),
              "Zum Fortfahren tippen");
    // ChangeLanguage switches only the running game. The language menu is the part that stores the
    // choice, as TheLanguageMenuStoresTheChoice checks.
    EXPECT_EQ(PlayerPrefs::GetString("language"), "english") << "a switch by the service alone is not stored";
}

TEST_F(Texts, ADamagedOrUnknownDocumentIsAFaultAndLeavesTextsEmpty) {
    // One fault for the language that has no usable document and one for the name that is no code.
    // Loading English afterwards must add none.
    expectFaults(2);
    auto& s = service();
    auto& text = localized("greeting");
    s.ChangeLanguage("romanian");
    // A failed change empties the shown text and does not leave the previous language standing.
    // The listener stays registered, so the next good document fills it again.
    EXPECT_EQ(shown(text), "");
    s.ChangeLanguage("../texts/fixed_english");
    EXPECT_EQ(s.ReturnInnerText("greeting"), "");
    s.ChangeLanguage("english");
    EXPECT_EQ(shown(text), "Hello");
}

TEST(ReplaceConstChars, ReplacesEveryPlaceholder) {
    EXPECT_EQ(LanguageControllerNew::ReplaceConstChars("no placeholder", "7"), "no placeholder");
    EXPECT_EQ(LanguageControllerNew::ReplaceConstChars("X*X of X*X", "7"), "7 of 7");
    // Matches are taken from the left and do not overlap: the first three characters become "ab"
    // and the remaining "*X" is no placeholder.
    EXPECT_EQ(LanguageControllerNew::ReplaceConstChars("X*X*X", "ab"), "ab*X");
    EXPECT_EQ(LanguageControllerNew::ReplaceConstChars("X*X", "X*X"), "X*X") << "a replacement is not read again";
}

TEST_F(Texts, ALocalisedTextReplacesThenChangesCaseThenAddsItsText) {
    service();
    Object& o = inactive("coins");
    o.add<Label>();
    auto& l = o.add<LocalizedText>();
    l.xmlTag = "coins";
    l.replaceType = ReplaceWith::REPLACE_WITH;
    l.replaceText = "ten";
    l.changeCase = CaseChange::TO_UPPERCASE;
    l.addText = AddText::TO_END;
    l.endText = " (now)";
    o.setActive(true);
    // The order shows in the capitals: "ten" was inserted before the case change and became TEN,
    // while " (now)" was added after it and stayed as written.
    EXPECT_EQ(shown(l), "YOU HAVE TEN COINS (now)");
    EXPECT_EQ(l.finalText, "YOU HAVE TEN COINS (now)");
    EXPECT_EQ(l.originalText, "You have X*X coins");

    l.replaceType = ReplaceWith::NEW_LINE;
    l.changeCase = CaseChange::TO_LOWERCASE;
    l.addText = AddText::TO_BEGINNING;
    l.beginningText = "> ";
    // originalText still holds the placeholder, so the same text can be run through again with
    // other settings. The end text is still set but is left out, because addText now names the
    // beginning.
    l.Localize(l.originalText);
    EXPECT_EQ(shown(l), "> you have \n coins");
}

TEST_F(Texts, TextsTooLongForTheirBoxesAreFoundHiddenOrNotAndKeepWhatTheyShow) {
    service();
    Object& screen = engine().create("Screen");
    screen.add<RectTransform>().setSizeDelta({800.0F, 600.0F});
    // The return type is written out so that a reference comes back; a deduced one would be a copy
    // of the component.
    auto boxed = [&](const std::string& name, glm::vec2 size, bool shown) -> LocalizedText& {
        Object& o = inactive(name, &screen);
        o.add<RectTransform>().setSizeDelta(size);
        auto& label = o.add<Label>();
        label.fontSize = 30.0F;
        label.bestFit = true;
        label.minSize = 14;
        label.maxSize = 30;
        auto& l = o.add<LocalizedText>();
        l.xmlTag = "coins";
        l.replaceType = ReplaceWith::REPLACE_WITH;
        l.replaceText = "1000";
        // A box that is never activated has a localiser that has not run, so the check has to work
        // out that text by itself.
        o.setActive(shown);
        return l;
    };
    boxed("roomy", {600.0F, 80.0F}, true);
    LocalizedText& tight = boxed("tight", {60.0F, 20.0F}, true);
    boxed("hidden", {60.0F, 20.0F}, false);
    // Stands for any text the label shows at the time. The check may try other texts in it to
    // measure them but has to put this one back.
    tight.object().get<Label>()->text = "as it was";

    // Even at the smallest size, 14, the coins text does not fit 60 by 20, whereas the 600 by 80
    // box holds it. The problems come in the order of the children.
    const std::vector<std::string> problems = overflowingTexts(screen);
    ASSERT_EQ(problems.size(), 2U);
    EXPECT_THAT(problems[0], ::testing::StartsWith("/Screen/tight: \"coins\" needs "));
    EXPECT_THAT(problems[0], ::testing::EndsWith("in a box of 60 by 20"));
    EXPECT_THAT(problems[1], ::testing::StartsWith("/Screen/hidden: "));
    EXPECT_EQ(shown(tight), "as it was");
}

TEST_F(Texts, TextsThatCodeWritesAreCheckedInTheirLabelsToo) {
    service();
    Object& screen = engine().create("Screen");
    screen.add<RectTransform>().setSizeDelta({800.0F, 600.0F});
    Object& box = inactive("box", &screen);
    box.add<RectTransform>().setSizeDelta({60.0F, 20.0F});
    auto& label = box.add<Label>();
    label.fontSize = 30.0F;
    label.bestFit = true;
    label.minSize = 14;
    label.maxSize = 30;
    label.text = "as it was";
    // The writer sits on the screen and its label in a box below, so the message has to name both
    // places: the box that is too small and the source of the text.
    auto& writer = screen.add<TextWriter>();
    writer.into = &label;
    writer.text = "far too long for this box";
    const std::vector<std::string> problems = overflowingTexts(screen);
    ASSERT_EQ(problems.size(), 1U);
    EXPECT_THAT(problems[0], ::testing::StartsWith("/Screen/box: \"far too long for this box\" (from /Screen"));
    EXPECT_EQ(label.text, "as it was");
    writer.text = "ok";
    EXPECT_THAT(overflowingTexts(screen), ::testing::IsEmpty());
}

TEST_F(Texts, BoundFieldsFeedTheReplacementAndTakeTheResult) {
    service();
    Object& source = engine().create("source");
    auto& counter = source.add<Probe>();
    counter.count = 12;
    Object& o = inactive("bound");
    auto& target = o.add<Probe>();
    auto& l = o.add<LocalizedText>();
    l.xmlTag = "coins";
    l.replaceType = ReplaceWith::BIND_WITH_STRING;
    // The value is read from another component by the field's name. A number is turned into text,
    // so a count of 12 fills the placeholder with "12".
    l.componentForReplace = Ref<Component>(&counter);
    l.replaceVariableName = "count";
    l.bindWith = BindWith::BIND_WITH_STRING;
    l.componentForLocalize = Ref<Component>(&target);
    l.localizeVariableName = "label";
    o.setActive(true);
    EXPECT_EQ(target.label, "You have 12 coins");
    counter.count = 13;
    // The binding is read when the text is made, not watched; a new count shows only after
    // Refresh.
    EXPECT_EQ(target.label, "You have 12 coins");
    l.Refresh();
    EXPECT_EQ(target.label, "You have 13 coins");
    counter.label = "many";
    l.replaceVariableName = "label";
    l.Refresh();
    EXPECT_EQ(target.label, "You have many coins") << "a text field is taken as it stands";

    // Announced just before the step that causes it. Binding to a number field reports the fault
    // and leaves the earlier result in label.
    expectFaults(1);
    l.localizeVariableName = "count";  // not a text field
    l.Refresh();
    EXPECT_EQ(target.label, "You have many coins");
}

TEST_F(Texts, ALanguageChangeReachesShownTextsAndHiddenOnesWhenShown) {
    auto& s = service();
    auto& shownText = localized("greeting");
    auto& hidden = localized("greeting");
    auto& untagged = localized("");
    untagged.object().get<Label>()->text = "mine";
    hidden.object().setActive(false);
    s.ChangeLanguage("deutsch");
    EXPECT_EQ(shown(shownText), "Hallo");
    // Deactivating takes the text off the service's list, so the change passes it by. It looks its
    // tag up afresh on activation, which is why the tag set meanwhile gives the German farewell.
    EXPECT_EQ(hidden.finalText, "Hello") << "a hidden text waits until it is shown";
    EXPECT_EQ(shown(untagged), "mine");
    hidden.xmlTag = "farewell";
    hidden.object().setActive(true);
    EXPECT_EQ(shown(hidden), "Tschüss");
    // The two are the shown text and the one shown again. The text without a tag does not
    // register, and so keeps what it held.
    EXPECT_EQ(s.listeners.size(), 2U);
    hidden.setEnabled(false);
    EXPECT_EQ(s.listeners.size(), 1U);
}

TEST_F(Texts, ATextShownBeforeTheServiceExistsWaitsForItsStart) {
    auto& early = localized("greeting");
    EXPECT_TRUE(early.waitForStart);
    EXPECT_EQ(shown(early), "");
    service();
    // The waiting text is filled by the service's start, which needs a frame, unlike a text that
    // is activated when the service is already there.
    ticks(1);
    EXPECT_EQ(shown(early), "Hello");
    EXPECT_EQ(LanguageControllerNew::instance->listeners.size(), 1U);
}

TEST_F(Texts, ASecondServiceLoadsItsOwnDocumentButTextsStayWithTheFirst) {
    auto& first = service();
    auto& second = service();
    // The first service keeps the shared reference, and texts register through it. The second
    // still answers lookups from its own document.
    EXPECT_EQ(LanguageControllerNew::instance.get().get(), &first);
    EXPECT_EQ(second.ReturnInnerText("greeting"), "Hello");
    localized("greeting");
    EXPECT_EQ(first.listeners.size(), 1U);
    EXPECT_TRUE(second.listeners.empty());
}

TEST_F(Texts, TheLanguageMenuStoresTheChoice) {
    service();
    auto& t = localized("greeting");
    auto& menu = engine().create("menu").add<LanguageContoller>();
    menu.SetLanguage("deutsch");
    EXPECT_EQ(PlayerPrefs::GetString("language"), "deutsch");
    EXPECT_EQ(menu.language, "deutsch");
    EXPECT_EQ(shown(t), "Hallo");
}

TEST_F(Texts, KoreanTextsGrowAndShrinkBackAndThaiOnlyChangesTheFont) {
    FontController& f = fonts();
    // Called with the same language on both sides, yet not skipped: the first call gathers the
    // texts of the interface, including the tagged one that it will leave alone.
    f.LanguageChanged("english", "english");  // the first change, as at launch
    EXPECT_FALSE(f.firstTime);
    EXPECT_EQ(f.uiTexts.size(), 3U);
    f.LanguageChanged("english", "korean");
    // Korean adds 25: the title goes from 30 to 55 and the best-fit body's limit from 40 to 65.
    // Leaving Korean takes the same 25 off again, so sizes do not drift over repeated changes.
    EXPECT_EQ(under(f, "title").fontSize, 55.0F);
    EXPECT_EQ(under(f, "body").maxSize, 65) << "a best-fit text grows its largest size";
    EXPECT_EQ(under(f, "body").fontSize, 30.0F);
    EXPECT_EQ(under(f, "title").typeface, kKorean);
    EXPECT_EQ(under(f, "keep").fontSize, 30.0F);
    EXPECT_EQ(under(f, "keep").typeface, kDefault);
    f.LanguageChanged("korean", "thai");
    EXPECT_EQ(under(f, "title").fontSize, 30.0F);
    EXPECT_EQ(under(f, "body").maxSize, 40);
    EXPECT_EQ(under(f, "title").typeface, kThai);
    EXPECT_EQ(f.currentFont, kThai);
    f.LanguageChanged("thai", "english");
    EXPECT_EQ(under(f, "title").fontSize, 30.0F);
    EXPECT_EQ(under(f, "title").typeface, kDefault);
    f.LanguageChanged("english", "korean");
    // Growing again here would give 80, and the way back to English would then end at 55 instead
    // of 30.
    f.LanguageChanged("korean", "korean");
    EXPECT_EQ(under(f, "title").fontSize, 55.0F) << "the same language again changes nothing";
    f.LanguageChanged("korean", "english");
    EXPECT_EQ(under(f, "title").fontSize, 30.0F);
    EXPECT_EQ(under(f, "keep").fontSize, 30.0F);
}

TEST_F(Texts, TheServiceTellsTheFontSwitcherAndThaiTextsTakeTheirFont) {
    // Built before the service, which tells the switcher of its first language while it is being
    // added.
    FontController& f = fonts();
    PlayerPrefs::SetString("language", "thai");
    auto& s = service();
    EXPECT_EQ(under(f, "title").typeface, kThai) << "the first change applies the Thai font at launch";
    auto& t = localized("greeting");
    // This label lies outside the interface, so the switcher did not reach it; the localiser gives
    // it the Thai font.
    EXPECT_EQ(t.object().get<Label>()->typeface, kThai);
    EXPECT_EQ(shown(t), "สวัสดี");
    s.ChangeLanguage("korean");
    EXPECT_EQ(under(f, "title").typeface, kKorean);
    EXPECT_EQ(under(f, "title").fontSize, 55.0F) << "Thai to Korean grows by 25";
}

TEST_F(Texts, TheRoomWatcherWaitsForARoomThenGivesItsTextsTheFont) {
    FontController& f = fonts();
    f.LanguageChanged("english", "thai");
    ticks(30);
    EXPECT_FALSE(f.roomChanged) << "no room yet";
    Object& room = engine().create("room", f.roomObj.get());
    Object& sign = engine().create("sign", &room);
    sign.setActive(false);
    auto& label = sign.add<Label>();
    auto& world = engine().create("board", &room).add<WorldText>();
    sign.setTag("defaultFont");
    // Twelve ticks are 0.2 s, too short for the wait of 0.3 s. The next 18 bring the total to 0.5
    // s, enough for the wait and for the watcher to notice the room.
    ticks(12);
    EXPECT_FALSE(f.roomChanged) << "0.3 s have not passed since the room appeared";
    ticks(18);
    EXPECT_TRUE(f.roomChanged);
    EXPECT_EQ(label.typeface, kThai) << "inactive and tagged texts of a room take the font too";
    EXPECT_EQ(world.typeface, kThai);

    // LanguageChanged was called directly above and nothing was stored, so the language is stored
    // before SetFontForRoom. The font is reset by hand to prove that the call applies it again.
    PlayerPrefs::SetString("language", "thai");
    label.typeface = kDefault;
    f.SetFontForRoom();
    ticks(4);
    EXPECT_EQ(label.typeface, kThai);
}

TEST_F(Texts, ArabicTextsAreFixedOnceAndByTheirLines) {
    PlayerPrefs::SetString("language", "arabic");
    service();
    Object& o = inactive("rtl");
    o.add<RectTransform>().setSizeDelta({4000.0F, 200.0F});
    auto& label = o.add<Label>();
    label.text = "مرحبا بكم";
    auto& fixer = o.add<ArabicFixerUIText>();
    o.setActive(true);
    // With no localiser on the object, the fixer has to shape the text itself.
    EXPECT_TRUE(fixer.fixHere);
    const std::string fixed = text::shapeArabicText("مرحبا بكم");
    EXPECT_NE(fixed, "مرحبا بكم");
    EXPECT_EQ(label.text, fixed);
    // Shaping changes the string, so the fixer must recognise its own result in later frames;
    // shaping that again would spoil the text.
    ticks(3);
    EXPECT_EQ(label.text, fixed) << "its own output is not fixed again";

    // Two lines that the layout wraps become two fixed lines, in their order.
    o.get<RectTransform>()->setSizeDelta({label.preferredWidthOf("مرحبا") * 1.2F, 400.0F});
    // The box is 1.2 times as wide as the first word, too narrow for both. The break is found on
    // the unshaped text, then each line is shaped alone, and the first keeps its trailing space.
    const std::string twoLines = fixer.MyRtlFix("مرحبا بكم");
    EXPECT_EQ(twoLines, text::shapeArabicLine("مرحبا ") + "\n" + text::shapeArabicLine("بكم"));
    fixer.dontFixLines = true;
    // Without the division into lines the box no longer matters, and the result is the same as in
    // the wide box.
    EXPECT_EQ(fixer.MyRtlFix("مرحبا بكم"), fixed);
}

TEST_F(Texts, ALocalisedArabicTextIsFixedByItsLocaliserAndTaggedTextsInEveryLanguage) {
    PlayerPrefs::SetString("language", "arabic");
    service();
    Object& o = inactive("rtl");
    o.add<RectTransform>().setSizeDelta({4000.0F, 200.0F});
    o.add<Label>();
    auto& fixer = o.add<ArabicFixerUIText>();
    o.add<LocalizedText>().xmlTag = "greeting";
    o.setActive(true);
    // With a localiser beside it, the fixer stands back and the localiser shapes the text, so it
    // is shaped once and not twice.
    EXPECT_FALSE(fixer.fixHere);
    EXPECT_EQ(o.get<Label>()->text, text::shapeArabicText("مرحبا"));

    LanguageControllerNew::instance->ChangeLanguage("english");
    EXPECT_EQ(o.get<Label>()->text, "Hello");
    Object& tagged = inactive("tagged");
    // The tag that keeps a font in the interface also marks a text as Arabic whatever the
    // language, so it is shaped under English too.
    tagged.setTag("defaultFont");
    tagged.add<RectTransform>().setSizeDelta({4000.0F, 200.0F});
    tagged.add<Label>().text = "مرحبا";
    tagged.add<ArabicFixerUIText>();
    tagged.setActive(true);
    EXPECT_EQ(tagged.get<Label>()->text, text::shapeArabicText("مرحبا")) << "fixed though the language is English";
}

TEST(ArabicLines, WordsFillLinesFromTheEndAndAWideWordStandsAlone) {
    // One unit for each character, spaces included, so "bb cc" is exactly 5 wide and still fits
    // the limit of 5, while adding "aa " would make 8.
    const auto width = [](const std::string& t) { return static_cast<float>(t.size()); };
    // The text is in visual order, so its end is where reading starts: the first line takes the last words.
    EXPECT_THAT(wrapShapedWords("aa bb cc", 5.0F, width), ElementsAre("bb cc", "aa"));
    EXPECT_THAT(wrapShapedWords("aa bb cc", 100.0F, width), ElementsAre("aa bb cc"));
    EXPECT_THAT(wrapShapedWords("aa bb cccccccc", 5.0F, width), ElementsAre("cccccccc", "aa bb"))
        << "a first word wider than the box gets its own line, with no empty line before it";
}

TEST_F(Texts, TheLineFixerWrapsEachParagraphAfterShapingIt) {
    Object& o = inactive("long");
    o.add<RectTransform>();
    auto& label = o.add<Label>();
    auto& fixer = o.add<ArabicLineFixer>();
    o.setActive(true);
    // Wide enough for two of the words with one unit to spare, but not for three, so the first
    // paragraph must break after its second word.
    o.get<RectTransform>()->setSizeDelta({label.preferredWidthOf(text::shapeArabicLine("بكم مرحبا")) + 1.0F, 300.0F});
    fixer.SetArabicText("مرحبا بكم مرحبا\nسلام");
    ticks(3);
    // The line break in the input is kept: the last word of the first paragraph is not joined by
    // the word of the second, though both might fit.
    EXPECT_EQ(label.text, text::shapeArabicLine("مرحبا بكم") + "\n" + text::shapeArabicLine("مرحبا") + "\n" +
                              text::shapeArabicLine("سلام"));
}

TEST_F(Texts, TheLogoFollowsTheStoredLanguage) {
    struct Case {
        const char* device;
        const char* stored;
        bool mainShown;
        int childShown;       // -1: none
        const char* picture;  // on the image that is shown
        float scale;
    };
    const Case cases[] = {{"pt", nullptr, false, 0, "shapes/halves", 0.9F},
                          {"de", "deutsch", true, -1, "shapes/frame", 1.15F},
                          {"en", "arabic", false, 1, "shapes/disc", 1.0F},
                          {"en", "serbian", true, -1, "shapes/square", 1.0F}};  // no sprite 21: the default
    for (const Case& c : cases) {
        makeEngine();
        engine().setPreferences(std::make_unique<PreferenceStore>(PreferenceStore::inMemory()));
        device(c.device);
        if (c.stored != nullptr) PlayerPrefs::SetString("language", c.stored);
        // No language service exists in this test, so in the case without a stored language the
        // logo helper itself has to turn the device's language into a code and store it.
        Object& holder = inactive("logo");
        auto& mainImage = holder.add<Image>();
        engine().create("child0", &holder).add<Image>();
        engine().create("child1", &holder).add<Image>();
        auto& helper = holder.add<LogoHelper>();
        // Sixteen slots, of which four are filled, each with a shape of its own so that the
        // picture tells which slot was used. Slot 0 is the default for an index beyond the end.
        helper.logos.resize(16);
        helper.logos[0] = Picture::named("shapes/square");
        helper.logos[3] = Picture::named("shapes/halves");
        helper.logos[5] = Picture::named("shapes/frame");
        helper.logos[15] = Picture::named("shapes/disc");
        holder.setActive(true);
        ticks(1);
        const std::string what = c.stored ? c.stored : c.device;
        if (c.stored == nullptr) {
            EXPECT_EQ(PlayerPrefs::GetString("language"), "portugales");
        }
        EXPECT_EQ(mainImage.enabled(), c.mainShown) << what;
        EXPECT_EQ(holder.child(0).activeSelf(), c.childShown == 0) << what;
        EXPECT_EQ(holder.child(1).activeSelf(), c.childShown == 1) << what;
        // Portuguese and Arabic show a child and switch the main image off; the other languages
        // draw on the main image. The scale is set on the holder in either case.
        const Image& shownImage = c.childShown < 0 ? mainImage : *holder.child(c.childShown).get<Image>();
        EXPECT_EQ(shownImage.picture.fullName(), c.picture) << what;
        EXPECT_FLOAT_EQ(holder.transform().localScale().x, c.scale) << what;
    }
}

TEST_F(Texts, MendingAnOlderDocumentLetTheLaterCopyOfATextWin) {
    PlayerPrefs::SetString("language", "czech");
    auto& s = service();
    // The process number keeps test runs at the same time out of each other's folder.
    const auto folder = std::filesystem::temp_directory_path() / ("texts-test-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const auto previous = std::filesystem::current_path();
    // FixXml writes to the current directory, so that is moved for the length of the call and put
    // back before any assertion can leave the test.
    std::filesystem::current_path(folder);
    s.FixXml();
    std::filesystem::current_path(previous);
    pugi::xml_document written;
    ASSERT_TRUE(written.load_file((folder / "fixed_czech.xml").c_str()));
    // The mended texts go into the first czech element under languages, where the later copy of
    // the greeting replaces the earlier one. The greeting directly under root is a separate text
    // and must stay as it was.
    const auto first = written.select_node("/root/languages/czech[1]").node();
    EXPECT_STREQ(first.child("greeting").text().get(), "Nové");
    EXPECT_STREQ(first.child("farewell").text().get(), "Sbohem") << "a text with one copy stays";
    EXPECT_STREQ(written.child("root").child("greeting").text().get(), "Ahoj");
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace lk::testing
