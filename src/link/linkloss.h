#pragma once

// True when no controller can be reached any more: the link was closed or never
// connected, or the last exchange that awaited a reply found the transport gone
// or the other end hung up. A silent controller on a live link is not a loss.
bool LinkLost();
