/*
 * Moves the planchette from symbol to symbol, records the choices and judges them when there are
 * as many as in the answer. A tap enters at SymboleClick, whose glide routine adds the symbol and
 * calls CheckSolution; a wrong sequence starts the way home, a right one the base's cooldown
 * routine. Resolve runs the success sequence as a routine of its own. _isMoving and isResolved are
 * the locks that turn taps away, so each way out of a movement routine has to clear _isMoving.
 */
#include "game/enigmas/OuijaEnigma.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "game/gameplay/FlagsManager.h"
#include "game/ui/InventoryScreen.h"
#include "game/ui/UiManager.h"

namespace Tarvix::Lumora {

namespace {

constexpr float kArrived = 0.01f;
constexpr float kFadeSeconds = 2;
constexpr float kHintDelay = 1;
constexpr float kCloseDelay = 5;

// Depth is left out because the planchette keeps its own z: with different depths a 3D distance
// would never reach zero.
float DistanceXY(engine::Vector3 a, engine::Vector3 b) {
    return glm::distance(engine::Vector2{a.x, a.y}, engine::Vector2{b.x, b.y});
}

// Fades the graphic's opacity to `target` over two seconds, one step a frame.
engine::Routine Fade(engine::Graphic* faded, float target) {
    const engine::Ref<engine::Graphic> graphic(faded);
    if (!graphic) {
        co_return;
    }
    const float start = graphic->color.a;
    float elapsed = 0;
    while (graphic) {
        elapsed += static_cast<float>(engine::Time::deltaTime());
        // Linear in time: from 0 towards 0.8, half a second gives 0.8 * 0.25 = 0.2. The clamp
        // keeps a long frame from overshooting.
        const float alpha = start + (target - start) * std::clamp(elapsed / kFadeSeconds, 0.0f, 1.0f);
        graphic->color.a = alpha;
        if (alpha == target || elapsed >= kFadeSeconds) {
            break;
        }
        co_await engine::NextFrame();
    }
    if (graphic) {
        graphic->color.a = target;
    }
}

}  // namespace

void OuijaEnigma::Awake() {
    HauntedEnigma::Awake();
    isResolved = false;
    _player = GetComponent<Audio::AudioPlayer>();
    if (_dollHintTransform) {
        _dollHintImageComponent = _dollHintTransform->GetComponent<engine::Image>();
        _dollHintTextComponent = _dollHintTransform->GetComponentInChildren<engine::Text>(true);
    }
    if (_dollHintImageComponent) {
        // The panel's own opacity has to be read before the colour is cleared; it is what the
        // success fade returns to.
        _dollHintBackgroundAlphaTarget = _dollHintImageComponent->color.a;
        _dollHintImageComponent->color = {0, 0, 0, 0};
    }
    if (_dollHintTextComponent) {
        _dollHintTextComponent->color = {1, 1, 1, 0};
    }
}

void OuijaEnigma::Start() {
    if (_planchette) {
        _initialPosition = _planchette->transform().position();
    }
    _canvas = GetComponentInParent<engine::Canvas>(true);
    if (_canvas) {
        _canvasRect = _canvas->rectTransform().rect();
    }
}

void OuijaEnigma::OnEnable() {
    HauntedEnigma::OnEnable();
}

void OuijaEnigma::Play(engine::AudioClip* clip) {
    if (_player) {
        _player->PlayClipFX(clip, false);
    }
}

void OuijaEnigma::PlacePlanchette(engine::Vector3 position) {
    if (_planchette) {
        _planchette->transform().SetPosition(position);
    }
}

void OuijaEnigma::SymboleClick(engine::Entity* target) {
    if (_isMoving || target == nullptr || _lastTarget.Get() == target || isResolved) {
        return;
    }
    _lastTarget = target;
    Play(_slide.Get());
    // Moving before the glide starts: a glide that has nowhere to go ends at once and frees the board.
    _isMoving = true;
    StartRoutine(PlanchetteToPosition(target));
}

engine::Routine OuijaEnigma::PlanchetteToPosition(engine::Entity* target) {
    const engine::Ref<engine::Entity> symbol(target);
    if (!_planchette || !symbol) {
        _isMoving = false;
        co_return;
    }
    const float z = _planchette->transform().position().z;
    const engine::Vector3 end = symbol->transform().position();
    while (_planchette && symbol && DistanceXY(_planchette->transform().position(), end) >= kArrived) {
        const engine::Vector3 at = _planchette->transform().position();
        const engine::Vector3 to = symbol->transform().position();
        const engine::Vector2 from{at.x, at.y};
        const engine::Vector2 toward{to.x, to.y};
        const float remaining = glm::distance(from, toward);
        const float step = kGlideSpeed * static_cast<float>(engine::Time::deltaTime());
        // The last step lands exactly on the symbol instead of passing it: at speed 5 a 0.02 s
        // frame moves 0.1, so a remaining 0.05 is covered whole. That branch also avoids dividing
        // by a zero distance.
        const engine::Vector2 next = remaining <= step ? toward : from + (toward - from) / remaining * step;
        _planchette->transform().SetPosition({next, z});
        co_await engine::EndOfFrame();
    }
    if (!_planchette || !symbol) {
        _isMoving = false;
        co_return;
    }
    _planchette->transform().SetPosition({end.x, end.y, _planchette->transform().position().z});
    // Cleared before CheckSolution, because a wrong answer starts the way home, which takes the
    // lock again; clearing it afterwards would let taps in during that movement.
    _isMoving = false;
    // An entity without an OuijaSymbol is recorded as null and later counts as a wrong choice.
    _actualSymbols.emplace_back(symbol->GetComponent<OuijaSymbol>());
    if (auto* button = symbol->GetComponent<engine::Button>()) {
        button->interactable = false;
    }
    if (auto* image = symbol->GetComponent<engine::Image>()) {
        image->color = {1, 0, 0, 1};
    }
    CheckSolution();
}

void OuijaEnigma::CheckSolution() {
    // With a three-symbol answer the first two choices end here.
    if (isResolved || _actualSymbols.size() < _solutionSymbols.size()) {
        return;
    }
    for (std::size_t i = 0; i < _solutionSymbols.size(); ++i) {
        const OuijaSymbol* chosen = _actualSymbols[i].Get();
        if (chosen != nullptr && chosen->Type() == _solutionSymbols[i]) {
            continue;
        }
        StartRoutine(ReturnToInitialPositionCoroutine());
        Play(_failed.Get());
        for (const auto& symbol : _actualSymbols) {
            if (!symbol) {
                continue;
            }
            if (auto* button = symbol->GetComponent<engine::Button>()) {
                button->interactable = true;
            }
            if (auto* image = symbol->GetComponent<engine::Image>()) {
                image->color = {0, 0, 0, 1};
            }
        }
        _actualSymbols.clear();
        // Forgotten so that the symbol tapped last can also open the next attempt; SymboleClick
        // refuses a repeat of _lastTarget.
        _lastTarget = nullptr;
        return;
    }
    StartRoutine(ResolveCooldownCoroutine());
}

engine::Routine OuijaEnigma::ReturnToInitialPositionCoroutine() {
    _isMoving = true;
    if (!_planchette) {
        _isMoving = false;
        co_return;
    }
    const engine::Vector3 start = _planchette->transform().position();
    float elapsed = 0;
    Play(_slide.Get());
    // A _dropSpeed of 0 skips the loop, so the division below is never by zero and the planchette
    // is simply put home.
    while (_planchette && DistanceXY(_planchette->transform().position(), _initialPosition) > 0 &&
           elapsed < _dropSpeed) {
        elapsed += static_cast<float>(engine::Time::deltaTime());
        // The position is taken from the fixed start, not from the last frame: after 0.5 s of a 2
        // s return t is 0.25, a quarter of the way.
        const float t = std::clamp(elapsed / _dropSpeed, 0.0f, 1.0f);
        const float z = _planchette->transform().position().z;
        _planchette->transform().SetPosition(
            {start.x + (_initialPosition.x - start.x) * t, start.y + (_initialPosition.y - start.y) * t, z});
        co_await engine::EndOfFrame();
    }
    PlacePlanchette(_initialPosition);
    _isMoving = false;
}

void OuijaEnigma::QuitEnigma() {
    PlacePlanchette(_initialPosition);
    _isMoving = false;
    if (!isStandedBy) {
        Hide();
    }
}

void OuijaEnigma::Resolve() {
    if (isResolved) {
        return;
    }
    if (!isStandedBy) {
        isResolved = true;
    }
    StartRoutine(ResolveSubRoutine());
}

engine::Routine OuijaEnigma::ResolveSubRoutine() {
    // Raised before the first wait, so taps and checks are refused while the hint fades in.
    isResolved = true;
    if (_particuleSystem) {
        _particuleSystem->SetActive(true);
    }
    Play(_solution.Get());
    if (FlagsManager* flags = FlagsManager::Instance()) {
        flags->SetFlag(FlagsManager::Flag::OuijaEnigmaSolved, true);
    }
    co_await engine::WaitForSeconds(kHintDelay);
    if (_dollHintImageComponent) {
        _dollHintImageComponent->raycastTarget = true;
    }
    // Awaited one after the other: with both parts present, the view closes about 1 + 2 + 2 + 5 =
    // 10 seconds after the start. A missing image or text makes its fade end at once.
    engine::Routine imageFade = Fade(_dollHintImageComponent.Get(), _dollHintBackgroundAlphaTarget);
    co_await imageFade;
    engine::Routine textFade = Fade(_dollHintTextComponent.Get(), 1);
    co_await textFade;
    co_await engine::WaitForSeconds(kCloseDelay);
    Hide();
    if (UiManager* ui = UiManager::Instance()) {
        if (::InventoryScreen* screen = ui->InventoryScreen()) {
            screen->DollSlotEnlight();
        }
    }
    isResolved = true;
}

}  // namespace Tarvix::Lumora
