#pragma once

#include <QString>

// How a long transfer (a download or a read-out) ended.
enum class TransferEnd { Completed, Stopped, LinkLost };

// No more traffic can pass: the link was closed under the transfer, or its
// transport reports the other end gone. Transfers ask after their exchanges so
// that they end at once instead of running through their lists on a dead line.
bool LinkUnusable();

// "12 lines sent, 1 not confirmed": how a download ended, in the windows and in
// tarvexctl alike.
QString DownloadResultText(int sent, int unconfirmed);
