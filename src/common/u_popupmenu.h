#pragma once

class QMenu;
class QWidget;

// Makes the menu the owner's pop-up menu: a right click, the keyboard's menu key
// and Shift+F10 on the owner open it, and assistive tools find it as a child of
// the owner's window (a pop-up is a window of its own, which the accessibility
// tree would otherwise leave out). An owner that cannot take the focus learns to
// take it from the Tab key, so that the keys can reach it.
void AttachPopupMenu(QWidget *owner, QMenu *menu);
