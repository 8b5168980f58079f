#pragma once

// How a long transfer (a download or a read-out) ended.
enum class TransferEnd { Completed, Stopped, LinkLost };
