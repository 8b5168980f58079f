#pragma once

#include <QString>

// How a long transfer (a download or a read-out) ended.
enum class TransferEnd { Completed, Stopped, LinkLost };

// "12 lines sent, 1 not confirmed": how a download ended, in the windows and in
// tarvexctl alike.
QString DownloadResultText(int sent, int unconfirmed);
