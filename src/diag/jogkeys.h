#pragma once

#include <QSet>

// The jog keys (Left, Right) the operator holds down, as the speed-mode window
// has seen them. Auto-repeat turns a held key into more presses, and on some
// servers into releases as well that are marked as repeats only when the
// machine keeps up: so a press of a key already held is a repeat whatever it
// says, and only the release of a key held stops. The state is the program's
// own, so a missed repeat mark can neither stop the axis in the middle of a
// hold nor start it again.
class JogKeys {
public:
    static bool isJogKey(int key);

    // True when the press begins a hold of a jog key: the jog starts.
    bool press(int key);
    // True when the release ends a hold: the jog stops. A release marked as a
    // repeat ends nothing.
    bool release(int key, bool markedAsRepeat);
    // The window no longer has the keyboard, so the releases go elsewhere: a
    // key still down starts afresh when the window has the keyboard again.
    void forget() { held.clear(); }

private:
    QSet<int> held;
};
