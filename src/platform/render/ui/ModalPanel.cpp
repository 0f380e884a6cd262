/*
 * Registers the component, which has no fields or operations to reflect.
 */
#include "platform/render/ui/ModalPanel.h"

RIDDLEBOX_COMPONENT(ModalPanel);
