#pragma once

class QCoreApplication;

// What the program settles with the desktop at start, before its first window.
namespace Desktop {

// The layout places windows at screen coordinates, which Wayland does not allow a client:
// run on X (XWayland under a Wayland session) unless the user chose a platform.
void preferX11();
// Qt's own texts (context menus of scroll bars and text boxes) in Persian. False if Qt's
// Persian translations are not installed; the program then runs with Qt's English.
bool installQtTranslations(QCoreApplication &app);
// Scales the layout to the primary screen's available area.
void chooseLayoutScale();

} // namespace Desktop
