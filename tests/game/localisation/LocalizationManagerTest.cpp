/*
 * Runs the language manager against small CSV files in the streaming-assets folder and compares
 * its table, current language, events, saved choice and log. The saved choice, system language and
 * platform have to be in place before the manager is created, because it picks its language and
 * starts loading as it wakes; a later frame then ends the load. The fixture's recorded events and
 * the log build up across steps, so tests clear them wherever only the next step should count.
 * Tests that loop over cases also reset the runtime, because a second manager would remove its own
 * entity.
 */
#include "game/localisation/LocalizationManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/platform/TestApplication.h"
#include "engine/testing.h"
#include "game/localisation/CSVReader.h"

namespace Tarvix::Lumora::Tools::Localisation {
namespace {

using engine::LogLevel;
using engine::RuntimePlatform;
using engine::SystemLanguage;

// ToString of these values gives both the file name and the saved value, for example "jp" and
// "jp.csv". A language left out here gets no file from WriteAllLanguages, so a case that selects
// it would end in the English fallback.
constexpr Lang kAllLanguages[] = {Lang::en, Lang::de, Lang::fr, Lang::it,
                                  Lang::ko, Lang::jp, Lang::es, Lang::cn};

// Gives each test an empty localisation folder and no saved language, and records what the
// manager's listeners are told.
class LocalizationManagerTest : public engine::testing::RuntimeTest {
  protected:
    // Both prefixes come from the classes under test, so expected lines follow a change of prefix.
    // Some lines, such as "Dictionary contains: 2 entries.", carry no prefix and are compared
    // bare.
    const std::string tag = LocalizationManager::DEBUG_PREFIX;
    const std::string reader = CSVReader::DEBUG_PREFIX;

    void SetUp() override {
        RuntimeTest::SetUp();
        // A choice left from an earlier run would outrank the system language and change which
        // file is loaded first.
        engine::PlayerPrefs::DeleteKey(LocalizationManager::GAME_LANG);
        engine::PlayerPrefs::Save();
        // The manager looks here for one file per language, for example de.csv for German.
        folder = engine::Application::streamingAssetsPath() + "/Localization";
        ASSERT_TRUE(engine::Files::CreateDirectory(folder));
    }
    void TearDown() override {
        // Some tests depend on a language file being absent, so files must not outlive the test
        // that wrote them.
        std::filesystem::remove_all(folder);
        engine::PlayerPrefs::DeleteKey(LocalizationManager::GAME_LANG);
        RuntimeTest::TearDown();
    }

    // For Lang::de this gives the rows "lang","de" and "hello","hello-de". There is no line break
    // at the end, because one would add an entry with an empty key and ExpectTableOf compares the
    // whole table.
    static std::string FileText(Lang lang) {
        const std::string name = ToString(lang);
        return "\"lang\",\"" + name + "\"\n\"hello\",\"hello-" + name + "\"";
    }
    // ASSERT macros need a function that returns void, and a failure here returns from this helper
    // alone; the test is still marked as failed.
    void WriteLanguage(Lang lang, const std::string& text) {
        ASSERT_TRUE(engine::Files::WriteAllText(folder + "/" + ToString(lang) + ".csv", text));
    }
    void WriteAllLanguages() {
        for (Lang lang : kAllLanguages) {
            WriteLanguage(lang, FileText(lang));
        }
    }
    // Writes past the manager, so a test can also plant values that name no language, such as "DE"
    // or a blank.
    static void Store(const std::string& value) {
        engine::PlayerPrefs::SetString(LocalizationManager::GAME_LANG, value);
    }
    static std::string Stored() { return engine::PlayerPrefs::GetString(LocalizationManager::GAME_LANG); }
    static engine::TestApplication& App() { return *engine::Services::testApplication(); }

