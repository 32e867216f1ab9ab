#pragma once
// The window's side of the Calculate command: its fields read and written, its message shown.

#include "calc/window_calculation/calculate_command.h"

class TForm1;
class QLineEdit;

class FormView final : public baud430::CalcView {
public:
    explicit FormView(TForm1& form) : form_(form) {}

    std::string readText(baud430::Field field) override;
    void writeText(baud430::Field field, const std::string& text) override;
    void showMessage(const baud430::Message& message) override;

private:
    QLineEdit& resultField(baud430::Field field);
    TForm1& form_;
};
