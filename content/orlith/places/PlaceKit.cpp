/*
 * Builds two things for the place recipes: a translated label placed in a puzzle view, and a voice
 * line gathered in eight languages under a single asset. The label is made anew on each call,
 * while the voice asset is shared by name.
 */
#include "content/orlith/places/PlaceKit.h"

#include "content/builders/Ui.h"
#include "content/media/MediaLibrary.h"
#include "engine/core/Asset.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/audio/AudioPlayer.h"
#include "game/gameplay/catalogue/AudioReactions.h"

namespace lumora::content::orlith {

namespace {

using Tarvix::Lumora::Tools::Localisation::Lang;

}  // namespace

engine::Entity& Caption(const std::string& name, engine::Entity& parent, const std::string& key,
                        engine::Vector2 at, bool shown) {
    engine::Entity& entity = MakeLocalizedLabel(name, parent, key).entity();
    Centred(entity, at, {900, 140});
    entity.SetActive(shown);
    return entity;
}

// Looks the asset up under its prefixed name first, so a second call with the same name returns
// the same object and loads no clips. The prefix is part of the key: a search for the bare name
// would miss it.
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

}  // namespace lumora::content::orlith
