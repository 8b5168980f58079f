/*
 * Keeps held Left and Right keys in a set, so only the first press and a real release of each key
 * change the jog.
 */
#include "diag/jogkeys.h"

#include <Qt>

bool JogKeys::isJogKey(int key) {
    return key == Qt::Key_Left || key == Qt::Key_Right;
}

bool JogKeys::press(int key) {
    if (!isJogKey(key) || held.contains(key))
        return false;
    held.insert(key);
    return true;
}

bool JogKeys::release(int key, bool markedAsRepeat) {
    if (markedAsRepeat)
        return false;
    // Releasing a key that is not held returns false.
    return held.remove(key);
}
