#include "window_icon.h"

#include <QPixmap>

namespace {
#include "baud430.xpm"
}  // namespace

QIcon WindowIcon()
{
    static const QIcon icon{QPixmap(baud430)};
    return icon;
}
