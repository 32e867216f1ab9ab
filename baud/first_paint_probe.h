#pragma once
// For the start-up benchmark: tells on stdout when a window has first been painted.

class QWidget;

/// When the environment variable BAUD430_FIRST_PAINT is set, prints "first paint" on stdout
/// once `window` has been painted and flushed, and quits the application if the variable is
/// "quit". Does nothing otherwise.
void WatchFirstPaint(QWidget& window);
