#pragma once
// The chosen language and its key-to-text table, loaded from the packaged language file whenever the
// language changes, and the event that tells every localized component to refresh. One instance,
// living for the whole run.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/StaticReset.h"
#include "game/localisation/CSVReader.h"
#include "game/localisation/LangEnum.h"

namespace Tarvix::Lumora::Tools::Localisation {

class LocalizationManager : public engine::Behaviour {
  public:
    // Raised at the end of every completed language load.
    engine::Event<LocalizationManager&, Lang> OnLanguageChanged;

    static constexpr const char* GAME_LANG = "game_language";
    static constexpr const char* DEBUG_PREFIX = "<color=#00f>[Localisation Manager]</color> ";

    static LocalizationManager* Instance() { return _instance.Get(); }

    Lang CurrentGameLang() const { return _currentGameLang; }
    // Empty while a load runs; complete once it has ended.
    const CSVReader::Table& KeyValuesLang() const { return _keyValuesLang; }
    // Read by the text components: their authored text is the marker, one more character, then the key.
    char16_t Marker() const { return _marker; }
    bool UseMarkerForID() const { return _useMarkerForID; }
    // Scene configuration.
    void SetMarker(char16_t marker) { _marker = marker; }
    void SetUseMarkerForID(bool useMarker) { _useMarkerForID = useMarker; }

    // Takes the exact enumerator name ("de"); any other text throws std::invalid_argument.
    void ChangeLanguage(const std::string& lang);
    // The load of a language, to be run on this manager.
    [[nodiscard]] engine::Routine ChangeLanguage(Lang lang);

  protected:
    void Awake() override;

  private:
    void Init();
    engine::Routine getAndroidPath();
    void StoreGameLang();

    static engine::Ref<LocalizationManager> _instance;
    static const engine::StaticReset _instanceReset;
    Lang _gameLang = Lang::en;
    bool _useMarkerForID = false;
    char16_t _marker = u'\0';
    CSVReader::Table _keyValuesLang;
    Lang _currentGameLang = Lang::en;
};

}  // namespace Tarvix::Lumora::Tools::Localisation
