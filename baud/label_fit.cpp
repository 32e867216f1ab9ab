#include "label_fit.h"

#include <QFont>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QStyle>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

/// RenderedInk, for text whose line box drawText puts at `line`.
QRect RenderedInkAround(const QFont& font, const QString& text, const QRect& box, int flags,
                        const QRect& line, qreal ratio)
{
    // The canvas covers the line box, with room around it for ink that leaves the box (accents,
    // synthetic bold, tall faces). Its format is the window's, as anti-aliasing differs between
    // formats; its device pixel ratio the screen's, as glyphs are hinted to device pixels.
    const int room = QFontMetrics(font).height();
    const QRect area = line.adjusted(-room, -room, room, room);
    QImage canvas(area.size() * ratio, QImage::Format_ARGB32_Premultiplied);
    canvas.setDevicePixelRatio(ratio);
    canvas.fill(Qt::transparent);
    {
        QPainter painter(&canvas);
        painter.translate(-area.topLeft());
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(box, flags | Qt::TextDontClip, text);
    }
    const int width = canvas.width();
    const int height = canvas.height();
    int left = width, right = -1, top = height, bottom = -1;
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(canvas.constScanLine(y));
        for (int x = 0; x < width; ++x)
            if (qAlpha(row[x]) >= 128) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    }
    if (right < 0)
        return {};
    const QPoint origin(qRound(area.left() * ratio), qRound(area.top() * ratio));
    return QRect(QPoint(left, top), QPoint(right, bottom)).translated(origin);
}

}  // namespace

QRect RenderedInk(const QFont& font, const QString& text, const QRect& box, int flags, qreal ratio)
{
    return RenderedInkAround(font, text, box, flags,
                             QFontMetrics(font).boundingRect(box, flags, text), ratio);
}

namespace {

int DrawFlags(const QLabel& label, Qt::Alignment alignment)
{
    return static_cast<int>(QStyle::visualAlignment(label.layoutDirection(), alignment));
}

/// The device pixels wholly inside the label's contents rectangle, where it paints its text.
QRect DevicePixelsInside(const QLabel& label)
{
    const qreal ratio = label.devicePixelRatioF();
    const QRect box = label.contentsRect();
    const QPoint topLeft(static_cast<int>(std::ceil(box.left() * ratio)),
                         static_cast<int>(std::ceil(box.top() * ratio)));
    const QPoint end(static_cast<int>(std::floor((box.right() + 1) * ratio)),
                     static_cast<int>(std::floor((box.bottom() + 1) * ratio)));
    return QRect(topLeft, end - QPoint(1, 1));
}

/// The label's ink, in device pixels, drawn with `font` and `alignment` where it paints its text.
QRect Ink(const QLabel& label, const QFont& font, Qt::Alignment alignment)
{
    return RenderedInk(font, label.text(), label.contentsRect(), DrawFlags(label, alignment),
                       label.devicePixelRatioF());
}

/// Device pixels of `ink` outside `inside` along `axis`, before and after.
int Cut(const QRect& ink, const QRect& inside, Qt::Orientation axis)
{
    if (ink.isEmpty())
        return 0;
    if (axis == Qt::Horizontal)
        return std::max(0, inside.left() - ink.left()) + std::max(0, ink.right() - inside.right());
    return std::max(0, inside.top() - ink.top()) + std::max(0, ink.bottom() - inside.bottom());
}

/// How far the ink's middle is from the middle of `inside` along `axis`, in half device pixels.
int OffCentre(const QRect& ink, const QRect& inside, Qt::Orientation axis)
{
    return axis == Qt::Horizontal
               ? std::abs((ink.left() + ink.right()) - (inside.left() + inside.right()))
               : std::abs((ink.top() + ink.bottom()) - (inside.top() + inside.bottom()));
}

/// Aligns the label's text along `axis` to the start, middle or end, whichever cuts the least of
/// its ink drawn with `font`, and of those the one that centres it best. Returns the ink there.
QRect AlignByInk(QLabel& label, const QFont& font, Qt::Orientation axis)
{
    const bool vertical = axis == Qt::Vertical;
    const Qt::Alignment kept =
        label.alignment() & (vertical ? Qt::AlignHorizontal_Mask : Qt::AlignVertical_Mask);
    const QRect inside = DevicePixelsInside(label);
    Qt::Alignment best = label.alignment();
    QRect bestInk;
    int bestCut = 0, bestOffCentre = 0;
    const Qt::Alignment across[] = {Qt::AlignHCenter, Qt::AlignLeft, Qt::AlignRight};
    const Qt::Alignment down[] = {Qt::AlignVCenter, Qt::AlignTop, Qt::AlignBottom};
    for (const Qt::Alignment along : vertical ? down : across) {
        const QRect ink = Ink(label, font, kept | along);
        const int cut = Cut(ink, inside, axis);
        const int offCentre = OffCentre(ink, inside, axis);
        if (bestInk.isNull() || cut < bestCut || (cut == bestCut && offCentre < bestOffCentre)) {
            best = kept | along;
            bestInk = ink;
            bestCut = cut;
            bestOffCentre = offCentre;
        }
    }
    label.setAlignment(best);
    return bestInk;
}

/// Condenses `font` until the label's text's `ink` is no wider than the label, down to half the
/// width. Advances do not shrink quite in proportion (glyphs snap to whole pixels): found by
/// trial.
void Condense(const QLabel& label, QFont& font, QRect& ink, int width)
{
    int stretch = std::clamp(100 * width / std::max(1, ink.width()), 50, 99);
    for (;;) {
        font.setStretch(stretch);
        ink = Ink(label, font, label.alignment());
        if (ink.width() <= width || stretch == 50)
            return;
        --stretch;
    }
}

}  // namespace

