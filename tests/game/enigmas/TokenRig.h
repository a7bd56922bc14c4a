#pragma once
// Token puzzles as their place scenes build them: the view holds a panel with the slots (a box
// collider tagged "TokenSlot" each) and, in a tray of that panel, the draggable tokens (an image
// each, so that the pointer finds them). Slots lie in a row above the tray, tokens in a row below.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/enigmas/Token.h"
#include "game/enigmas/TokenSlot.h"
#include "tests/game/enigmas/ViewRig.h"

namespace enigma_testing {

using Tarvix::Lumora::Token;
using Tarvix::Lumora::TokenSlot;

struct TokenLayout {
    std::string panel = "Panel";
    std::string tray = "Tray";
    std::string slotPrefix = "Slot";
    std::string tokenPrefix = "Token";
    // Slot i expects expected[i]; token i carries number i + 1.
    std::vector<std::uint32_t> expected = {1, 2, 3};
    int tokens = -1;  // as many as slots when negative
    bool tokenSounds = true;
    bool tokenPlayers = true;
};

struct TokenBoard {
    std::vector<TokenSlot*> slots;
    std::vector<Token*> tokens;
};

inline constexpr float kTokenSpacing = 240;

inline float RowX(std::size_t i, std::size_t count) {
    return (static_cast<float>(i) - static_cast<float>(count - 1) * 0.5f) * kTokenSpacing;
}

// Adds the panel, its slots and its tray of tokens under `view` (inside a construction).
inline TokenBoard BuildTokenBoard(engine::Entity& view, const TokenLayout& layout) {
    TokenBoard board;
    auto& panel = engine::Entity::Create(layout.panel, &view);
    panel.AddComponent<engine::RectTransform>();
    const std::size_t slotCount = layout.expected.size();
    for (std::size_t i = 0; i < slotCount; ++i) {
        auto& slotEntity = engine::Entity::Create(layout.slotPrefix + std::to_string(i + 1), &panel);
        slotEntity.tag = TokenSlot::TAG;
        auto& rect = slotEntity.AddComponent<engine::RectTransform>();
        rect.anchoredPosition = {RowX(i, slotCount), 300};
        rect.sizeDelta = {160, 160};
        slotEntity.AddComponent<engine::BoxCollider2D>().size = {160, 160};
        auto& slot = slotEntity.AddComponent<TokenSlot>();
        slot._soluceNumber = layout.expected[i];
        board.slots.push_back(&slot);
    }
    auto& tray = engine::Entity::Create(layout.tray, &panel);
    tray.AddComponent<engine::RectTransform>();
    const std::size_t tokenCount = layout.tokens < 0 ? slotCount : static_cast<std::size_t>(layout.tokens);
    for (std::size_t i = 0; i < tokenCount; ++i) {
        const std::string number = std::to_string(i + 1);
        auto& tokenEntity = engine::Entity::Create(layout.tokenPrefix + number, &tray);
        auto& rect = tokenEntity.AddComponent<engine::RectTransform>();
        rect.anchoredPosition = {RowX(i, tokenCount), -500};
        rect.sizeDelta = {120, 120};
        tokenEntity.AddComponent<engine::CanvasRenderer>();
        tokenEntity.AddComponent<engine::Image>();
        if (layout.tokenPlayers) {
            tokenEntity.AddComponent<Tarvix::Lumora::Audio::AudioPlayer>();
        }
        auto& token = tokenEntity.AddComponent<Token>();
        token._tokenNumber = static_cast<std::uint32_t>(i + 1);
        if (layout.tokenSounds) {
            token._good = &engine::Assets::Create<engine::AudioClip>("Good " + number, 0.03125f);
            token._wrong = &engine::Assets::Create<engine::AudioClip>("Wrong " + number, 0.03125f);
        }
        board.tokens.push_back(&token);
    }
    return board;
}

class TokenPuzzleTest : public ViewTest {
  protected:
    // Drags the token with the pointer and drops it over `target`; runs the frames of the gesture.
    void DragOnto(Token& token, engine::Entity& target) {
        ASSERT_TRUE(engine::InputSimulator::Drag(token.entity(), target, 4));
        Frames(engine::InputSimulator::DragFrames(4));
    }
    void DragTo(Token& token, engine::Vector2 screen) {
        ASSERT_TRUE(engine::InputSimulator::Drag(token.entity(), screen, 4));
        Frames(engine::InputSimulator::DragFrames(4));
    }
    // Puts the tokens onto the slots: tokens[i] onto slots[order[i]].
    void Place(const TokenBoard& board, const std::vector<std::size_t>& order) {
        for (std::size_t i = 0; i < order.size(); ++i) {
            DragOnto(*board.tokens[i], board.slots[order[i]]->entity());
        }
    }
    // Runs frames until no token is on its way home (at most `limit`).
    void UntilHome(const TokenBoard& board, int limit = 400) {
        for (int i = 0; i < limit; ++i) {
            bool moving = false;
            for (const Token* token : board.tokens) {
                moving = moving || !SamePlace(token->transform().position(), token->InitialPosition());
            }
            if (!moving) {
                return;
            }
            Tick();
        }
    }
};

}  // namespace enigma_testing
