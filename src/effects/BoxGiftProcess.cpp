/*
 * Registers a component whose one reflected operation, Hide, deactivates its own game object.
 */
#include "effects/BoxGiftProcess.h"

RIDDLEBOX_COMPONENT(BoxGiftProcess);

void BoxGiftProcess::Reflect(TypeBuilder<BoxGiftProcess>& t) {
    t.Operation("Hide", &BoxGiftProcess::Hide);
}

void BoxGiftProcess::Hide() {
    gameObject()->SetActive(false);
}
