#pragma once
// The 32x32, 16-colour icon of the application and its window.

#include <QIcon>

/// Built from the XPM compiled into the program: no image file to read, so Qt's image plugins
/// are not probed for it at start-up.
QIcon WindowIcon();
