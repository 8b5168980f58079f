#include "transfer/transferend.h"

#include "link/link.h"
#include "link/linkstate.h"

bool LinkUnusable() {
    return !Link.LinkOpen || !Link.Connected || LinkLost();
}
