#pragma once

class QWidget;

// Minimises the window and brings it back as an operator does, so that it gets
// the spontaneous show a restore brings. The table in tst_oneoperation is built
// twice: offscreen, where Qt itself minimises and restores, and on a real X
// server, where the window manager does (tests/realx).
void MinimiseAndRestore(QWidget *window);
// Called before the table: the real-X build skips it where there is no X
// server to minimise on.
void RequireMinimising();
