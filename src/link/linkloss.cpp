/*
 * Judges the link lost from the link state's flags and last error code alone.
 */
#include "link/linkloss.h"

#include "link/linkerror.h"
#include "link/linkstate.h"

bool LinkLost() {
    return !Link.Connected || !Link.LinkOpen || Link.LastError == LinkError::PeerClosed ||
           Link.LastError == LinkError::NotOpen;
}
