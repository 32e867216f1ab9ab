#pragma once
// The controls' positions and sizes, which the form gives for its design font, scaled to the
// font the window really has.

class QWidget;

/// The text height of the window font the form was designed with.
inline constexpr int kDesignTextHeight = 13;

/// Scales the position and size of every control of `form` by textHeight / kDesignTextHeight,
/// rounding half away from zero; the form keeps its own size.
void ScaleControls(QWidget& form, int textHeight);
