#include "form_view.h"

#include <QComboBox>
#include <QLineEdit>
#include <stdexcept>

#include "baud.h"
#include "message_box.h"

using baud430::Field;

std::string FormView::readText(Field field)
{
    switch (field) {
    case Field::BRCLK: return form_.BRCLK->text().toStdString();
    case Field::Baud_Rate: return form_.Baud_Rate->currentText().toStdString();
    default: return resultField(field).text().toStdString();
    }
}

void FormView::writeText(Field field, const std::string& text)
{
    resultField(field).setText(QString::fromStdString(text));
}

void FormView::showMessage(const baud430::Message& message)
{
    ShowMessageBox(&form_, QString::fromUtf8(message.text.data(),
                                             static_cast<qsizetype>(message.text.size())));
}

QLineEdit& FormView::resultField(Field field)
{
    switch (field) {
    case Field::UBR1: return *form_.UBR1;
    case Field::UBR0: return *form_.UBR0;
    case Field::UMCTL: return *form_.UMCTL;
    case Field::P_Error: return *form_.P_Error;
    case Field::N_Error: return *form_.N_Error;
    default: throw std::invalid_argument("not a result field");
    }
}
