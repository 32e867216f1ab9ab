#pragma once
// Whether a label's text is cut: the label as it paints itself, against its text drawn where the
// label draws it but unclipped.

#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QStyle>

/// Firmly inked pixels (at least half covered) of `label`'s text drawn unclipped that the label's
/// own painting leaves out: ink outside the label, and ink the label clips away inside it (it
/// clips its text to the contents rectangle). Counted in device pixels, at the label's device
/// pixel ratio, as the screen shows them. The faint edge of anti-aliasing does not make a letter
/// unreadable, so it does not count.
inline int InkCut(const QLabel& label)
{
    constexpr int kMargin = 32;
    const qreal ratio = label.devicePixelRatioF();
    const QSize canvasSize = (label.size() + QSize(2 * kMargin, 2 * kMargin)) * ratio;
    const auto canvas = [&] {
        QImage image(canvasSize, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::transparent);
        return image;
    };
    QImage unclipped = canvas();
    {
        QPainter painter(&unclipped);
        painter.translate(kMargin, kMargin);
        painter.setFont(label.font());
        painter.setPen(Qt::black);
        const Qt::Alignment alignment =
            QStyle::visualAlignment(label.layoutDirection(), label.alignment());
        painter.drawText(label.contentsRect(), static_cast<int>(alignment) | Qt::TextDontClip,
                         label.text());
    }
    // The labels fill no background, so what the label paints here is its text alone.
    QImage painted = canvas();
    const_cast<QLabel&>(label).render(&painted, QPoint(kMargin, kMargin), QRegion(),
                                      QWidget::RenderFlags());
    int cut = 0;
    for (int y = 0; y < canvasSize.height(); ++y)
        for (int x = 0; x < canvasSize.width(); ++x)
            if (qAlpha(unclipped.pixel(x, y)) >= 128 && qAlpha(painted.pixel(x, y)) < 128)
                ++cut;
    return cut;
}
