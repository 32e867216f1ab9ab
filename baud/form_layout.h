#pragma once
// What the form description cannot say by itself: fonts that exist on this machine, font heights
// in pixels, and controls scaled to the running font.

class QWidget;

/// The text height of the window font the form was designed with.
inline constexpr int kDesignTextHeight = 13;

/// Maps the designer's Windows font names to installed faces of the same kind, once per process:
/// "MS Sans Serif" to a sans face, "黑体" to a Hei face, "宋体" to a Song/Ming face where one is
/// installed, each followed by a CJK face so that no Chinese text shows as boxes.
void InstallFontSubstitutes();

/// Makes the window font ("MS Sans Serif", 11 pixels) the application's default font, so that
/// controls are laid out once, in the font they keep.
void UseWindowFontAsDefault();

/// Gives `form` and every control with the dynamic property fontPixelSize that font height.
void ApplyFontPixelSizes(QWidget& form);

/// Scales the position and size of every control of `form` by textHeight / kDesignTextHeight,
/// rounding half away from zero; the form keeps its own size.
void ScaleControls(QWidget& form, int textHeight);
