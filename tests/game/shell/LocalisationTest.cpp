/*
 * Checks the path from an English phrase to the text on screen. The language comes from the stored
 * setting or, failing that, from the system; a collector looks phrases up in an XML table, and
 * translators put the results on labels. The English phrase itself is the key and the fallback, so
 * an unusable table still leaves readable text. The collector is reached through a static instance
 * and the language through static settings, so the order matters: store the language, refresh the
 * collector, then refresh the labels. The last test checks the real table for gaps that the code
 * would pass over silently.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "ShellFixture.h"
#include "engine/platform/Files.h"
#include "engine/platform/Paths.h"
#include "engine/scene/Object.h"
#include "game/shell/CanvasController.h"
#include "game/shell/LanguageOptionButton.h"
#include "game/shell/PhraseCollector.h"
#include "game/shell/TextLabel.h"
#include "game/shell/TranslateText.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace bw::test {
namespace {

// Small on purpose: "Play" appears twice with different texts to show that the first pair wins,
// "Menu" has no Russian element, and the German column differs from the English so that reading it
// would be noticed.
const char* kTable = R"(<?xml version="1.0" encoding="utf-8"?>
<LocalizationIndex>
  <LocalizationPairs>
    <LocalizationPairs><key>Play</key><value_en>Play</value_en><value_ru>Играть</value_ru><value_de>Spielen</value_de></LocalizationPairs>
    <LocalizationPairs><key>Menu</key><value_en>Menu</value_en></LocalizationPairs>
    <LocalizationPairs><key>Play</key><value_en>Second</value_en><value_ru>Второй</value_ru></LocalizationPairs>
  </LocalizationPairs>
</LocalizationIndex>
)";

// The table the game ships, beside the sources.
const std::string kShippedTable = std::string(BW_SOURCE_DIR) + "/data/local_texts_master.xml";

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // Copies the old value before it is replaced, because the pointer from getenv may not stay
        // valid after setenv.
        if (const char* old = std::getenv(name)) old_ = old;
        ::setenv(name, value, 1);
    }
    // A variable that did not exist before is removed and not set to "", since the two can mean
    // different things to a reader.
    ~ScopedEnv() {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }

private:
    // Only the pointer is kept, so the name must outlive the object; a string literal does.
    const char* name_;
    // Empty optional means the variable was not set at all; an empty string means it was set to
    // nothing.
    std::optional<std::string> old_;
};

// The language lives in static settings and not in the scene, so tests that expect a translated
// text store the language they need first.
class LocalisationTest : public ShellTest {
protected:
    LocalisationTest() {
        // A constructor cannot use ASSERT_TRUE, which returns from the function with a value, so a
        // failure here is recorded and the test goes on.
        EXPECT_TRUE(Paths::Configure(dir.path(), "", dir.path()));
        Files::WriteAtomic(dir / "table.xml", kTable);
    }
    PhraseCollector* Collector(const std::string& table = "table.xml") {
        auto* pc = scene->CreateObject("Localisation")->AddComponent<PhraseCollector>();
        // The path is set after the component is added, so it has to be in place before the first
        // label or lookup needs the table.
        pc->masterPath = dir / table;
        return pc;
    }
    TextLabel* Label(const std::string& text, Object* parent = nullptr) {
        Object* o = scene->CreateObject(text, parent);
        auto* l = o->AddComponent<TextLabel>();
        // The text must be there before the translator is added, because the translator takes it
        // as its key and replaces it right away. Callers can read the translation without running
        // a frame.
        l->text = text;
        o->AddComponent<TranslateText>();
        return l;
    }
    TempDir dir;
};

TEST_F(LocalisationTest, FirstStartPicksTheLanguageFromTheSystemAndStoresIt) {
    struct Case {
        const char* lang;
        const char* code;
    };
    // Both rank above LANG in the usual locale order, so values from the machine running the tests
    // would hide the ones set below. Empty counts as not set.
    ScopedEnv noAll("LC_ALL", ""), noMessages("LC_MESSAGES", "");
    // Only Russian is taken over from the system. German falls back to English although the table
    // has a German column.
    for (const Case& c : {Case{"ru_RU.UTF-8", "ru"}, Case{"en_GB.UTF-8", "en"},
                          Case{"de_DE.UTF-8", "en"}, Case{"C", "en"}}) {
        ScopedEnv lang("LANG", c.lang);
        // Each pass stores the language it picked, and a stored one wins, so without this the
        // second case would still see "ru".
        Settings::DeleteAll();
        PhraseCollector pc;
        pc.RefreshLanguageCode();
        EXPECT_EQ(pc.language_code, c.code) << c.lang;
        EXPECT_EQ(Settings::GetString("language"), c.code) << c.lang;
    }
    // A stored choice wins over the system language.
    ScopedEnv lang("LANG", "ru_RU.UTF-8");
    Settings::SetString("language", "de");
    PhraseCollector pc;
    pc.RefreshLanguageCode();
    EXPECT_EQ(pc.language_code, "de");
}

TEST_F(LocalisationTest, LookupByLanguage) {
    struct Case {
        const char* language;
        const char* phrase;
        const char* shown;
    };
    const Case cases[] = {
        {"ru", "Play", "Играть"},                          // first matching pair wins
        {"en", "Play", "Play"},   {"de", "Play", "Play"},  // other columns are carried, not read
        {"ru", "Menu", ""},                                // no value_ru element: empty in Russian
        {"ru", "Save", "Save"},                            // not in the table
        {"en", "Save", "Save"},
    };
    // One collector serves all cases: the refresh rereads the stored language, and the table does
    // not need loading again.
    PhraseCollector* pc = Collector();
    for (const Case& c : cases) {
        Settings::SetString("language", c.language);
        pc->RefreshLanguageCode();
        EXPECT_EQ(pc->GetLocalized(c.phrase), c.shown) << c.language << " " << c.phrase;
    }
}

TEST_F(LocalisationTest, UnusableTableIsReportedOnceAndLabelsShowTheirKeys) {
    struct Case {
        const char* what;
        const char* text;
    };
    const Case cases[] = {
        {"other root", "<APIReturn><LocalizationPairs/></APIReturn>"},
        {"truncated", "<LocalizationIndex><LocalizationPairs><LocalizationPairs><key>Play"},
        {"not XML", "\x01\x02 binary junk"},
        {"empty", ""},
    };
    Settings::SetString("language", "ru");
    for (const Case& c : cases) {
        // A new scene gives a new collector, which has not yet tried or reported its table.
        scene = std::make_unique<Scene>();
        Files::WriteAtomic(dir / "bad.xml", std::string(c.text));
        // Starts capturing once the file is written, so the one line expected below is the
        // collector's.
        LogCapture log;
        PhraseCollector* pc = Collector("bad.xml");
        TextLabel* play = Label("Play");
        scene->Frame(0.02f);
        EXPECT_FALSE(pc->index.has_value()) << c.what;
        EXPECT_EQ(play->text, "Play") << c.what;
        EXPECT_EQ(pc->GetLocalized("Menu"), "Menu") << c.what;
        // The label and the direct lookup both needed the table, yet there is one line: a failed
        // load is remembered and not retried on each phrase.
        EXPECT_EQ(log.lines.size(), 1u) << c.what;
        EXPECT_TRUE(log.Contains("bad.xml")) << c.what;
    }
    // A missing table is the same: English keys, one line.
    scene = std::make_unique<Scene>();
    LogCapture log;
    PhraseCollector* pc = Collector("absent.xml");
    EXPECT_EQ(pc->GetLocalized("Play"), "Play");
    // Asks a second time to show that a missing file is not reported again either.
    EXPECT_EQ(pc->GetLocalized("Play"), "Play");
    EXPECT_EQ(log.lines.size(), 1u);
}

TEST_F(LocalisationTest, TranslatorKeepsItsEnglishKeyAcrossLanguageChanges) {
    Settings::SetString("language", "ru");
    Collector();
    TextLabel* play = Label("Play");
    EXPECT_EQ(play->text, "Играть");
    auto* t = play->object()->GetComponent<TranslateText>();
    // The key stays "Play" while the label shows Russian. Had the translator reread the label, the
    // next lookup would be for "Играть", which is no key, and English would never come back.
    EXPECT_EQ(t->ourString, "Play");
    Settings::SetString("language", "en");
    PhraseCollector::instance->RefreshLanguageCode();
    t->RefreshLocalization();
    EXPECT_EQ(play->text, "Play");
    // A disabled translator leaves its label alone.
    Settings::SetString("language", "ru");
    // Changes the language for lookups only. No label follows until its translator is refreshed,
    // or the check below would find Russian text.
    PhraseCollector::instance->RefreshLanguageCode();
    t->SetEnabled(false);
    t->RefreshLocalization();
    EXPECT_EQ(play->text, "Play");
}

TEST_F(LocalisationTest, CollectionModeGathersEachPhraseOnceAndWritesThemAsTheirOwnTranslation) {
    PhraseCollector* pc = Collector();
    pc->CollectionMode = true;
    // In this mode a phrase comes back as it went in. Five calls leave three entries, in order of
    // first use: the empty phrase and the second "Play" are left out.
    for (const char* p : {"Play", "", "Menu", "Play", "Дальше"}) EXPECT_EQ(pc->GetLocalized(p), p);
    EXPECT_EQ(pc->stringList, (std::vector<std::string>{"Play", "Menu", "Дальше"}));
    // Collecting works without the table, so it is not even loaded.
    EXPECT_FALSE(pc->index.has_value());

    // Puts an older file in the way, so SaveIndex has to replace it and not fail or append.
    Files::WriteAtomic(dir / "local_texts.xml", std::string("old"));
    LogCapture log;
    ASSERT_TRUE(pc->SaveIndex());
    // The slash binds tighter than the plus, so the path is joined first and the text goes in
    // front of it.
    EXPECT_TRUE(log.Contains("Save To " + dir / "local_texts.xml"));
    auto text = Files::ReadText(dir / "local_texts.xml");
    ASSERT_TRUE(text);
    // Reads the file back with the parser the game's table goes through, so what is written is
    // proved to load again.
    auto table = LocalizationIndex::Parse(*text);
    ASSERT_TRUE(table);
    ASSERT_EQ(table->LocalizationPairs.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        const auto& p = table->LocalizationPairs[i];
        const std::string& s = pc->stringList[i];
        // Every column, the key included, must hold the phrase. A column added to the table has to
        // be added here to be covered.
        for (const std::string* v :
             {&p.key, &p.value_en, &p.value_ru, &p.value_de, &p.value_fr, &p.value_it, &p.value_es,
              &p.value_ja, &p.value_ko, &p.value_po, &p.value_pt, &p.value_zh, &p.value_nl})
            EXPECT_EQ(*v, s);
    }
}

TEST_F(LocalisationTest, LanguageButtonRelabelsClosesItsWindowAndShowsTheMainControls) {
    Settings::SetString("language", "en");
    Collector();
    auto* canvas = scene->CreateObject("Canvas")->AddComponent<CanvasController>();
    // Starts hidden, so finding it shown at the end is the work of the language button.
    SlidingWindow* tools = Window("Tools", PlayState::Pause, false);
    canvas->menuItems = {tools};
    SlidingWindow* window = Window("Language Window");
    // Puts a level between the button and its window. No window is wired to the button, so it has
    // to find the one above it and cannot stop at its direct parent.
    Object* options = scene->CreateObject("Options", window->object());
    Object* ru = scene->CreateObject("Russian", options);
    auto* button = ru->AddComponent<LanguageOptionButton>();
    button->language_code = "ru";
    TextLabel* play = Label("Play");
    // Sits inside the window that is about to close; it must be relabelled too, or it would show
    // the old language when the window next opens.
    TextLabel* hidden = Label("Play", window->object());
    EXPECT_EQ(play->text, "Play");

    button->ChooseLanguage();
    EXPECT_EQ(Settings::GetString("language"), "ru");
    EXPECT_EQ(PhraseCollector::instance->language_code, "ru");
    EXPECT_EQ(play->text, "Играть");
    EXPECT_EQ(hidden->text, "Играть");
    EXPECT_FALSE(window->shown());
    EXPECT_TRUE(tools->shown());
}

TEST_F(LocalisationTest, ComposedLinesTranslateThePatternAndKeepTheirValues) {
    Files::WriteAtomic(dir / "composed.xml", R"(<?xml version="1.0" encoding="utf-8"?>
<LocalizationIndex><LocalizationPairs>
  <LocalizationPairs><key>Wheeled {0} Objects!</key><value_en>Wheeled {0} Objects!</value_en><value_ru>Колесом соединено объектов: {0}!</value_ru></LocalizationPairs>
  <LocalizationPairs><key>{0} by {1}</key><value_en>{0} by {1}</value_en><value_ru>{1}: {0}</value_ru></LocalizationPairs>
</LocalizationPairs></LocalizationIndex>
)");
    Collector("composed.xml");
    struct Case {
        const char* language;
        const char* pattern;
        // Values by position: the first replaces {0}, the second {1}, wherever the translated
        // pattern puts them.
        std::vector<std::string> args;
        const char* shown;
    };
    const Case cases[] = {
        {"en", "Wheeled {0} Objects!", {"2"}, "Wheeled 2 Objects!"},
        {"ru", "Wheeled {0} Objects!", {"2"}, "Колесом соединено объектов: 2!"},
        // The translation may put the values in another order.
        {"ru", "{0} by {1}", {"Car", "Ann"}, "Ann: Car"},
        // A value is never expanded again, and a missing one leaves its marker.
        {"en", "{0} by {1}", {"{1}"}, "{1} by {1}"},
        {"en", "Knot Tied To {0}", {"Beam {2}"}, "Knot Tied To Beam {2}"},
        {"en", "Odd {x} and {", {"v"}, "Odd {x} and {"},
    };
    for (const Case& c : cases) {
        Settings::SetString("language", c.language);
        PhraseCollector::instance->RefreshLanguageCode();
        // The pattern is translated first and filled afterwards. Filling first would look up
        // "Wheeled 2 Objects!", which no table holds. In "{0} by {1}" with the value "{1}", the
        // first {1} in the result is the value and the second is the marker that got none.
        EXPECT_EQ(PhraseCollector::Compose(c.pattern, c.args), c.shown) << c.pattern;
    }
    EXPECT_EQ(PhraseCollector::Fill("Wheeled {0} Objects!", {"3"}), "Wheeled 3 Objects!");
}

TEST_F(LocalisationTest, ShippedTableHasEnglishAndRussianForEveryPhrase) {
    auto text = Files::ReadText(kShippedTable);
    ASSERT_TRUE(text);
    auto table = LocalizationIndex::Parse(*text);
    ASSERT_TRUE(table);
    // Guards the checks below, which would all pass on an empty table.
    EXPECT_GE(table->LocalizationPairs.size(), 10u);
    // Every entry is read: one that lost its end tag swallows the ones after it, whose
    // translations then never show.
    size_t keys = 0;
    // Counts the opening tags in the raw text, independently of the parser, and steps on by one so
    // that the same tag is not found again.
    for (size_t at = text->find("<key>"); at != std::string::npos; at = text->find("<key>", at + 1))
        ++keys;
    EXPECT_EQ(table->LocalizationPairs.size(), keys) << "entries nested inside others";
    std::set<std::string> seen;
    for (const auto& p : table->LocalizationPairs) {
        // The first entry of a key wins; a second one would never show.
        EXPECT_TRUE(seen.insert(p.key).second) << "twice in the table: " << p.key;
        // English is the key itself, so a differing column would show a text that the code never
        // asked for.
        EXPECT_EQ(p.value_en, p.key);
        EXPECT_FALSE(p.value_ru.empty()) << p.key;
        // A composed line's translation takes each of its values, no more and no fewer.
        for (char n = '0'; n <= '9'; ++n) {
            std::string marker = std::string("{") + n + "}";
            // Compares presence and not position or number, so a translation may reorder its
            // values. With {0} in the key alone, the two sides are true and false and the check
            // fails.
            EXPECT_EQ(p.key.find(marker) != std::string::npos,
                      p.value_ru.find(marker) != std::string::npos)
                << p.key << " / " << marker;
        }
    }
}

}  // namespace
}  // namespace bw::test
