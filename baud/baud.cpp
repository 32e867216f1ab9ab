#include "baud.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <QStyle>

#include "build_settings.h"
#include "calc/window_calculation/calculate_command.h"
#include "control_geometry.h"
#include "font_choice.h"
#include "form_view.h"
#include "jpeg_decoder.h"
#include "keyboard_rules.h"
#include "label_fit.h"
#include "logo.h"
#include "shell.h"
#include "ui_baud.h"
#include "window_icon.h"

TForm1* Form1 = nullptr;

TForm1::TForm1(QWidget* owner)
    : QWidget(owner), ui_(std::make_unique<Ui::TForm1>()), shell_(&DesktopShell())
{
    InstallFontSubstitutes();
    UseWindowFontAsDefault();
    // The form was made before the default changed; its controls inherit what it has.
    setFont(QApplication::font());
    ui_->setupUi(this);
    Label1 = ui_->Label1;
    Label3 = ui_->Label3;
    BRCLK = ui_->BRCLK;
    Label4 = ui_->Label4;
    Baud_Rate = ui_->Baud_Rate;
    Label5 = ui_->Label5;
    UBR0 = ui_->UBR0;
    Label6 = ui_->Label6;
    UBR1 = ui_->UBR1;
    Label7 = ui_->Label7;
    UMCTL = ui_->UMCTL;
    Label8 = ui_->Label8;
    P_Error = ui_->P_Error;
    N_Error = ui_->N_Error;
    Label9 = ui_->Label9;
    Label10 = ui_->Label10;
    Button1 = ui_->Button1;
    Label11 = ui_->Label11;
    Label12 = ui_->Label12;
    Label13 = ui_->Label13;
    Image1 = ui_->Image1;
    Label2 = ui_->Label2;

    ApplyFontPixelSizes(*this);
    ScaleControls(*this, QFontMetrics(font()).height());
    FitTextIntoLabels(*this);
    setWindowIcon(WindowIcon());
    Image1->setPixmap(QPixmap::fromImage(DecodeJpeg(LogoJpeg())));
    PressOnEnter(*Button1);
    CompleteFromList(*Baud_Rate);
    // The clock edit has the focus when the window opens: typing replaces its text, as after Tab.
    BRCLK->selectAll();

    // The system menu with its close button, and minimize: no maximize button.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size(),
                                        screen->availableVirtualGeometry()));
}

TForm1::~TForm1() = default;

void TForm1::Button1Click()
{
    FormView view(*this);
    baud430::CalculateCommand(view);
}

void TForm1::Label13Click()
{
    shell_->open(QStringLiteral("mailto:") + QStringLiteral(BAUD430_SUPPORT_EMAIL));
}

void TForm1::Image1Click()
{
    shell_->open(QStringLiteral(BAUD430_WEB_ADDRESS));
}
