/*
 * Registers the marker component so that authored objects can carry it.
 */
#include "game/TutorialControl.h"

RIDDLEBOX_COMPONENT(TutorialControl);