void FitTextIntoLabels(QWidget& form)
{
    for (QLabel* label : form.findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
        if (label->text().isEmpty() || label->wordWrap())
            continue;
        QFont font = label->font();
        // A line box inside the contents rectangle keeps its ink inside: only the other labels
        // are drawn to see where their ink falls, around the line box already measured.
        const QRect box = label->contentsRect();
        const int flags = DrawFlags(*label, label->alignment());
        const QRect line = QFontMetrics(font).boundingRect(box, flags, label->text());
        if (box.contains(line))
            continue;
        const qreal ratio = label->devicePixelRatioF();
        QRect ink = RenderedInkAround(font, label->text(), box, flags, line, ratio);
        if (ink.isEmpty())
            continue;
        const QRect inside = DevicePixelsInside(*label);
        // Wider than the label: condensed. Taller: smaller, by at most a quarter.
        if (ink.width() > inside.width())
            Condense(*label, font, ink, inside.width());
        if (font.pixelSize() <= 0)  // sized in points: made smaller pixel by pixel all the same
            font.setPixelSize(QFontInfo(font).pixelSize());
        const int smallest = font.pixelSize() * 3 / 4;
        while (ink.height() > inside.height() && font.pixelSize() > smallest) {
            font.setPixelSize(font.pixelSize() - 1);
            ink = Ink(*label, font, label->alignment());
        }
        // Still cut at a side: aligned where it is cut least; while that is not enough, narrower
        // or smaller again. Aligning along one axis leaves the extent along the other.
        for (;;) {
            if (Cut(ink, inside, Qt::Horizontal) > 0)
                ink = AlignByInk(*label, font, Qt::Horizontal);
            if (Cut(ink, inside, Qt::Vertical) > 0)
                ink = AlignByInk(*label, font, Qt::Vertical);
            const bool cutAcross = Cut(ink, inside, Qt::Horizontal) > 0;
            const bool cutDown = Cut(ink, inside, Qt::Vertical) > 0;
            if (cutAcross && font.stretch() != 50) {
                font.setStretch(font.stretch() == QFont::AnyStretch ? 99 : font.stretch() - 1);
            } else if (cutDown && font.pixelSize() > smallest) {
                font.setPixelSize(font.pixelSize() - 1);
            } else {
                break;
            }
            ink = Ink(*label, font, label->alignment());
        }
        if (font != label->font())
            label->setFont(font);
    }
}
