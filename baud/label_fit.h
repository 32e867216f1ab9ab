#pragma once
// Labels whose text fits their rectangles, whatever face the system draws them in.

#include <QRect>
#include <QtGlobal>

class QFont;
class QString;
class QWidget;

/// The firmly inked pixels (at least half covered) of `text` drawn in `font` into `box` by the
/// QPainter::drawText `flags`, unclipped, at `ratio` device pixels per pixel: in device pixels,
/// in the box's coordinates times `ratio`; an empty rectangle when nothing is inked. Rendered,
/// not computed from metrics: hinting, synthetic bold, a face's own line metrics and the scale
/// of the screen all move the ink.
QRect RenderedInk(const QFont& font, const QString& text, const QRect& box, int flags,
                  qreal ratio = 1);

/// Makes every label's text fit where the label paints it, its contents rectangle (a label clips
/// its text there), without changing the rectangle or its margins. A line whose ink is wider is
/// condensed (to half its width at most), one whose ink is taller made smaller (by a quarter at
/// most); ink that is still cut at a side is aligned to the start, middle or end, whichever cuts
/// least, and condensed or made smaller further while that is not enough.
void FitTextIntoLabels(QWidget& form);
