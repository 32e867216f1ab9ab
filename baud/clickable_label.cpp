#include "clickable_label.h"

#include <QMouseEvent>

void ClickableLabel::mousePressEvent(QMouseEvent* event)
{
    QLabel::mousePressEvent(event);
    releaseEndsDoubleClick_ = false;  // a new click, whatever came before
}

void ClickableLabel::mouseDoubleClickEvent(QMouseEvent* event)
{
    QLabel::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton)
        releaseEndsDoubleClick_ = true;
}

void ClickableLabel::mouseReleaseEvent(QMouseEvent* event)
{
    QLabel::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    const bool secondOfDouble = releaseEndsDoubleClick_;
    releaseEndsDoubleClick_ = false;
    if (!secondOfDouble && rect().contains(event->position().toPoint()))
        emit clicked();
}
