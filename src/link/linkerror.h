#pragma once

// Error codes of the link. 0 is success; 9 is the code the connect flow reports as
// "Port owned by other process!"; the others follow the Linux errno numbers of the
// nearest meaning so that a code shown to the operator can be looked up.
namespace LinkError {
constexpr int Ok = 0;
constexpr int NoSuchDevice = 2; // device node or host port does not exist
constexpr int IoError = 5;      // any other failure of the device or socket
constexpr int HostNotFound = 6; // the TCP address could not be resolved
constexpr int DeviceBusy = 9;   // the serial device is held by another process
constexpr int PermissionDenied = 13;
constexpr int InvalidSetting = 22; // baud rate, port number or address unusable
constexpr int PeerClosed = 32;     // the other end went away
constexpr int NotOpen = 107;       // no transport is open
constexpr int TimedOut = 110;      // no complete line within the timeout
constexpr int ConnectionRefused = 111;
constexpr int HostUnreachable = 113;
} // namespace LinkError