    // The manager wakes at once and starts its first load; the load ends on the next frame.
    LocalizationManager& MakeManager(const std::string& name = "Localization") {
        // The first load has already begun when AddComponent returns. The listener still catches
        // its event, since that is raised only in a later frame.
        LocalizationManager& manager = engine::Entity::Create(name).AddComponent<LocalizationManager>();
        Listen(manager);
        return manager;
    }
    // Sender and language are stored at the same index of two vectors. Tests clear only events
    // between steps, so after such a clear the two no longer line up.
    void Listen(LocalizationManager& manager) {
        manager.OnLanguageChanged.Add([this](LocalizationManager& sender, Lang lang) {
            senders.push_back(&sender);
            events.push_back(lang);
        });
    }
    // The manager shows the file of `lang`.
    static void ExpectTableOf(const LocalizationManager& manager, Lang lang) {
        // The whole table is compared, so an entry left over from a previously loaded language
        // fails the check as well as a wrong value.
        const CSVReader::Table expected = {{"lang", ToString(lang)},
                                           {"hello", std::string("hello-") + ToString(lang)}};
        EXPECT_EQ(manager.KeyValuesLang(), expected);
        EXPECT_EQ(manager.CurrentGameLang(), lang);
    }
    std::string folder;
    // One entry for each event in the order raised, so its size tells how many loads have ended.
    std::vector<Lang> events;
    std::vector<LocalizationManager*> senders;
};

TEST_F(LocalizationManagerTest, StartUpFollowsTheStoredChoiceElseTheSystemLanguage) {
    struct Case {
        // No value means that the key is absent, which differs from a stored empty string; both
        // must lead to the system language.
        std::optional<std::string> stored;
        SystemLanguage system;
        Lang chosen;
        // The first information line expected, or empty when the saved choice is accepted and
        // nothing needs announcing.
        std::string notice;
        // Number of change events at start-up. An unreadable choice brings two, both with the
        // final language: "DE" on a Korean system gives ko twice.
        std::size_t loads;
    };
    const std::string none = "No player pref found, language set to ";
    // Portuguese has no file of its own and becomes English, while all three Chinese system values
    // share cn. Blank saved values count as no choice. "DE" and "de " fail because names must
    // match exactly, and "ja" fails because the name used here is "jp".
    const Case cases[] = {
        {std::nullopt, SystemLanguage::German, Lang::de, tag + none + "de", 1},
        {std::nullopt, SystemLanguage::Portuguese, Lang::en, tag + none + "en", 1},
        {std::nullopt, SystemLanguage::English, Lang::en, tag + none + "en", 1},
        {std::nullopt, SystemLanguage::French, Lang::fr, tag + none + "fr", 1},
        {std::nullopt, SystemLanguage::Italian, Lang::it, tag + none + "it", 1},
        {std::nullopt, SystemLanguage::Korean, Lang::ko, tag + none + "ko", 1},
        {std::nullopt, SystemLanguage::Japanese, Lang::jp, tag + none + "jp", 1},
        {std::nullopt, SystemLanguage::Spanish, Lang::es, tag + none + "es", 1},
        {std::nullopt, SystemLanguage::Chinese, Lang::cn, tag + none + "cn", 1},
        {std::nullopt, SystemLanguage::ChineseSimplified, Lang::cn, tag + none + "cn", 1},
        {std::nullopt, SystemLanguage::ChineseTraditional, Lang::cn, tag + none + "cn", 1},
        {"", SystemLanguage::French, Lang::fr, tag + none + "fr", 1},
        {" \t ", SystemLanguage::Italian, Lang::it, tag + none + "it", 1},
        {"es", SystemLanguage::German, Lang::es, "", 1},
        {"jp", SystemLanguage::Japanese, Lang::jp, "", 1},
        {"DE", SystemLanguage::Korean, Lang::ko, "Unknown key DE found. Restoring to default lang.", 2},
        {"de ", SystemLanguage::English, Lang::en, "Unknown key de  found. Restoring to default lang.", 2},
        {"ja", SystemLanguage::German, Lang::de, "Unknown key ja found. Restoring to default lang.", 2},
    };
    WriteAllLanguages();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("stored '") + c.stored.value_or("<none>") + "', system " +
                     engine::ToString(c.system));
        // Each case needs a runtime without the previous case's manager. Preferences and system
        // language are set after the reset and before MakeManager.
        engine::Runtime::Instance().Reset();
        engine::PlayerPrefs::DeleteKey(LocalizationManager::GAME_LANG);
        if (c.stored) {
            Store(*c.stored);
        }
        App().setSystemLanguage(c.system);
        log.Clear();
        events.clear();

        const LocalizationManager& manager = MakeManager();
        // Between waking and the next frame the language is already decided, but the table is
        // still empty.
        EXPECT_TRUE(manager.KeyValuesLang().empty());
        EXPECT_EQ(manager.CurrentGameLang(), c.chosen);
        Tick();

