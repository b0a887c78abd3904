/*
 * Both functions look up the primary screen afresh on each call and fall back to 1.0, so callers
 * can scale by the result without checking for a screen.
 */
#include "QtGUIComponents/HighDpiFactor.h"

#include <QGuiApplication>
#include <QScreen>
#include <QtGui/private/qhighdpiscaling_p.h>

double PrimaryScreenHighDpiFactor()
{
    QScreen* const screen = QGuiApplication::primaryScreen();
    if (screen == nullptr)
    {
        return 1.0;
    }
    return QHighDpiScaling::scaleAndOrigin(screen).factor;
}

double PrimaryScreenDevicePixelRatio()
{
    QScreen* const screen = QGuiApplication::primaryScreen();
    return screen == nullptr ? 1.0 : screen->devicePixelRatio();
}
