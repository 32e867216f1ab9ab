#include "label_fit.h"

#include <QFont>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QStyle>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

/// RenderedInk, for text whose line box drawText puts at `line`.
QRect RenderedInkAround(const QFont& font, const QString& text, const QRect& box, int flags,
                        const QRect& line)
{
    // The canvas covers the line box, with room around it for ink that leaves the box (accents,
    // synthetic bold, tall faces). Its format is the window's, as anti-aliasing differs between
    // formats.
    const int room = QFontMetrics(font).height();
    const QRect area = line.adjusted(-room, -room, room, room);
    QImage canvas(area.size(), QImage::Format_ARGB32_Premultiplied);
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
    return QRect(QPoint(left, top), QPoint(right, bottom)).translated(area.topLeft());
}

}  // namespace

QRect RenderedInk(const QFont& font, const QString& text, const QRect& box, int flags)
{
    return RenderedInkAround(font, text, box, flags,
                             QFontMetrics(font).boundingRect(box, flags, text));
}

namespace {

int DrawFlags(const QLabel& label, Qt::Alignment alignment)
{
    return static_cast<int>(QStyle::visualAlignment(label.layoutDirection(), alignment));
}

/// One way to put a label's text along one axis: an alignment and the contents margins before
/// and after the text (left and right, or top and bottom).
struct Placement {
    Qt::Alignment alignment;
    int before = 0;
    int after = 0;
};

/// The label's ink drawn with `font` as `placement` puts it along `axis`, the other axis as
/// the label has it now.
QRect InkPlaced(const QLabel& label, const QFont& font, Qt::Orientation axis,
                const Placement& placement)
{
    const QMargins m = label.contentsMargins();
    const QRect box =
        axis == Qt::Vertical
            ? QRect(m.left(), placement.before, label.width() - m.left() - m.right(),
                    label.height() - placement.before - placement.after)
            : QRect(placement.before, m.top(), label.width() - placement.before - placement.after,
                    label.height() - m.top() - m.bottom());
    const Qt::Alignment kept = label.alignment() & (axis == Qt::Vertical ? Qt::AlignHorizontal_Mask
                                                                         : Qt::AlignVertical_Mask);
    return RenderedInk(font, label.text(), box, DrawFlags(label, kept | placement.alignment));
}

/// The label's ink drawn with `font` where the label draws its text now.
QRect Ink(const QLabel& label, const QFont& font)
{
    return RenderedInk(font, label.text(), label.contentsRect(),
                       DrawFlags(label, label.alignment()));
}

/// The ink's start and length along `axis`.
int Start(const QRect& ink, Qt::Orientation axis)
{
    return axis == Qt::Vertical ? ink.top() : ink.left();
}
int Length(const QRect& ink, Qt::Orientation axis)
{
    return axis == Qt::Vertical ? ink.height() : ink.width();
}

/// Lines of pixels of ink outside the label along `axis`.
int Cut(const QRect& ink, Qt::Orientation axis, int length)
{
    const int start = Start(ink, axis);
    return std::max(0, -start) + std::max(0, start + Length(ink, axis) - length);
}

/// Condenses `font` until the label's text's `ink` is no wider than the label, down to half
/// the width. Advances do not shrink quite in proportion (glyphs snap to whole pixels): found by
/// trial.
void Condense(const QLabel& label, QFont& font, QRect& ink)
{
    const int width = label.width();
    int stretch = std::clamp(100 * width / std::max(1, ink.width()), 50, 99);
    for (;;) {
        font.setStretch(stretch);
        ink = Ink(label, font);
        if (ink.width() <= width || stretch == 50)
            return;
        --stretch;
    }
}

/// Places the label's text along `axis` so that as little of its ink is cut as can be, and
/// centred as near as can be: by alignment to the start, middle or end, and a contents margin
/// before or after (margins cannot be negative). Every placement is judged by its rendered ink:
/// text at a fractional position does not move in whole pixels.
void PlaceByInk(QLabel& label, const QFont& font, Qt::Orientation axis)
{
    const bool vertical = axis == Qt::Vertical;
    const Qt::Alignment start = vertical ? Qt::AlignTop : Qt::AlignLeft;
    const Qt::Alignment middle = vertical ? Qt::AlignVCenter : Qt::AlignHCenter;
    const Qt::Alignment end = vertical ? Qt::AlignBottom : Qt::AlignRight;
    const int length = vertical ? label.height() : label.width();

    Placement best{middle};
    int bestCut = length + 1, bestOffCentre = length + 1;
    const auto consider = [&](const Placement& candidate, const QRect& ink) {
        const int cut = Cut(ink, axis, length);
        const int offCentre = std::abs(Start(ink, axis) - (length - Length(ink, axis)) / 2);
        if (cut < bestCut || (cut == bestCut && offCentre < bestOffCentre)) {
            best = candidate;
            bestCut = cut;
            bestOffCentre = offCentre;
        }
    };
    const QRect startInk = InkPlaced(label, font, axis, {start});
    const QRect middleInk = InkPlaced(label, font, axis, {middle});
    const QRect endInk = InkPlaced(label, font, axis, {end});
    consider({middle}, middleInk);
    consider({start}, startInk);
    consider({end}, endInk);

    // How far each plain alignment is from centring the ink, and the margins that would close
    // the gap: a margin before moves start-aligned text on, a margin after moves end-aligned
    // text back, and either moves centred text by half its size. Each estimate is tried with
    // its neighbours, as the text need not move in whole pixels.
    const int centred = (length - Length(middleInk, axis)) / 2;
    const int toCentre = centred - Start(middleInk, axis);
    const int on = centred - Start(startInk, axis);
    const int back = Start(endInk, axis) - centred;
    std::vector<Placement> candidates;
    for (const int nudge : {0, -1, 1}) {
        const int margin = 2 * std::abs(toCentre) + nudge;
        if (margin > 0 && toCentre > 0)
            candidates.push_back({middle, margin, 0});
        if (margin > 0 && toCentre < 0)
            candidates.push_back({middle, 0, margin});
        if (on + nudge > 0)
            candidates.push_back({start, on + nudge, 0});
        if (back + nudge > 0)
            candidates.push_back({end, 0, back + nudge});
    }
    for (const Placement& candidate : candidates) {
        if (bestCut == 0 && bestOffCentre == 0)
            break;
        consider(candidate, InkPlaced(label, font, axis, candidate));
    }

    const Qt::Alignment kept =
        label.alignment() & (vertical ? Qt::AlignHorizontal_Mask : Qt::AlignVertical_Mask);
    label.setAlignment(kept | best.alignment);
    const QMargins m = label.contentsMargins();
    if (vertical)
        label.setContentsMargins(m.left(), best.before, m.right(), best.after);
    else
        label.setContentsMargins(best.before, m.top(), best.after, m.bottom());
}

}  // namespace

