#pragma once
// A label that reports a click, for the support address and the logo.

#include <QLabel>

class ClickableLabel : public QLabel {
    Q_OBJECT

public:
    using QLabel::QLabel;

signals:
    /// A left-button press and release inside the label; a double click is one click too.
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    /// The release that ends a double click: its first click has been reported already.
    bool releaseEndsDoubleClick_ = false;
};
