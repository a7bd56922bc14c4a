/*
 * Runs a book puzzle with two independent paths. Page turning moves _actualPage one step at a time
 * and redraws by hiding every page before showing one. Completion comes from the flags manager:
 * the handler starts the cool-down at once if the component is active, or leaves a mark that
 * OnEnable picks up. Resolve then hides the book and hands out the reward.
 */
#include "game/enigmas/BookEnigma.h"

#include "engine/log/Debug.h"
#include "game/ui/UiManager.h"

namespace Tarvix::Lumora {

bool BookEnigma::ReceiveMessage(std::string_view message, const engine::MessageArg& arg) {
    static const engine::MessageTable<BookEnigma> messages{
        {"SwitchNextPage", &BookEnigma::SwitchNextPage},
        {"SwitchPreviousPage", &BookEnigma::SwitchPreviousPage},
        {"DisplayPage", &BookEnigma::DisplayPage},
        {"HideAllPage", &BookEnigma::HideAllPage},
    };
    return messages.Dispatch(*this, message, arg) || HauntedEnigma::ReceiveMessage(message, arg);
}

void BookEnigma::Awake() {
    HauntedEnigma::Awake();
    _player = GetComponent<Audio::AudioPlayer>();
    // Taken once here; SwitchNextPage uses this count to recognise the last page, while its bounds
    // checks read the list itself.
    _numberOfPages = static_cast<int>(_pagePairs.size());
    _flags = FlagsManager::Instance();
    if (_flags) {
        _flags->FlagUpdated.Add(this, &BookEnigma::Instance_FlagUpdated);
    } else {
        engine::Debug::LogWarning("[BookEnigma] No flags manager: the book cannot hear its completion.",
                                  this);
    }
}

void BookEnigma::OnDestroy() {
    // The listener goes on in Awake and off here, not in OnEnable and OnDisable, so the flag is
    // heard even while the book is hidden.
    if (_flags) {
        _flags->FlagUpdated.Remove(this, &BookEnigma::Instance_FlagUpdated);
    }
}

void BookEnigma::OnEnable() {
    HauntedEnigma::OnEnable();
    // _actualPage survives a disable, so the book reopens at the page where it was left.
    DisplayPage();
    // Tracking is off while the book is shown; OnDisable turns it back on.
    if (trackerDisable) {
        trackerDisable->DisableTracking();
    }
    if (_resolveWhenEnabled) {
        // Cleared before the routine starts, so that showing the book again does not start it a
        // second time.
        _resolveWhenEnabled = false;
        StartRoutine(ResolveCooldownCoroutine());
    }
}

void BookEnigma::OnDisable() {
    HauntedEnigma::OnDisable();
    if (trackerDisable) {
        trackerDisable->EnableTracking();
    }
}

void BookEnigma::DisplayPage() {
    // Everything is hidden first, so a page index outside the list or an empty page entry leaves
    // no page visible.
    HideAllPage();
    if (_actualPage >= 0 && _actualPage < static_cast<int>(_pagePairs.size())) {
        if (const auto& page = _pagePairs[static_cast<std::size_t>(_actualPage)]) {
            page->SetActive(true);
        }
    }
}

void BookEnigma::HideAllPage() {
    for (const auto& page : _pagePairs) {
        if (page) {
            page->SetActive(false);
        }
    }
}

void BookEnigma::PlayPageSound() {
    if (_player) {
        _player->PlayClipFX(_pageSwitchSound.Get(), false);
    }
}

void BookEnigma::SwitchNextPage() {
    const auto next = static_cast<std::size_t>(_actualPage + 1);
    // The last page, an empty list and an empty next entry all stop here, before the sound and the
    // index change.
    if (next >= _pagePairs.size() || !_pagePairs[next]) {
        return;
    }
    PlayPageSound();
    ++_actualPage;
    DisplayPage();
    if (_actualPage > 0 && _buttonPrevious && !_buttonPrevious->activeSelf()) {
        _buttonPrevious->SetActive(true);
    }
    // With three pages the last index is 2: turning from 1 to 2 hides the next button. The
    // activeSelf tests avoid setting a state the button already has.
    if (_actualPage == _numberOfPages - 1 && _buttonNext && _buttonNext->activeSelf()) {
        _buttonNext->SetActive(false);
    }
}

void BookEnigma::SwitchPreviousPage() {
    // Page 0 has nothing before it. The second test keeps _actualPage - 1 inside the list before
    // it is used as an index.
    if (_actualPage <= 0 || static_cast<std::size_t>(_actualPage) > _pagePairs.size() ||
        !_pagePairs[static_cast<std::size_t>(_actualPage - 1)]) {
        return;
    }
    PlayPageSound();
    --_actualPage;
    DisplayPage();
    if (_actualPage == 0 && _buttonPrevious && _buttonPrevious->activeSelf()) {
        _buttonPrevious->SetActive(false);
    }
    if (_buttonNext && !_buttonNext->activeSelf()) {
        _buttonNext->SetActive(true);
    }
}

void BookEnigma::Instance_FlagUpdated(FlagsManager& /*flagsManager*/, FlagsManager::Flag flag, bool value) {
    // Other flags, and this one being set to false, are ignored.
    if (flag != FlagsManager::Flag::BookEnigmaCompleted || !value) {
        return;
    }
    if (IsActiveAndEnabled()) {
        StartRoutine(ResolveCooldownCoroutine());
    } else {
        _resolveWhenEnabled = true;
    }
}

engine::Routine BookEnigma::ResolveCooldownCoroutine() {
    co_await HauntedEnigma::ResolveCooldownCoroutine();
}

void BookEnigma::Resolve() {
    HauntedEnigma::Resolve();
    // The book is hidden before the item-collected screen opens.
    Hide();
    engine::Debug::Log("[BookEnigma] Resolved", this);
    if (_player) {
        _player->PlayClipFX(_solutionSound.Get(), false);
    }
    if (UiManager* ui = UiManager::Instance()) {
        ui->DisplayItemCollectedScreen(Reward());
    }
}

}  // namespace Tarvix::Lumora
