#pragma once

// A key held down repeats. On X11 the server sends each repeat as a release
// and a press, and Qt can mark them as repeats only when the press is already
// queued behind the release, which on a busy machine it often is not: a held
// key then looks like many short presses. Asks the X server to send repeats
// as presses alone, for this program's whole connection. True when the server
// does so; false on other platforms and servers without the XKB extension,
// where the program goes on as before.
bool AskDetectableAutoRepeat();
