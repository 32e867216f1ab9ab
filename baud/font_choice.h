#pragma once
// The fonts the form names, as this machine has them: installed faces for the designer's Windows
// families and the Chinese texts, and font heights in pixels.

#include <QString>

class QFont;
class QWidget;

/// The faces that draw the window's Chinese texts: the installed family fontconfig lists for
/// Simplified Chinese (a known Hei face first, and a known Song/Ming face for 宋体 where there is
/// one); with none installed, the subset of the window's own glyphs built into the program.
struct ChineseFaces {
    QString hei;
    QString song;
    bool embedded = false;
};
ChineseFaces FindChineseFaces();

/// FindChineseFaces, asked once per process.
const ChineseFaces& ChineseFacesInUse();

/// The installed family that draws the designer's `designed` family: the Chinese faces for 黑体
/// and 宋体, the first installed substitute otherwise.
QString InstalledFamilyFor(const QString& designed);

/// Maps the designer's Windows font names to installed faces of the same kind, once per process:
/// "MS Sans Serif" to a sans face followed by the Hei face, "黑体" and "宋体" to the Chinese faces.
void InstallFontSubstitutes();

/// True when `font` itself has a glyph for every visible character of `text`.
bool CoversText(const QFont& font, const QString& text);

/// Makes the window font ("MS Sans Serif", 11 pixels) the application's default font, so that
/// controls are laid out once, in the font they keep.
void UseWindowFontAsDefault();

/// Gives `form` and every control with the dynamic property fontPixelSize that font height.
void ApplyFontPixelSizes(QWidget& form);
