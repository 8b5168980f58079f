/*
 * Holds the one shared state object and puts it back to its defaults.
 */
#include "cmdlist/listshared.h"

TListShared ListShared;

void ResetListShared() {
    ListShared = TListShared{};
}
