#pragma once

#include <functional>

class QShowEvent;

// A window's opening sequence (its FormShow) runs when the program shows the
// window, never when the window system shows it again: a window restored from
// minimised, or brought back from another desktop, is only repainted. Opening
// anew there would reset or re-read the window in the middle of its work. Every
// window's showEvent passes its opening here.
void OpenOnProgramShow(const QShowEvent *event, const std::function<void()> &opening);
