#pragma once
// How the window's controls answer the keyboard, where Qt's own answers differ from the
// desktop the window comes from.

class QComboBox;
class QPushButton;

/// Enter and Return press the button while it has the focus, as Space does.
void PressOnEnter(QPushButton& button);

/// Typing into the combo box completes from its list: the typed character, appended to the
/// text in front of the selection (or to the whole text when nothing is selected, wherever the
/// caret stands), that starts a list item (the first in list order, letter case ignored) makes
/// the text that item with the completed tail selected; any other character is typed as usual.
/// Replaces the box's own completer.
void CompleteFromList(QComboBox& box);
