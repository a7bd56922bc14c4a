/*
 * Supplies building blocks for place scenes and their puzzle views. Prop, MakePlainLabel and
 * BuildTokenBoard create entities below a given parent, Centred positions interface entities, and
 * Sequence makes a controller that Animate attaches to an entity. PlaySound wraps a shared
 * SoundAsset in a new reaction, ready for the lists that interactions are made of.
 */
#include "content/builders/PlaceKit.h"

#include "content/builders/Ui.h"
#include "content/media/MediaLibrary.h"
#include "engine/core/Asset.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/audio/AudioPlayer.h"
#include "game/gameplay/catalogue/AudioReactions.h"

namespace lumora::content {

engine::Entity& Prop(const std::string& name, engine::Entity* parent, std::string_view picture,
                     engine::Vector3 at, engine::Vector2 size, engine::Color fallback) {
    engine::Entity& entity = engine::Entity::Create(name, parent);
    entity.transform().SetLocalPosition(at);
    // The size goes to the picture and the transform's scale is left alone, so children of the
    // prop are not stretched with it.
    entity.AddComponent<engine::SpriteRenderer>().sprite = &WorldPicture(picture, size, fallback);
    return entity;
}

engine::Text& MakePlainLabel(const std::string& name, engine::Entity& parent, const std::string& text,
                             int fontSize) {
    engine::Entity& entity = engine::Entity::Create(name, &parent);
    Stretch(entity);
    entity.AddComponent<engine::CanvasRenderer>();
    auto& label = entity.AddComponent<engine::Text>();
    label.text = text;
    label.fontSize = fontSize;
    label.alignment = engine::TextAnchor::MiddleCenter;
    // A label that took touches would block the button it lies on.
    label.raycastTarget = false;
    return label;
}

engine::RectTransform& Centred(engine::Entity& entity, engine::Vector2 at, engine::Vector2 size) {
    engine::RectTransform& rect = Place(entity, at, size);
    rect.anchorMin = rect.anchorMax = {0.5f, 0.5f};
    return rect;
}

// Slots and tokens are counted separately, by expected and pictures, so a board may offer more
// tokens than it has slots. The returned vectors keep the order of the settings.
TokenBoard BuildTokenBoard(engine::Entity& view, const TokenBoardSettings& settings) {
    TokenBoard board;
    engine::Entity& panel = engine::Entity::Create(settings.panel, &view);
    Stretch(panel);
    const auto count = static_cast<float>(settings.expected.size());
    // Spaces the slots 230 apart, centred on the panel: three slots stand at -230, 0 and 230, and
    // four at -345, -115, 115 and 345.
    auto column = [count](std::size_t i) { return (static_cast<float>(i) - (count - 1) * 0.5f) * 230.0f; };
    for (std::size_t i = 0; i < settings.expected.size(); ++i) {
        engine::Entity& slotEntity =
            engine::Entity::Create(settings.slotPrefix + std::to_string(i + 1), &panel);
        slotEntity.tag = Tarvix::Lumora::TokenSlot::TAG;
        Centred(slotEntity, {column(i), 250}, {180, 180});
        slotEntity.AddComponent<engine::CanvasRenderer>();
        auto& hollow = slotEntity.AddComponent<engine::Image>();
        hollow.color = {0.15f, 0.1f, 0.08f, 1};
        hollow.raycastTarget = false;
        // The collider has the same 180 by 180 size as the rectangle, so the area that accepts a
        // token matches the hollow drawn; change both together.
        slotEntity.AddComponent<engine::BoxCollider2D>().size = {180, 180};
        auto& slot = slotEntity.AddComponent<Tarvix::Lumora::TokenSlot>();
        // The expected values are token numbers, which start at 1: with {2, 1} the first slot
        // wants the token drawn with the second picture.
        slot._soluceNumber = settings.expected[i];
        board.slots.push_back(&slot);
    }
    engine::Entity& tray = engine::Entity::Create(settings.tray, &panel);
    Stretch(tray);
    for (std::size_t i = 0; i < settings.pictures.size(); ++i) {
        engine::Entity& tokenEntity =
            engine::Entity::Create(settings.tokenPrefix + std::to_string(i + 1), &tray);
        // The tokens are centred by their own count, 500 below the slots. With three slots and
        // four tokens the rows are therefore shifted by half a step, 115, and do not line up.
        Centred(tokenEntity,
                {(static_cast<float>(i) - (static_cast<float>(settings.pictures.size()) - 1) * 0.5f) * 230.0f,
                 -250},
                {150, 150});
        tokenEntity.AddComponent<engine::CanvasRenderer>();
        tokenEntity.AddComponent<engine::Image>().sprite =
            &Picture(settings.pictures[i], 150, 150, {0.7f, 0.6f, 0.4f, 1});
        tokenEntity.AddComponent<Tarvix::Lumora::Audio::AudioPlayer>();
        auto& token = tokenEntity.AddComponent<Tarvix::Lumora::Token>();
        // Numbers follow the order of the pictures, so reordering the pictures changes which token
        // a slot's expected number means.
        token._tokenNumber = static_cast<std::uint32_t>(i + 1);
        token._good = &Sound(settings.goodSound);
        token._wrong = &Sound(settings.wrongSound);
        board.tokens.push_back(&token);
    }
    return board;
}

// The asset name serves as the key: a second request for the same sound finds "Sound <name>" and
// returns the asset made the first time, so a change to it reaches all its users.
Tarvix::Lumora::Audio::SimpleAudio& SoundAsset(std::string_view name) {
    const std::string assetName = "Sound " + std::string(name);
    if (auto* found = engine::Assets::Find<Tarvix::Lumora::Audio::SimpleAudio>(assetName)) {
        return *found;
    }
    auto& made = engine::Assets::Create<Tarvix::Lumora::Audio::SimpleAudio>(assetName);
    made.clip = &Sound(name);
    return made;
}

engine::Ref<Tarvix::Lumora::Reaction> PlaySound(std::string_view name) {
    auto& reaction =
        engine::Assets::Create<Tarvix::Lumora::PlaySound>("PlaySound(" + std::string(name) + ",FX)");
    reaction.audio = &SoundAsset(name);
    reaction.songType = Tarvix::Lumora::Audio::AudioManager::SongType::FX;
    return &reaction;
}

// Given the states A, B and C, the trigger leads from A to B and B passes to C when its clip ends.
// C then stays, or with loopBack returns to A at its end and waits for the trigger again.
engine::AnimatorController& Sequence(const std::string& name, const std::string& trigger,
                                     const std::vector<StateSettings>& states, bool loopBack) {
    auto& controller = engine::Assets::Create<engine::AnimatorController>(name);
    controller.AddTrigger(trigger);
    for (std::size_t i = 0; i < states.size(); ++i) {
        const StateSettings& settings = states[i];
        engine::AnimationClip* clip = nullptr;
        // A state of zero seconds gets no clip, and its events are dropped with it, so a state
        // that needs events must have a length.
        if (settings.seconds > 0) {
            clip = &engine::Assets::Create<engine::AnimationClip>(name + " " + settings.name);
            clip->length = settings.seconds;
            for (const auto& [time, function] : settings.events) {
                clip->AddEvent(time, function);
            }
        }
        engine::AnimatorState& state = controller.AddState(settings.name, clip);
        const bool last = i + 1 == states.size();
        // Without loopBack the last state gets no transition out, so the controller rests there.
        if (last && !loopBack) {
            continue;
        }
        // The next state is given by name because it is only added on the following turn of the
        // loop. State names must therefore be distinct within a sequence.
        const std::string& next = last ? states.front().name : states[i + 1].name;
        // The first state is tested by position, so a single state with loopBack gets a transition
        // to itself on the trigger.
        if (i == 0) {
            state.AddTransition(next).When(trigger);
        } else {
            // Exit time is a fraction of the clip, so 1 means its end whatever its length in
            // seconds.
            state.AddTransition(next).WithExitTime(1);
        }
    }
    return controller;
}

engine::Animator& Animate(engine::Entity& entity, engine::AnimatorController& controller) {
    auto& animator = entity.AddComponent<engine::Animator>();
    animator.runtimeAnimatorController = &controller;
    return animator;
}

}  // namespace lumora::content
