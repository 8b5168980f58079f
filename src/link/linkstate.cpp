#include "link/linkstate.h"

TLinkState Link;

void ResetLinkState() {
    Link = TLinkState{};
}
