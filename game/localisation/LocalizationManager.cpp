/*
 * Chooses the language at start, loads its table and announces each finished load. The choice
 * comes from the stored preference or, when that is blank, from the system language. A load runs
 * as a routine: it stores the choice, empties the table, waits for the file to be read and parsed,
 * copies the result out of CSVReader::dictionary and then raises OnLanguageChanged. Android
 * fetches the file through a web request, while other platforms leave the reading to CSVReader.
 */
#include "game/localisation/LocalizationManager.h"

#include "engine/platform/Url.h"

#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>

#include <fmt/format.h>

#include "engine/core/Entity.h"
#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/core/StaticReset.h"
#include "engine/log/Debug.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/WebRequest.h"
#include "game/localisation/LocalizationIDKey.h"

namespace Tarvix::Lumora::Tools::Localisation {

engine::Ref<LocalizationManager> LocalizationManager::_instance;
// Awake takes a set _instance for a manager already in charge, so the reference has to be cleared
// when the engine resets its statics.
const engine::StaticReset LocalizationManager::_instanceReset([] { _instance.Reset(); });

namespace {

// Every Chinese system language reads the one Chinese file.
Lang LanguageOfSystem() {
    // The results are the game's own names, which differ from the usual language codes for
    // Japanese (jp) and Chinese (cn). A system language without a file of its own gets English.
    switch (engine::Application::systemLanguage()) {
        case engine::SystemLanguage::Chinese:
        case engine::SystemLanguage::ChineseSimplified:
        case engine::SystemLanguage::ChineseTraditional:
            return Lang::cn;
        case engine::SystemLanguage::French:
            return Lang::fr;
        case engine::SystemLanguage::German:
            return Lang::de;
        case engine::SystemLanguage::Italian:
            return Lang::it;
        case engine::SystemLanguage::Japanese:
            return Lang::jp;
        case engine::SystemLanguage::Korean:
            return Lang::ko;
        case engine::SystemLanguage::Spanish:
            return Lang::es;
        default:
            return Lang::en;
    }
}

// The packaged files of a phone are reached by address; a plain path becomes a file:// address.
std::string RequestAddress(const std::string& path) {
    if (path.find("://") != std::string::npos) {
        return path;
    }
    return engine::PathToFileUrl(path);
}

void Log(const std::string& line) {
    engine::Debug::Log(line);
}

}  // namespace

void LocalizationManager::Awake() {
    // A second manager, for instance from a scene loaded again, removes its entity and returns
    // before Init, so it neither starts a load nor touches the preference.
    if (_instance && _instance.Get() != this) {
        engine::Destroy(entity());
        return;
    }
    _instance = this;
    // Keeps the entity through scene changes, and with it the table and any load still running on
    // it.
    engine::DontDestroyOnLoad(entity());
    Init();
}

void LocalizationManager::Init() {
    const std::string stored = engine::PlayerPrefs::GetString(GAME_LANG);
    // Nothing stored yet: the system language is taken and stored at once, so the next start finds
    // a name that TryParse reads back.
    if (detail::IsNullOrWhiteSpace(stored)) {
        _gameLang = LanguageOfSystem();
        StoreGameLang();
        Log(std::string(DEBUG_PREFIX) + "No player pref found, language set to " +
            Localisation::ToString(_gameLang));
    } else if (const std::optional<Lang> parsed = engine::TryParse<Lang>(stored)) {
        _gameLang = *parsed;
    } else {
        Log("Unknown key " + stored + " found. Restoring to default lang.");
        engine::PlayerPrefs::SetString(GAME_LANG, "");
        Init();
    }
    _currentGameLang = _gameLang;
    StartRoutine(ChangeLanguage(_gameLang));
    Log(std::string(DEBUG_PREFIX) + "initialized to " + Localisation::ToString(_gameLang));
}

void LocalizationManager::ChangeLanguage(const std::string& lang) {
    const std::optional<Lang> parsed = engine::TryParse<Lang>(lang);
    if (!parsed) {
        // Thrown before anything is changed, so a wrong name leaves the table, the language and
        // the preference alone.
        throw std::invalid_argument("'" + lang + "' is not a language of the game");
    }
    StartRoutine(ChangeLanguage(*parsed));
    StoreGameLang();
}

// _gameLang is the language asked for and changes at the start of a load; _currentGameLang follows
// only after the wait. Until then the table is empty, and a lookup reports its key as missing.
engine::Routine LocalizationManager::ChangeLanguage(Lang lang) {
    Log(std::string(DEBUG_PREFIX) + "Changing language to " + Localisation::ToString(lang));
    _gameLang = lang;
    StoreGameLang();
    _keyValuesLang = {};
    const engine::RuntimePlatform platform = engine::Application::platform();
    Log(std::string(DEBUG_PREFIX) + "Platform is " + engine::ToString(platform));
    if (platform == engine::RuntimePlatform::Android) {
        co_await getAndroidPath();
    } else {
        co_await CSVReader::ParseCSV(_gameLang, *this);
        _keyValuesLang = CSVReader::dictionary;
    }
    Log(fmt::format("Dictionary contains: {0} entries.", _keyValuesLang.size()));
    _currentGameLang = _gameLang;
    // Raised last, because listeners look up their texts in the table and need it filled.
    OnLanguageChanged.InvokeGuarded("LocalizationManager.OnLanguageChanged", *this, _gameLang);
    Log(std::string(DEBUG_PREFIX) + "language changed to " + Localisation::ToString(lang));
}

// Downloads the language file, repairs its encoding, has CSVReader parse it and takes over the
// dictionary. A failed download does not end the routine: it goes on with the fallback's text.
engine::Routine LocalizationManager::getAndroidPath() {
    Log(fmt::format("{0}[getAndroidPath] _gamelang : {1}", DEBUG_PREFIX, Localisation::ToString(_gameLang)));
    // Another change of language can overwrite _gameLang during the wait, but the fallback must be
    // told which language this request was for.
    const Lang requested = _gameLang;
    const std::string path = CSVReader::GetPath(requested);
    Log(std::string(DEBUG_PREFIX) + "[getAndroidPath] path : " + path);
    std::shared_ptr<engine::WebRequest> request = engine::WebRequest::Get(RequestAddress(path));
    request->SendWebRequest();
    // A plain pointer: g++ 12 destroys a lambda temporary of a co_await expression twice, so the
    // predicate must not own the request.
    const engine::WebRequest* pending = request.get();
    // `request` lives in the routine's frame throughout the wait, so `pending` stays valid until
    // the reset below.
    co_await engine::WaitUntil([pending] { return pending->isDone(); });

    const bool failed = request->result() != engine::WebRequestResult::Success;
    Log(fmt::format("{0}[getAndroidPath] isDone : {1}", DEBUG_PREFIX, engine::ToString(request->isDone())));
    Log(std::string(DEBUG_PREFIX) + "[getAndroidPath] error : " + (failed ? request->error() : "no error"));
    Log(fmt::format("{0}[getAndroidPath] bytes : {1}", DEBUG_PREFIX, request->downloadedBytes().size()));
    std::string text = CSVReader::RepairEncoding(request->downloadedText(), path);
    Log(std::string(DEBUG_PREFIX) + "[getAndroidPath] File : " + text);
    // The outcome and the text are held in locals by now, and nothing further down reads the
    // request.
    request.reset();

    CSVReader::file = text;
    if (failed) {
        // As on every other platform: English takes over, and this load ends with its text.
        CSVReader::FallBackToDefaultLanguage(requested);
        // The fallback leaves its text in CSVReader::file, so the local copy, still that of the
        // failed download, is replaced before parsing.
        text = CSVReader::file;
    }
    co_await StartRoutine(CSVReader::ParseFile(std::move(text)));
    // The parser leaves its result in a static dictionary, which is complete only once the awaited
    // routine has ended.
    _keyValuesLang = CSVReader::dictionary;
}

void LocalizationManager::StoreGameLang() {
    engine::PlayerPrefs::SetString(GAME_LANG, Localisation::ToString(_gameLang));
    // Kept at once: a phone may end the game without a proper quit.
    engine::PlayerPrefs::Save();
}

}  // namespace Tarvix::Lumora::Tools::Localisation
