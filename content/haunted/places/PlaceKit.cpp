/*
 * Makes two kinds of scene decoration under a parent given by the caller, a rich-text word and a
 * fire, and returns the new entity so that the caller can go on to change or hide it.
 */
#include "content/haunted/places/PlaceKit.h"

#include "content/builders/Ui.h"
#include "content/media/MediaLibrary.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Asset.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RichTextLabel.h"
#include "engine/render/SpriteRenderer.h"
#include "game/audio/AudioPlayer.h"
#include "game/gameplay/catalogue/AudioReactions.h"
#include "game/localisation/LocalizationRichTextID.h"

namespace lumora::content::haunted {

engine::Entity& WrittenWord(const std::string& name, engine::Entity& parent, const std::string& key,
                            engine::Vector3 at, bool translated) {
    engine::Entity& entity = engine::Entity::Create(name, &parent);
    entity.transform().SetLocalPosition(at);
    auto& label = entity.AddComponent<engine::RichTextLabel>();
    label.text = key;
    label.fontSize = 24;
    if (translated) {
        // Added after the text is set, so the key is already on the label when this component
        // first looks at it. Without the component the label keeps `key` as written.
        entity.AddComponent<Tarvix::Lumora::Tools::Localisation::LocalizationRichTextID>();
    }
    return entity;
}

engine::Entity& Flames(engine::Entity& parent, bool lit) {
    engine::Entity& flames = engine::Entity::Create("Flames", &parent);
    flames.AddComponent<engine::ParticleSystem>();
    auto& fire = flames.AddComponent<engine::AudioSource>();
    fire.clip = &Sound("au_fire_loop");
    fire.loop = true;
    // Switching the whole entity stops particles and sound together, so an unlit fire is also
    // silent.
    flames.SetActive(lit);
    return flames;
}

}  // namespace lumora::content::haunted
