#pragma once

class QMenu;

// Keeps `menu` in one window of its own for as long as it lives. Qt closes a menu once an item
// is chosen, or the player clicks beside it or presses Escape, and closing a menu destroys its
// window: the next opening makes a new one, and every window made leaves some of itself in
// Qt behind (a focus connection on the menu, its place in the game window's list of transient
// windows, X's bookkeeping), 130 bytes a choice on Qt 6.4 and 190 on Qt 6.8, for ever. Such a
// menu is hidden instead of closed, which is all that closing a menu does besides. Needed on Qt
// 6.4, 6.8 and 6.11; `scripts/qt-check menu-window` tells whether it still is
// (docs/workarounds.md#menu-window).
void keepMenuWindow(QMenu* menu);