        ExpectTableOf(manager, c.chosen);
        // This is the count-and-value constructor: loads 2 with ko expects {ko, ko}.
        EXPECT_EQ(events, std::vector<Lang>(c.loads, c.chosen));
        EXPECT_EQ(Stored(), ToString(c.chosen));
        const auto infos = log.Texts(LogLevel::Info);
        // An unreadable choice is cleared first, so the system language decides in both cases.
        EXPECT_EQ(std::count(infos.begin(), infos.end(), tag + none + ToString(c.chosen)),
                  c.notice.empty() ? 0 : 1);
        if (!c.notice.empty()) {
            EXPECT_EQ(infos.front(), c.notice);
        }
        // Even an unreadable saved choice is reported as information, not as a warning or an
        // error.
        EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0u);
    }
}

// Compares the full log in order, so a step that is added, dropped or moved shows up here. No
// choice is saved, which is why the log opens with the system language being taken.
TEST_F(LocalizationManagerTest, DesktopStartUpReadsTheFileDirectlyAndLogsEachStep) {
    const std::string text = "\"hello\",\"Hallo\"\n\"bye\",\"Tschüss\"";
    WriteLanguage(Lang::de, text);
    App().setSystemLanguage(SystemLanguage::German);

    LocalizationManager& manager = MakeManager();
    EXPECT_TRUE(manager.KeyValuesLang().empty());
    EXPECT_TRUE(events.empty());
    Tick();

    // The bare "2" goes with the two-row file, as "1" does with the one-row file of the Android
    // test. On this platform the file is read and parsed before the line "initialized to de".
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{
                               tag + "No player pref found, language set to de",
                               tag + "Changing language to de",
                               tag + "Platform is LinuxPlayer",
                               reader + folder + "/de.csv",
                               "2",
                               reader + text + " translation is parsed",
                               tag + "initialized to de",
                               "Dictionary contains: 2 entries.",
                               tag + "language changed to de",
                           }));
    EXPECT_EQ(manager.KeyValuesLang(), (CSVReader::Table{{"hello", "Hallo"}, {"bye", "Tschüss"}}));
    EXPECT_EQ(events, std::vector<Lang>{Lang::de});
    EXPECT_EQ(senders, std::vector<LocalizationManager*>{&manager});
    EXPECT_EQ(LocalizationManager::Instance(), &manager);
    // The choice is on disk at once, not only at a clean quit.
    EXPECT_EQ(
        engine::PlayerPrefsStore(engine::Services::prefs().path()).GetString(LocalizationManager::GAME_LANG),
        "de");
}

// On Android the file comes through a web request, so "initialized to fr" is logged before the
// request reports that it is done. The desktop test has the parsing first.
TEST_F(LocalizationManagerTest, AndroidFetchesThePackagedFileByRequest) {
    const std::string text = "\"hello\",\"Bonjour\"";
    // The byte-order mark adds three bytes that must count as received but not reach the text. The
    // row is 17 bytes long, so the log reports 20 bytes and then the text without the mark.
    WriteLanguage(Lang::fr, "\xEF\xBB\xBF" + text);
    Store("fr");
    App().setPlatform(RuntimePlatform::Android);
    const std::string path = folder + "/fr.csv";

    const LocalizationManager& manager = MakeManager();
    Frames(3);  // on a phone the file request answers in a later frame

    EXPECT_EQ(log.Texts(), (std::vector<std::string>{
                               tag + "Changing language to fr",
                               tag + "Platform is Android",
                               tag + "[getAndroidPath] _gamelang : fr",
                               tag + "[getAndroidPath] path : " + path,
                               tag + "initialized to fr",
                               tag + "[getAndroidPath] isDone : True",
                               tag + "[getAndroidPath] error : no error",
                               tag + "[getAndroidPath] bytes : " + std::to_string(text.size() + 3),
                               tag + "[getAndroidPath] File : " + text,
                               "1",
                               reader + text + " translation is parsed",
                               "Dictionary contains: 1 entries.",
                               tag + "language changed to fr",
                           }));
    EXPECT_EQ(manager.KeyValuesLang(), (CSVReader::Table{{"hello", "Bonjour"}}));
    EXPECT_EQ(engine::Services::testWeb()->requestCount("file://" + path), 1);
    EXPECT_EQ(events, std::vector<Lang>{Lang::fr});
}

