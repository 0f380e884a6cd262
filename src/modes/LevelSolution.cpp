/*
 * Passes LevelSolution to the component macro; its fields are reflected inline.
 */
#include "modes/LevelSolution.h"

RIDDLEBOX_COMPONENT(LevelSolution);
