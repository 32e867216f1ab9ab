#include "keyboard_rules.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace {

class EnterPresses : public QObject {
public:
    explicit EnterPresses(QPushButton& button) : QObject(&button), button_(button) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            const auto modifiers = key->modifiers() & ~Qt::KeypadModifier;
            if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
                modifiers == Qt::NoModifier) {
                button_.click();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QPushButton& button_;
};

class ListCompletion : public QObject {
public:
    explicit ListCompletion(QComboBox& box) : QObject(&box), box_(box) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress && complete(*static_cast<QKeyEvent*>(event)))
            return true;
        return QObject::eventFilter(watched, event);
    }

private:
    bool complete(const QKeyEvent& key)
    {
        QLineEdit* edit = box_.lineEdit();
        const QString typed = key.text();
        if (!edit || typed.size() != 1 || !typed[0].isPrint() ||
            (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
            return false;
        const QString front =
            edit->hasSelectedText() ? edit->text().left(edit->selectionStart()) : edit->text();
        const QString start = front + typed;
        for (int i = 0; i < box_.count(); ++i) {
            const QString item = box_.itemText(i);
            if (item.startsWith(start, Qt::CaseInsensitive)) {
                edit->setText(item);
                edit->setSelection(static_cast<int>(item.size()),
                                   -static_cast<int>(item.size() - start.size()));
                return true;
            }
        }
        return false;
    }

    QComboBox& box_;
};

}  // namespace

void PressOnEnter(QPushButton& button)
{
    button.installEventFilter(new EnterPresses(button));
}

void CompleteFromList(QComboBox& box)
{
    box.setCompleter(nullptr);
    if (QLineEdit* edit = box.lineEdit())
        edit->installEventFilter(new ListCompletion(box));
}
