// The pinch-zoom item's wheel: each notch (120) zooms by 0.125 about the pointer.
#include "QtGUIComponents/qml/QuickPinchZoom.h"

#include <QWheelEvent>
#include <QtMath>

namespace
{
constexpr double kDeltaPerZoom = 960.0;
} // namespace

void cQuickPinchZoom::wheelEvent(QWheelEvent* event)
{
    // Wheel events made from other input (a touch pad's scrolling) reach the item as touches.
    if (event->source() != Qt::MouseEventNotSynthesized || !mNavigationEnabled || !HasContentObject())
    {
        return;
    }
    const QPoint angle = event->angleDelta();
    const int delta = qAbs(angle.x()) > qAbs(angle.y()) ? angle.x() : angle.y();
    zoomToAt(mZoom + delta / kDeltaPerZoom, event->position(), QEasingCurve::Linear);
}
