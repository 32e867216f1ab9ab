#include "label_fit.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QStyle>

#include <algorithm>
#include <cstdlib>
#include <vector>

QRect RenderedInk(const QFont& font, const QString& text, const QRect& box, int flags)
{
    // The canvas covers the line box where drawText puts it, with room around it for ink that
    // leaves the box (accents, synthetic bold, tall faces). Its format is the window's, as
    // anti-aliasing differs between formats.
    const QFontMetrics metrics(font);
    const QRect line = metrics.boundingRect(box, flags, text);
    const int room = metrics.height();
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

namespace {

int DrawFlags(const QLabel& label, Qt::Alignment alignment)
{
    return static_cast<int>(QStyle::visualAlignment(label.layoutDirection(), alignment));
}

bool InsideHorizontally(const QRect& ink, int width)
{
    return ink.left() >= 0 && ink.right() < width;
}

/// Condenses `font` until the ink of the label's text fits its width, down to half the width.
/// Advances do not shrink quite in proportion (glyphs snap to whole pixels): found by trial.
void Condense(const QLabel& label, QFont& font, QRect& ink)
{
    const int width = label.width();
    const int flags = DrawFlags(label, label.alignment());
    int stretch = std::clamp(100 * width / std::max(1, ink.width()), 50, 99);
    for (;;) {
        font.setStretch(stretch);
        ink = RenderedInk(font, label.text(), label.rect(), flags);
        if (InsideHorizontally(ink, width) || stretch == 50)
            return;
        --stretch;
    }
}

/// Rows of ink below the label's bottom or above its top.
int RowsCut(const QRect& ink, int height)
{
    return std::max(0, -ink.top()) + std::max(0, ink.bottom() - (height - 1));
}

/// Places the label's text so that as little of its ink is cut as can be, and centred as near
/// as can be: by top, middle or bottom alignment and a top or bottom contents margin (margins
/// cannot be negative). Where the face's ink is taller than the
/// label, the font is made smaller first, down to three quarters of its size. Every placement
/// is judged by its rendered ink: text at a fractional baseline does not move in whole pixels.
void PlaceByInk(QLabel& label, QFont& font)
{
    struct Placement {
        Qt::Alignment vertical;
        int top = 0;
        int bottom = 0;
    };
    const Qt::Alignment horizontal = label.alignment() & Qt::AlignHorizontal_Mask;
    const int width = label.width();
    const int height = label.height();
    const auto inkOf = [&](const Placement& p) {
        return RenderedInk(font, label.text(), QRect(0, p.top, width, height - p.top - p.bottom),
                           DrawFlags(label, horizontal | p.vertical));
    };
    const int smallest = font.pixelSize() * 3 / 4;
    QRect topInk = inkOf({Qt::AlignTop});
    while (topInk.height() > height && font.pixelSize() > smallest) {
        font.setPixelSize(font.pixelSize() - 1);
        topInk = inkOf({Qt::AlignTop});
    }

    Placement best{Qt::AlignVCenter};
    int bestCut = height + 1, bestOffCentre = height + 1;
    const auto consider = [&](const Placement& candidate, const QRect& ink) {
        const int cut = RowsCut(ink, height);
        const int offCentre = std::abs(ink.top() - (height - ink.height()) / 2);
        if (cut < bestCut || (cut == bestCut && offCentre < bestOffCentre)) {
            best = candidate;
            bestCut = cut;
            bestOffCentre = offCentre;
        }
    };
    const QRect middleInk = inkOf({Qt::AlignVCenter});
    const QRect bottomInk = inkOf({Qt::AlignBottom});
    consider({Qt::AlignVCenter}, middleInk);
    consider({Qt::AlignTop}, topInk);
    consider({Qt::AlignBottom}, bottomInk);

    // How far each plain alignment is from centring the ink, and the margins that would close
    // the gap: a top margin moves top-aligned text down, a bottom margin moves bottom-aligned
    // text up, and either moves centred text by half its size. Each estimate is tried with its
    // neighbours, as the baseline need not move in whole pixels.
    const int centredTop = (height - middleInk.height()) / 2;
    const int toCentre = centredTop - middleInk.top();
    const int down = centredTop - topInk.top();
    const int up = bottomInk.top() - centredTop;
    std::vector<Placement> candidates;
    for (const int nudge : {0, -1, 1}) {
        const int margin = 2 * std::abs(toCentre) + nudge;
        if (margin > 0 && toCentre > 0)
            candidates.push_back({Qt::AlignVCenter, margin, 0});
        if (margin > 0 && toCentre < 0)
            candidates.push_back({Qt::AlignVCenter, 0, margin});
        if (down + nudge > 0)
            candidates.push_back({Qt::AlignTop, down + nudge, 0});
        if (up + nudge > 0)
            candidates.push_back({Qt::AlignBottom, 0, up + nudge});
    }
    for (const Placement& candidate : candidates) {
        if (bestCut == 0 && bestOffCentre == 0)
            break;
        consider(candidate, inkOf(candidate));
    }
    label.setFont(font);
    label.setAlignment(horizontal | best.vertical);
    const QMargins margins = label.contentsMargins();
    label.setContentsMargins(margins.left(), best.top, margins.right(), best.bottom);
}

}  // namespace

void FitTextIntoLabels(QWidget& form)
{
    for (QLabel* label : form.findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
        const QString text = label->text();
        if (text.isEmpty() || label->wordWrap())
            continue;
        QFont font = label->font();
        // A line box inside the label keeps its ink inside: only the others are drawn to see.
        const int flags = DrawFlags(*label, label->alignment());
        if (label->rect().contains(QFontMetrics(font).boundingRect(label->rect(), flags, text)))
            continue;
        QRect ink = RenderedInk(font, text, label->rect(), flags);
        if (ink.isEmpty())
            continue;
        if (!InsideHorizontally(ink, label->width())) {
            Condense(*label, font, ink);
            label->setFont(font);
        }
        if (ink.top() < 0 || ink.bottom() >= label->height())
            PlaceByInk(*label, font);
    }
}
