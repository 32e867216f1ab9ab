#pragma once
// Closes the next modal message box the program opens, and remembers what it showed.

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

struct ShownBox {
    bool shown = false;
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QList<QAbstractButton*>::size_type buttons = 0;
    Qt::WindowModality modality = Qt::NonModal;
    QWidget* owner = nullptr;
};

class ModalBoxCloser : public QObject {
public:
    /// Watches for a box until one is closed.
    ModalBoxCloser()
    {
        connect(&timer_, &QTimer::timeout, this, [this] { closeIfShown(); });
        timer_.start(5);
    }

    ShownBox box;

private:
    void closeIfShown()
    {
        auto* message = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!message)
            return;
        timer_.stop();
        box.shown = true;
        box.title = message->windowTitle();
        box.text = message->text();
        box.icon = message->icon();
        box.buttons = message->buttons().size();
        box.owner = message->parentWidget();
        box.modality = message->windowModality();
        message->button(QMessageBox::Ok)->click();
    }

    QTimer timer_;
};
