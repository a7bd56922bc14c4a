/*
 * Turns a "PlayParticle" message into a search for the entity of that name and plays the particle
 * system on it; an unknown name and an entity without a particle system end alike, in one warning
 * and no effect.
 */
#include "game/ui/UiParticleHandler.h"

#include "engine/core/Entity.h"
#include "engine/core/Messages.h"
#include "engine/log/Debug.h"
#include "engine/render/ParticleSystem.h"

bool UiParticleHandler::ReceiveMessage(std::string_view message, const engine::MessageArg& arg) {
    static const engine::MessageTable<UiParticleHandler> messages{
        {"PlayParticle", &UiParticleHandler::PlayParticle}};
    // The base class is asked only about messages the table did not take.
    return messages.Dispatch(*this, message, arg) || Behaviour::ReceiveMessage(message, arg);
}

void UiParticleHandler::PlayParticle(std::string effectName) {
    engine::Entity* found = engine::Entity::Find(effectName);
    engine::ParticleSystem* effect =
        found != nullptr ? found->GetComponent<engine::ParticleSystem>() : nullptr;
    if (effect == nullptr) {
        engine::Debug::LogWarning("No particle effect named " + effectName + " to play.", this);
        return;
    }
    effect->Play();
}
