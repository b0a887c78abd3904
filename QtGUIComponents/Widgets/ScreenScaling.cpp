#include "QtGUIComponents/Widgets/ScreenScaling.h"

#include <QGuiApplication>

double cScreenScaling::mScreenScalingFactor = 1.0;
double cScreenScaling::mQMLFontScalingFactor = 1.0;
double cScreenScaling::mPixelDensity = 1.0;

void cScreenScaling::SetScalingFactor(double factor)
{
    mScreenScalingFactor = factor;
    // Without a GUI application there is no ratio to read: the factor stands alone.
    const QGuiApplication* const application = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    const double ratio = application != nullptr ? double(application->devicePixelRatio()) : 1.0;
    mQMLFontScalingFactor = factor * ratio;
}
