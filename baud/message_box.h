#pragma once
// The message boxes of the program: the Calculate command's messages and the error display.

#include <QString>

class QWidget;

/// The title a message box has when its caller gives none ("错误", "error").
QString DefaultMessageBoxTitle();

/// A modal box owned by `owner` (disabled while the box is up) with `text`, one OK button, no
/// icon and the default title. Returns once it is closed.
void ShowMessageBox(QWidget* owner, const QString& text);

/// The standard error display: a modal box with `title` as caption, a stop icon and an OK
/// button, showing `message` with a "." appended when its last character sorts after ".".
void ShowErrorMessage(const QString& title, QString message);

/// `message` as the error display shows it.
QString ErrorDisplayText(QString message);
