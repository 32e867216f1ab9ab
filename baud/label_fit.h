#pragma once
// Labels whose text fits their rectangles, whatever face the system draws them in.

#include <QRect>

class QFont;
class QString;
class QWidget;

/// The firmly inked pixels (at least half covered) of `text` drawn in `font` into `box` by the
/// QPainter::drawText `flags`, unclipped, in the box's coordinates; an empty rectangle when
/// nothing is inked. Rendered, not computed from metrics: hinting, synthetic bold and a face's
/// own line metrics all move the ink.
QRect RenderedInk(const QFont& font, const QString& text, const QRect& box, int flags);

/// Makes every label's text fit its rectangle without changing the rectangle. A line whose ink
/// is wider than the label is condensed, one whose ink is taller made smaller (by at most a
/// quarter); ink that is still cut at a side is moved, centred by alignment and margins.
void FitTextIntoLabels(QWidget& form);
