#include "message_box.h"

#include <QMessageBox>

QString DefaultMessageBoxTitle()
{
    return QStringLiteral("错误");
}

void ShowMessageBox(QWidget* owner, const QString& text)
{
    QMessageBox box(QMessageBox::NoIcon, DefaultMessageBoxTitle(), text, QMessageBox::Ok, owner);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

QString ErrorDisplayText(QString message)
{
    if (!message.isEmpty() && message.back() > QLatin1Char('.'))
        message += QLatin1Char('.');
    return message;
}

void ShowErrorMessage(const QString& title, QString message)
{
    QMessageBox box(QMessageBox::Critical, title, ErrorDisplayText(std::move(message)),
                    QMessageBox::Ok);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}
