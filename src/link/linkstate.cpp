/*
 * Owns the single link state object; Link reads it and the writers below change it.
 */
#include "link/linkstate_private.h"

namespace {
TLinkState state;
}

const TLinkState &Link = state;

TLinkState &WritableLink() {
    return state;
}

void ApplyLinkSettings(const LinkSettings &settings) {
    // Only the settings part is assigned; exchange and scan fields stay as they are.
    static_cast<LinkSettings &>(state) = settings;
}

void SetCurrentAxis(int axis) {
    state.CurrentAxis = axis;
}

void ResetLinkState() {
    state = TLinkState{};
}
