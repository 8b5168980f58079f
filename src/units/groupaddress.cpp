/*
 * Builds a bit mask with one bit per axis (axes 1, 2 and 4 give 11), and negates it for the group
 * address.
 */
#include "units/groupaddress.h"

#include "link/linkstate.h"

int GroupMask(const QList<int> &axes) {
    int mask = 0;
    for (int axis : axes) {
        if (axis >= 1 && axis <= MaxAxis)
            mask |= 1 << (axis - 1);
    }
    return mask;
}

int GroupAddress(const QList<int> &axes) {
    return -GroupMask(axes);
}
