/*
 * Passes ItemSearch to the component macro; the class itself is fully inline.
 */
#include "modes/ItemSearch.h"

RIDDLEBOX_COMPONENT(ItemSearch);