void FitTextIntoLabels(QWidget& form)
{
    for (QLabel* label : form.findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
        if (label->text().isEmpty() || label->wordWrap())
            continue;
        QFont font = label->font();
        // A line box inside the label keeps its ink inside: only the other labels are drawn to
        // see where their ink falls, around the line box already measured.
        const QRect box = label->contentsRect();
        const int flags = DrawFlags(*label, label->alignment());
        const QRect line = QFontMetrics(font).boundingRect(box, flags, label->text());
        if (label->rect().contains(line))
            continue;
        QRect ink = RenderedInkAround(font, label->text(), box, flags, line);
        if (ink.isEmpty())
            continue;
        // Wider than the label: condensed. Taller: smaller, by at most a quarter.
        if (ink.width() > label->width())
            Condense(*label, font, ink);
        if (ink.height() > label->height()) {
            if (font.pixelSize() <= 0)  // sized in points: made smaller pixel by pixel all the same
                font.setPixelSize(QFontInfo(font).pixelSize());
            const int smallest = font.pixelSize() * 3 / 4;
            while (ink.height() > label->height() && font.pixelSize() > smallest) {
                font.setPixelSize(font.pixelSize() - 1);
                ink = Ink(*label, font);
            }
        }
        if (font != label->font())
            label->setFont(font);
        // Still cut at a side: moved. Moving along one axis leaves the extent along the other.
        if (Cut(ink, Qt::Horizontal, label->width()) > 0)
            PlaceByInk(*label, font, Qt::Horizontal);
        if (Cut(ink, Qt::Vertical, label->height()) > 0)
            PlaceByInk(*label, font, Qt::Vertical);
    }
}
