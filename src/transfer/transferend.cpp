/*
 * Formats the shared download result sentence, without a final period.
 */
#include "transfer/transferend.h"

QString DownloadResultText(int sent, int unconfirmed) {
    return QString("%1 lines sent, %2 not confirmed").arg(sent).arg(unconfirmed);
}
