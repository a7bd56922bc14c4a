#include "content/orlith/places/PlaceKit.h"

#include "content/builders/Ui.h"
#include "content/media/MediaLibrary.h"
#include "engine/core/Asset.h"
#include "engine/render/SpriteRenderer.h"
#include "game/gameplay/catalogue/AudioReactions.h"

namespace lumora::content::orlith {

namespace {

using Tarvix::Lumora::Tools::Localisation::Lang;

}  // namespace

engine::Entity& Prop(const std::string& name, engine::Entity* parent, std::string_view picture,
                     engine::Vector3 at, engine::Vector2 size, engine::Color fallback) {
    engine::Entity& entity = engine::Entity::Create(name, parent);
    entity.transform().SetLocalPosition(at);
    entity.AddComponent<engine::SpriteRenderer>().sprite = &Picture(picture, size.x, size.y, fallback);
    return entity;
}

engine::RectTransform& Centred(engine::Entity& entity, engine::Vector2 at, engine::Vector2 size) {
    engine::RectTransform& rect = Place(entity, at, size);
    rect.anchorMin = rect.anchorMax = {0.5f, 0.5f};
    return rect;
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
    label.raycastTarget = false;
    return label;
}

engine::Entity& Caption(const std::string& name, engine::Entity& parent, const std::string& key,
                        engine::Vector2 at, bool shown) {
    engine::Entity& entity = MakeLocalizedLabel(name, parent, key).entity();
    Centred(entity, at, {900, 140});
    entity.SetActive(shown);
    return entity;
}

Tarvix::Lumora::Audio::SimpleAudio& SoundAsset(std::string_view name) {
    const std::string assetName = "Sound " + std::string(name);
    if (auto* found = engine::Assets::Find<Tarvix::Lumora::Audio::SimpleAudio>(assetName)) {
        return *found;
    }
    auto& made = engine::Assets::Create<Tarvix::Lumora::Audio::SimpleAudio>(assetName);
    made.clip = &Sound(name);
    return made;
}

Tarvix::Lumora::Audio::LocalizedAudio& VoiceAsset(std::string_view name) {
    const std::string assetName = "Voice " + std::string(name);
    if (auto* found = engine::Assets::Find<Tarvix::Lumora::Audio::LocalizedAudio>(assetName)) {
        return *found;
    }
    auto& made = engine::Assets::Create<Tarvix::Lumora::Audio::LocalizedAudio>(assetName);
    made.enUS = &Voice(Lang::en, name);
    made.de = &Voice(Lang::de, name);
    made.frFR = &Voice(Lang::fr, name);
    made.it = &Voice(Lang::it, name);
    made.ko = &Voice(Lang::ko, name);
    made.jp = &Voice(Lang::jp, name);
    made.es = &Voice(Lang::es, name);
    made.cn = &Voice(Lang::cn, name);
    return made;
}

engine::Ref<Tarvix::Lumora::Reaction> PlaySound(std::string_view name) {
    auto& reaction =
        engine::Assets::Create<Tarvix::Lumora::PlaySound>("PlaySound(" + std::string(name) + ",FX)");
    reaction.audio = &SoundAsset(name);
    reaction.songType = Tarvix::Lumora::Audio::AudioManager::SongType::FX;
    return &reaction;
}

engine::AnimatorController& Sequence(const std::string& name, const std::string& trigger,
                                     const std::vector<StateSpec>& states) {
    auto& controller = engine::Assets::Create<engine::AnimatorController>(name);
    controller.AddTrigger(trigger);
    for (std::size_t i = 0; i < states.size(); ++i) {
        const StateSpec& spec = states[i];
        engine::AnimationClip* clip = nullptr;
        if (spec.seconds > 0) {
            clip = &engine::Assets::Create<engine::AnimationClip>(name + " " + spec.name);
            clip->length = spec.seconds;
            for (const auto& [time, function] : spec.events) {
                clip->AddEvent(time, function);
            }
        }
        engine::AnimatorState& state = controller.AddState(spec.name, clip);
        if (i + 1 == states.size()) {
            continue;
        }
        if (i == 0) {
            state.AddTransition(states[i + 1].name).When(trigger);
        } else {
            state.AddTransition(states[i + 1].name).WithExitTime(1);
        }
    }
    return controller;
}

engine::Animator& Animate(engine::Entity& entity, engine::AnimatorController& controller) {
    auto& animator = entity.AddComponent<engine::Animator>();
    animator.runtimeAnimatorController = &controller;
    return animator;
}

}  // namespace lumora::content::orlith
