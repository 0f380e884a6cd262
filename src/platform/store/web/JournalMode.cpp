/*
 * Supplies the web build's journal mode as a string literal, never freed.
 */
#include "platform/store/detail/JournalMode.h"

const char* JournalMode() {
    return "delete";
}