// In each case Italian is asked for and cannot be loaded, and the manager must end in English with
// English saved. The cases vary the platform, the kind of failure, and whether the request comes
// from the saved choice or from ChangeLanguage.
TEST_F(LocalizationManagerTest, AFileThatCannotBeHadFallsBackToEnglish) {
    struct Case {
        const char* what;
        RuntimePlatform platform;
        // Without a value the Italian file is simply absent. With one the file exists and the
        // request is made to fail, so the failure cannot be put down to a missing file.
        std::optional<engine::WebRequestResult> forced;
        std::string androidError;  // how the logged request error begins
        // When true, French is loaded first and Italian is then requested through ChangeLanguage;
        // otherwise Italian is the saved choice at start-up.
        bool byButton;
    };
    const Case cases[] = {
        {"desktop, missing at start-up", RuntimePlatform::LinuxPlayer, std::nullopt, "", false},
        {"desktop, missing on a button", RuntimePlatform::WindowsPlayer, std::nullopt, "", true},
        {"android, missing at start-up", RuntimePlatform::Android, std::nullopt, "cannot read ", false},
        {"android, missing on a button", RuntimePlatform::Android, std::nullopt, "cannot read ", true},
        {"android, protocol error", RuntimePlatform::Android, engine::WebRequestResult::ProtocolError,
         "HTTP/1.1 404 Not Found", false},
        {"android, data error", RuntimePlatform::Android, engine::WebRequestResult::DataProcessingError,
         "corrupt", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Runtime::Instance().Reset();
        engine::PlayerPrefs::DeleteKey(LocalizationManager::GAME_LANG);
        // Empties the folder for each case, so that an Italian file written for a forced failure
        // cannot serve a case that needs it missing.
        std::filesystem::remove_all(folder);
        ASSERT_TRUE(engine::Files::CreateDirectory(folder));
        WriteLanguage(Lang::en, FileText(Lang::en));
        WriteLanguage(Lang::fr, FileText(Lang::fr));
        if (c.forced) {
            WriteLanguage(Lang::it, FileText(Lang::it));
            engine::Services::testWeb()->ForceFailure("file://" + folder + "/it.csv", *c.forced,
                                                      c.androidError);
        }
        App().setPlatform(c.platform);
        Store(c.byButton ? "fr" : "it");
        events.clear();
        log.Clear();

        LocalizationManager& manager = MakeManager();
        if (c.byButton) {
            Frames(3);  // on a phone the file request answers in a later frame
            ExpectTableOf(manager, Lang::fr);
            // Drops the events and lines of the French load, so that the counts below cover the
            // change to Italian alone.
            events.clear();
            log.Clear();
            manager.ChangeLanguage("it");
        }
        Frames(3);  // on a phone the file request answers in a later frame

        ExpectTableOf(manager, Lang::en);
        // The failed Italian load raises an event as well as the English one that replaces it. The
        // language is already English by then, so both carry en.
        EXPECT_EQ(events, (std::vector<Lang>{Lang::en, Lang::en}));
        EXPECT_EQ(Stored(), "en");
        EXPECT_EQ(log.Texts(LogLevel::Error),
                  std::vector<std::string>{reader + " No existing file for language it."});
        const auto infos = log.Texts(LogLevel::Info);
        EXPECT_EQ(std::count(infos.begin(), infos.end(), reader + " Defaulting to language en."), 1);
        // On a phone the fallback's own file request answers a frame after the failed load has ended,
        // so the English load is the last to end there.
        EXPECT_EQ(infos.back(), tag + (c.platform == RuntimePlatform::Android ? "language changed to en"
                                                                              : "language changed to it"));
        if (c.platform == RuntimePlatform::Android) {
            // Only the start of the error is fixed, so the case "cannot read " accepts whatever
            // detail follows.
            const std::string errorLine = tag + "[getAndroidPath] error : " + c.androidError;
            EXPECT_TRUE(std::any_of(infos.begin(), infos.end(),
                                    [&](const std::string& line) { return line.starts_with(errorLine); }));
        }
    }
}

// No language file exists at all: German fails, English is tried in its place, and that fails too.
// The fallback must stop there.
TEST_F(LocalizationManagerTest, WithoutAnEnglishFileTheLoadEndsWithAnEmptyTable) {
    for (RuntimePlatform platform : {RuntimePlatform::LinuxPlayer, RuntimePlatform::Android}) {
        SCOPED_TRACE(engine::ToString(platform));
        engine::Runtime::Instance().Reset();
        engine::PlayerPrefs::DeleteKey(LocalizationManager::GAME_LANG);
        App().setPlatform(platform);
        App().setSystemLanguage(SystemLanguage::German);
        events.clear();
        log.Clear();

        const LocalizationManager& manager = MakeManager();
        Frames(3);  // on a phone the file request answers in a later frame

        // A load that finds no file leaves the same table as an empty file does: one entry with an
        // empty key and an empty value.
        EXPECT_EQ(manager.KeyValuesLang(), (CSVReader::Table{{"", ""}}));
        EXPECT_EQ(manager.CurrentGameLang(), Lang::en);
        EXPECT_EQ(events, (std::vector<Lang>{Lang::en, Lang::en}));
        EXPECT_EQ(log.Texts(LogLevel::Error),
                  (std::vector<std::string>{reader + " No existing file for language de.",
                                            reader + " No existing file for language en."}));
        // One more frame must bring no third event, which shows that the missing English file is
        // not requested over and over.
        Tick();
        EXPECT_EQ(events.size(), 2u);
    }
}

// Malformed files must still end in a complete load of the chosen language, with no error and no
// fallback to English.
TEST_F(LocalizationManagerTest, OddFilesLoadWithoutAHalfTable) {
    struct Case {
        const char* what;
        std::string text;
        CSVReader::Table table;
        std::size_t warnings;
    };
    // A line break at the end of a file adds an entry with an empty key, so the carriage-return
    // case has three entries for two rows. With a repeated key the first value stays: "Hola", not
    // "Buenas". Rows end at every line break, even one inside quotes, so the split cell leaves
    // "hello" with an empty value and its remainder under the empty key.
    const Case cases[] = {
        // Said once, so that every text missing has a reason in the log.
        {"empty file", "", {{"", ""}}, 1},
        {"byte-order mark and carriage returns",
         "\xEF\xBB\xBF\"hello\",\"Hola\"\r\n\"bye\",\"Adiós\"\r\n",
         {{"hello", "Hola"}, {"bye", "Adiós"}, {"", ""}},
         0},
        {"repeated key",
         "\"hello\",\"Hola\"\n\"hello\",\"Buenas\"\n\"bye\",\"Adiós\"",
         {{"hello", "Hola"}, {"bye", "Adiós"}},
         1},
        {"line break inside a cell",
         "\"hello\",\"Ho\nla\"\n\"bye\",\"Adiós\"\n",
         {{"hello", ""}, {"", ""}, {"bye", "Adiós"}},
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Runtime::Instance().Reset();
        Store("es");
        WriteLanguage(Lang::es, c.text);
        log.Clear();

        const LocalizationManager& manager = MakeManager();
        Tick();

        EXPECT_EQ(manager.KeyValuesLang(), c.table);
        EXPECT_EQ(manager.CurrentGameLang(), Lang::es);
        EXPECT_EQ(log.Count(LogLevel::Warning), c.warnings);
        EXPECT_EQ(log.Count(LogLevel::Error), 0u);
        // The logged size includes the empty key, so the carriage-return case reports 3 entries.
        EXPECT_TRUE(log.Contains(LogLevel::Info,
                                 "Dictionary contains: " + std::to_string(c.table.size()) + " entries."));
    }
}

// The start-up load, French and Italian are all pending before the first frame. Each one ends with
// its own event and closing line, but all three events carry it, the language that is current when
// they are raised.
TEST_F(LocalizationManagerTest, LoadsThatOverlapEachCompleteAndTheLastOneWins) {
    WriteAllLanguages();
    LocalizationManager& manager = MakeManager();
    manager.ChangeLanguage("fr");
    manager.ChangeLanguage("it");
    EXPECT_TRUE(manager.KeyValuesLang().empty());
    // The saved choice changes with the call itself and does not wait for the load.
    EXPECT_EQ(Stored(), "it");
    Tick();

    ExpectTableOf(manager, Lang::it);
    EXPECT_EQ(events, (std::vector<Lang>{Lang::it, Lang::it, Lang::it}));
    // Collects only the closing lines, in log order, to show that the loads end in the order in
    // which they were started.
    std::vector<std::string> ends;
    for (const std::string& line : log.Texts(LogLevel::Info)) {
        if (line.starts_with(tag + "language changed to ")) {
            ends.push_back(line);
        }
    }
    EXPECT_EQ(ends, (std::vector<std::string>{tag + "language changed to en", tag + "language changed to fr",
                                              tag + "language changed to it"}));

    events.clear();
    manager.ChangeLanguage("ko");
    // A change empties the old table at once, whereas the current language stays Italian until the
    // next frame. Code that reads the table in between finds no entries.
    EXPECT_TRUE(manager.KeyValuesLang().empty());
    EXPECT_EQ(manager.CurrentGameLang(), Lang::it);
    EXPECT_TRUE(events.empty());
    Tick();
    ExpectTableOf(manager, Lang::ko);
    EXPECT_EQ(events, std::vector<Lang>{Lang::ko});
    // Further frames must not bring a late event from any of the overlapping loads.
    Frames(3);
    EXPECT_EQ(events.size(), 1u);
}

// A rejected name must leave no trace: no log line, no event, and the table and saved choice as
// they were. Case and spaces count, and "ja" and "zh" are refused because the names here are "jp"
// and "cn".
TEST_F(LocalizationManagerTest, ChangeLanguageTakesOnlyExactNames) {
    WriteAllLanguages();
    LocalizationManager& manager = MakeManager();
    Tick();
    log.Clear();
    events.clear();
    for (const char* name : {"EN", "De", "ja", "zh", " fr", "", "english"}) {
        SCOPED_TRACE(name);
        EXPECT_THROW(manager.ChangeLanguage(std::string(name)), std::invalid_argument);
    }
    // A load that a rejected name had started would end in this frame and show up in the checks
    // below.
    Tick();
    EXPECT_TRUE(log.lines().empty());
    EXPECT_TRUE(events.empty());
    ExpectTableOf(manager, Lang::en);
    EXPECT_EQ(Stored(), "en");
}

TEST_F(LocalizationManagerTest, TheFirstManagerSurvivesSceneLoadsAndLaterCopiesRemoveTheirEntity) {
    // Sits beside the second manager, so that its disappearance proves that the whole entity was
    // removed and not just the manager component.
    class Companion : public engine::Behaviour {};
    WriteAllLanguages();
    Store("de");
    // These references test as false once their object is destroyed, which lets the test ask about
    // removed objects.
    engine::Ref<LocalizationManager> first;
    engine::Ref<engine::Entity> copy;
    engine::Ref<Companion> companion;
    LoadScene("Menu",
              [&] { first = engine::Entity::Create("Localization").AddComponent<LocalizationManager>(); });
    ASSERT_TRUE(first);
    // The listener joins after the scene load but before the frame in which the language load
    // ends, so it still sees the first event.
    Listen(*first);
    Tick();
    ASSERT_EQ(events, std::vector<Lang>{Lang::de});

    LoadScene("Orlith - MainScene", [&] {
        engine::Entity& entity = engine::Entity::Create("Localization");
        entity.AddComponent<LocalizationManager>();
        companion = entity.AddComponent<Companion>();
        copy = entity;
    });
    // The copy is already gone when LoadScene returns, with no further frame needed.
    EXPECT_FALSE(copy);
    EXPECT_FALSE(companion);
    ASSERT_TRUE(first);
    EXPECT_EQ(LocalizationManager::Instance(), first.Get());
    // The surviving manager must not belong to the new scene.
    EXPECT_FALSE(first->entity().scene() == engine::SceneManager::GetSceneByName("Orlith - MainScene"));
    // Gives a load begun by the copy time to end; the events must still show only the first
    // manager's.
    Frames(2);
    EXPECT_EQ(events, std::vector<Lang>{Lang::de});
    const auto infos = log.Texts(LogLevel::Info);
    // The log is not cleared between the scenes, so a count of one covers both managers.
    EXPECT_EQ(std::count(infos.begin(), infos.end(), tag + "initialized to de"), 1);
    ExpectTableOf(*first, Lang::de);
}

TEST_F(LocalizationManagerTest, AFaultyListenerDoesNotStopTheOthers) {
    WriteAllLanguages();
    // Built without MakeManager, because that would add the recording listener first. The throwing
    // one has to come before it to show that the exception does not cut the later listener off.
    LocalizationManager& manager = engine::Entity::Create("Localization").AddComponent<LocalizationManager>();
    manager.OnLanguageChanged.Add(
        [](LocalizationManager&, Lang) { throw std::runtime_error("broken label"); });
    Listen(manager);
    Tick();
    EXPECT_EQ(events, std::vector<Lang>{Lang::en});
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    // The exception is logged as one error, and the load still reaches its closing line.
    EXPECT_EQ(log.Texts(LogLevel::Info).back(), tag + "language changed to en");
}

}  // namespace
}  // namespace Tarvix::Lumora::Tools::Localisation
