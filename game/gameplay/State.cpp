/*
 * Switches the entity on before raising Started, so handlers of Started find it active.
 */
#include "game/gameplay/State.h"

#include "engine/core/Entity.h"

void State::Play() {
    entity().SetActive(true);
    Started.Invoke();
}

void State::End() {
    Ended.Invoke();
    entity().SetActive(false);
}
