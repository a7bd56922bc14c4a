#pragma once
// The one-line hint bar at the bottom of the game screen. Gameplay sends it a word (a scene, an
// item, a tutorial step, a letter); the bar turns the word into a text key through its fixed table
// and lets its LocalizationID translate it. It can be locked while a voice-over plays; the last
// request made meanwhile is shown when the lock ends. One instance, living for the whole run.

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/StaticReset.h"
#include "engine/ui/Text.h"
#include "game/localisation/LocalizationID.h"

class DialogBar : public engine::Behaviour {
  public:
    // The bar in charge; empty when none lives.
    static DialogBar* Instance() { return _instance.Get(); }

    bool IsLocked() const { return _isLocked; }

    // (the bar, the key just written) for a letter input, before its translation is shown.
    engine::Event<DialogBar&, const std::string&> LetterTextKeyRequested;

    void DialogUpdate(const std::string& dialogText);
    // Holds back every request for `duration` seconds; a call while a lock runs does nothing.
    void LockDialogBar(float duration);

    // The key the bar's table gives for an input: "Nothing" for anything it does not know.
    static std::string KeyFor(std::string_view dialogText);
    static bool IsLetterInput(std::string_view dialogText);

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    [[nodiscard]] engine::Routine LockDialogBarRoutine(float duration);

    static engine::Ref<DialogBar> _instance;
    static const engine::StaticReset _instanceReset;
    engine::Ref<engine::Text> _text;
    engine::Ref<Tarvix::Lumora::Tools::Localisation::LocalizationID> _localizationID;
    bool _isLocked = false;
    engine::RoutineHandle _lockCoroutine;
    std::string _nextKey;
    // Set when a deactivation ended the lock routine before its time was up.
    bool _lockCutShort = false;
};
