#include "transfer/transferend.h"

#include "link/link.h"
#include "link/linkstate.h"

bool LinkUnusable() {
    return !Link.LinkOpen || !Link.Connected || LinkLost();
}

QString DownloadResultText(int sent, int unconfirmed) {
    return QString("%1 lines sent, %2 not confirmed").arg(sent).arg(unconfirmed);
}
