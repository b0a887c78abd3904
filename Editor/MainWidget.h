#pragma once

// The main window: a QML view on the one shared engine, with no parent.
// Closing it does not close it: the close is turned into closeRequest(),
// which goes the way of "&Quit". GUI thread; owned by main.
#include <QColor>
#include <QQuickWidget>

class cMainWidget : public QQuickWidget
{
    Q_OBJECT
public:
    cMainWidget();
    // What shows where no page covers the window.
    static constexpr QRgb kBackground = 0xFF202428;

signals:
    void closeRequest();

protected:
    void closeEvent(QCloseEvent* event) override;
};
