#include "form_layout.h"

#include <QApplication>
#include <QFont>
#include <QWidget>

#include <cstdlib>

void InstallFontSubstitutes()
{
    static const bool installed = [] {
        const QStringList cjkSans{QStringLiteral("WenQuanYi Zen Hei"), QStringLiteral("Noto Sans CJK SC"),
                                  QStringLiteral("Droid Sans Fallback")};
        QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                                   QStringList{QStringLiteral("DejaVu Sans"),
                                               QStringLiteral("Liberation Sans")} + cjkSans);
        QFont::insertSubstitutions(QStringLiteral("黑体"), cjkSans);
        QFont::insertSubstitutions(QStringLiteral("宋体"),
                                   QStringList{QStringLiteral("AR PL UMing CN"),
                                               QStringLiteral("Noto Serif CJK SC")} + cjkSans);
        return true;
    }();
    (void)installed;
}

void UseWindowFontAsDefault()
{
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(11);
    QApplication::setFont(font);
}

namespace {

void ApplyFontPixelSize(QWidget& widget)
{
    const QVariant size = widget.property("fontPixelSize");
    if (!size.isValid())
        return;
    QFont font = widget.font();
    font.setPixelSize(size.toInt());
    // The Hei and Song faces cover every character of their controls: no fallback faces are
    // needed, and asking fontconfig for them is the slowest part of the first paint.
    if (font.family() != QLatin1String("MS Sans Serif"))
        font.setStyleStrategy(QFont::NoFontMerging);
    widget.setFont(font);
}

int Scaled(int value, int textHeight)
{
    // The product over 13, rounded half away from zero (13 is odd: no exact half occurs).
    const int product = value * textHeight;
    const int rounded = (std::abs(product) + kDesignTextHeight / 2) / kDesignTextHeight;
    return product < 0 ? -rounded : rounded;
}

}  // namespace

void ApplyFontPixelSizes(QWidget& form)
{
    ApplyFontPixelSize(form);
    for (QWidget* control : form.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        ApplyFontPixelSize(*control);
}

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
