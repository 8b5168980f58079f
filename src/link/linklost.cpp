/*
 * Judges the link lost from the link flags and the transport's latest error code, and tells the
 * operator in one message box.
 */
#include "link/linklost.h"

#include "common/messages.h"

#include "link/link.h"
#include "link/linkerror.h"
#include "link/linkstate.h"

bool LinkLost() {
    if (!Link.LinkOpen || !Link.Connected)
        return true;
    // IoError counts as loss like a closed peer, while a timeout does not.
    const int code = TransportError();
    return code == LinkError::PeerClosed || code == LinkError::NotOpen ||
           code == LinkError::IoError;
}

void ReportLinkLost() {
    ShowMessage(MessageKind::Error, "Error:", "The connection to the controller was lost!");
}
