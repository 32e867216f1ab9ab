#pragma once
// Whether a label's text is cut: its text drawn as the label draws it, but without the clipping.

#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QStyle>

/// The pixels of `label`'s text that fall outside the label, drawn where the label draws its plain
/// text but unclipped. Only firmly inked pixels count (at least half covered): the faint edge of
/// anti-aliasing does not make a letter unreadable.
inline int InkOutside(const QLabel& label)
{
    constexpr int kMargin = 32;
    QImage canvas(label.size() + QSize(2 * kMargin, 2 * kMargin),
                  QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    {
        QPainter painter(&canvas);
        painter.translate(kMargin, kMargin);
        painter.setFont(label.font());
        painter.setPen(Qt::black);
        const Qt::Alignment alignment =
            QStyle::visualAlignment(label.layoutDirection(), label.alignment());
        painter.drawText(label.contentsRect(), static_cast<int>(alignment) | Qt::TextDontClip,
                         label.text());
    }
    const QRect inside = label.rect().translated(kMargin, kMargin);
    int outside = 0;
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x)
            if (qAlpha(canvas.pixel(x, y)) >= 128 && !inside.contains(x, y))
                ++outside;
    return outside;
}
