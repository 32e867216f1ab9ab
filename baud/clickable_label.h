#pragma once
// A label that reports a click, for the support address and the logo.

#include <QLabel>

class ClickableLabel : public QLabel {
    Q_OBJECT

public:
    using QLabel::QLabel;

signals:
    /// A left-button press and release inside the label.
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};
