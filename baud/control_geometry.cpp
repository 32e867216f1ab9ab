#include "control_geometry.h"

#include <QWidget>

#include <cstdlib>

namespace {

int Scaled(int value, int textHeight)
{
    // The product over 13, rounded half away from zero (13 is odd: no exact half occurs).
    const int product = value * textHeight;
    const int rounded = (std::abs(product) + kDesignTextHeight / 2) / kDesignTextHeight;
    return product < 0 ? -rounded : rounded;
}

}  // namespace

void ScaleControls(QWidget& form, int textHeight)
{
    if (textHeight == kDesignTextHeight || textHeight <= 0)
        return;
    for (QWidget* control : form.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        const QRect g = control->geometry();
        control->setGeometry(Scaled(g.x(), textHeight), Scaled(g.y(), textHeight),
                             Scaled(g.width(), textHeight), Scaled(g.height(), textHeight));
    }
}
