#include "font_choice.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QWidget>

namespace {

/// Whether the system has `family` among `installed`. Qt lists a family by its name in the
/// user's language where the face has one ("文泉驿正黑" under zh_CN), and knows the English name
/// as another name of the same face.
bool Has(const QStringList& installed, const QString& family)
{
    return installed.contains(family) ||
           (!installed.isEmpty() && QFontDatabase::hasFamily(family) &&
            installed.contains(QFontInfo(QFont(family)).family()));
}

/// The first of `preferred` that the system has among `installed`, else the first installed.
QString Pick(const QStringList& installed, const QStringList& preferred)
{
    for (const QString& family : preferred)
        if (Has(installed, family))
            return family;
    return installed.isEmpty() ? QString() : installed.first();
}

}  // namespace

ChineseFaces FindChineseFaces()
{
    // Fontconfig knows which installed families write Simplified Chinese: one question, where
    // asking for each Windows name in turn would search for fallbacks six times.
    const QStringList installed = QFontDatabase::families(QFontDatabase::SimplifiedChinese);
    ChineseFaces faces;
    faces.hei =
        Pick(installed, {QStringLiteral("WenQuanYi Zen Hei"), QStringLiteral("WenQuanYi Micro Hei"),
                         QStringLiteral("Noto Sans CJK SC"), QStringLiteral("Source Han Sans SC"),
                         QStringLiteral("Droid Sans Fallback")});
    // A Song face where a known one is installed; otherwise the Hei face serves for both.
    // Only Song faces whose Latin letters are half-width, as in the designer's 宋体: wider ones
    // would not fit the support address into its label.
    const QStringList songFaces{QStringLiteral("AR PL UMing CN"),
                                QStringLiteral("AR PL SungtiL GB")};
    faces.song = faces.hei;
    for (const QString& family : songFaces)
        if (Has(installed, family)) {
            faces.song = family;
            break;
        }
    if (faces.hei.isEmpty()) {
        // No Chinese font at all: the glyphs of the window's own texts are built in.
        const int id = QFontDatabase::addApplicationFont(QStringLiteral(":/cjk_subset.otf"));
        const QStringList embedded = QFontDatabase::applicationFontFamilies(id);
        faces.hei = faces.song = embedded.isEmpty() ? QString() : embedded.first();
        faces.embedded = true;
    }
    return faces;
}

const ChineseFaces& ChineseFacesInUse()
{
    static const ChineseFaces faces = FindChineseFaces();
    return faces;
}

QString InstalledFamilyFor(const QString& designed)
{
    const ChineseFaces& faces = ChineseFacesInUse();
    if (designed == QLatin1String("黑体"))
        return faces.hei;
    if (designed == QLatin1String("宋体"))
        return faces.song;
    for (const QString& family : QFont::substitutes(designed))
        if (QFontDatabase::hasFamily(family))
            return family;
    return designed;
}

void InstallFontSubstitutes()
{
    static const bool installed = [] {
        const ChineseFaces& faces = ChineseFacesInUse();
        QFont::insertSubstitutions(
            QStringLiteral("MS Sans Serif"),
            {QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans"), faces.hei});
        QFont::insertSubstitution(QStringLiteral("黑体"), faces.hei);
        QFont::insertSubstitution(QStringLiteral("宋体"), faces.song);
        return true;
    }();
    (void)installed;
}

void UseWindowFontAsDefault()
{
    // Installed family names, not the designer's: Qt would search fontconfig's fallbacks for a
    // name it does not have, the slowest part of the first paint. The Chinese face follows as
    // the font's own second family, so that no fallback search is needed for Chinese either.
    QFont font;
    font.setFamilies(
        {InstalledFamilyFor(QStringLiteral("MS Sans Serif")), ChineseFacesInUse().hei});
    font.setPixelSize(11);
    QApplication::setFont(font);
}

namespace {

QString ControlText(const QWidget& widget)
{
    if (const auto* label = qobject_cast<const QLabel*>(&widget))
        return label->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(&widget))
        return button->text();
    return widget.windowTitle();
}

void ApplyFontPixelSize(QWidget& widget)
{
    const QVariant size = widget.property("fontPixelSize");
    if (!size.isValid())
        return;
    QFont font = widget.font();
    font.setPixelSize(size.toInt());
    const QString designed = font.family();
    font.setFamilies({InstalledFamilyFor(designed), ChineseFacesInUse().hei});
    // Where the control's own face has every character of its text, no fallback faces are
    // needed, and asking fontconfig for them is the slowest part of the first paint. The face
    // is asked without merging, so that the question itself searches no fallbacks.
    font.setStyleStrategy(QFont::NoFontMerging);
    if (!CoversText(font, ControlText(widget)))
        font.setStyleStrategy(QFont::PreferDefault);
    widget.setFont(font);
}

}  // namespace

void ApplyFontPixelSizes(QWidget& form)
{
    ApplyFontPixelSize(form);
    for (QWidget* control : form.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        ApplyFontPixelSize(*control);
}

bool CoversText(const QFont& font, const QString& text)
{
    const QFontMetrics metrics(font);
    for (const char32_t c : text.toUcs4())
        if (c > U' ' && !metrics.inFontUcs4(c))
            return false;
    return true;
}
