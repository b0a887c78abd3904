/*
 * Draws the slider from a style sheet and turns a press into a value by the pressed share of the
 * width. The value is set before the base class sees the press, so its own handling starts with
 * the handle already moved.
 */
#include "QtGUIComponents/QRMSlider.h"

#include <QMouseEvent>
#include <QtGlobal>

cQRMSlider::cQRMSlider(QWidget* parent) : QSlider(parent)
{
    setStyleSheet(QStringLiteral(
        "QSlider::groove:horizontal {background-color: rgb(110, 110, 110);height: 18px;border-radius: 9px; }"
        "QSlider::groove:horizontal:disabled {background-color: rgba(50, 50, 50, 150);height: 18px;border-radius: "
        "9px; }"
        "QSlider::handle:horizontal {background-color: rgb(236, 236, 236);width: 18px;border-width: "
        "5px;border-color: rgb(30, 30, 30);border-radius: 9px; }"
        "QSlider::handle:horizontal:disabled {background-color: rgba(236, 236, 236, 100);width: "
        "18px;border-radius: 9px; }"
        "QSlider::sub-page {background-color: rgb(57, 101, 150);border-radius: 9px; }"
        "QSlider::sub-page:disabled {background-color: rgba(0, 0, 0, 0);border-radius: 9px; }"));
}

void cQRMSlider::mousePressEvent(QMouseEvent* event)
{
    // A slider not laid out yet has no groove to press on.
    if (width() > 0)
    {
        // The division must be in float. With a width of 200 and a maximum of 100, a press at 50
        // gives 0.25 and the value 25; the conversion to int drops any fraction.
        const float fraction = float(qRound(event->localPos().x())) / float(width());
        setValue(int(fraction * float(maximum())));
    }
    event->accept();
    QSlider::mousePressEvent(event);
}
