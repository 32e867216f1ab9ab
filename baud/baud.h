#pragma once
// The unit baud: the main window of the calculator.

#include <QWidget>

#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class ClickableLabel;
class Shell;

namespace Ui {
class TForm1;
}

class TForm1 : public QWidget {
    Q_OBJECT

public:
    explicit TForm1(QWidget* owner = nullptr);
    ~TForm1() override;

    /// Where the support links are opened; the desktop unless a test puts another shell here.
    void setShell(Shell& shell) { shell_ = &shell; }

    // The controls, as the form description creates them.
    QLabel* Label1;
    QLabel* Label3;
    QLineEdit* BRCLK;
    QLabel* Label4;
    QComboBox* Baud_Rate;
    QLabel* Label5;
    QLineEdit* UBR0;
    QLabel* Label6;
    QLineEdit* UBR1;
    QLabel* Label7;
    QLineEdit* UMCTL;
    QLabel* Label8;
    QLineEdit* P_Error;
    QLineEdit* N_Error;
    QLabel* Label9;
    QLabel* Label10;
    QPushButton* Button1;
    QLabel* Label11;
    QLabel* Label12;
    ClickableLabel* Label13;
    ClickableLabel* Image1;
    QLabel* Label2;

public slots:
    /// Calculate: runs the Calculate command on this window's fields.
    void Button1Click();
    /// The support e-mail address: opens it in the mail program.
    void Label13Click();
    /// The logo: opens the maker's web address in the browser.
    void Image1Click();

private:
    std::unique_ptr<Ui::TForm1> ui_;
    Shell* shell_;
};

/// The one main window, while it exists.
extern TForm1* Form1;
