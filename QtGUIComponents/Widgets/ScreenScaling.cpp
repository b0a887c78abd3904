/*
 * Holds the scale factors in static members and applies the drawing scale to rectangles, widgets
 * and layouts built in native coordinates. ScaleWidgetUIChildren walks down a widget tree and runs
 * ScaleWidget on the widgets below the root; that takes the new rectangle from GetScaledGeometry
 * and hands the widget's layout to ScaleLayout, which passes spacers to ScaleSpacer. The scaling
 * multiplies the sizes found at the time of the call and leaves no mark on the widget, so a second
 * call scales it again. The factor has to be set before the first call.
 */
#include "QtGUIComponents/Widgets/ScreenScaling.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLayout>
#include <QRect>
#include <QScrollArea>
#include <QSpacerItem>
#include <QWidget>

#include <cmath>

double cScreenScaling::mScreenScalingFactor = 1.0;
double cScreenScaling::mQMLFontScalingFactor = 1.0;
double cScreenScaling::mPixelDensity = 1.0;

void cScreenScaling::SetScalingFactor(double factor)
{
    mScreenScalingFactor = factor;
    // Without a GUI application there is no ratio to read: the factor stands alone.
    const QGuiApplication* const application = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    const double ratio = application != nullptr ? double(application->devicePixelRatio()) : 1.0;
    // A factor of 1.5 on a device pixel ratio of 2 gives 3.0 for QML text, while the drawing scale
    // stays 1.5.
    mQMLFontScalingFactor = factor * ratio;
}

namespace
{
// The largest size Qt allows a widget.
constexpr int kMaximumWidgetSize = QWIDGETSIZE_MAX;

int Truncated(double value)
{
    return int(std::trunc(value));
}

// To the nearest whole number, halves upward.
int Rounded(double value)
{
    return int(std::floor(value + 0.5));
}

// An edge moved by its share of the scale, cut toward zero.
int ScaledEdge(int edge, double scale)
{
    // Only the added share is cut, not the product: 33 at 1.25 gains 8 (from 8.25) and becomes 41.
    // Below 1 the two differ: 10 at 0.75 loses 2 (from 2.5) and becomes 8, where cutting 7.5 would
    // give 7.
    return edge + Truncated((scale - 1.0) * edge);
}

int ScaledMaximum(int size, double scale)
{
    const double scaled = size * scale;
    // Compared as a double, before the conversion to int, so a widget without a maximum keeps Qt's
    // limit when the scale is above 1.
    return scaled > kMaximumWidgetSize ? kMaximumWidgetSize : Truncated(scaled);
}

// What sizes itself at the scale already. The strips and their grids are built with the
// touch-screen layer, above this library, so they are known by class name.
bool ScalesItself(const QWidget* widget)
{
    // inherits() compares class names at run time and also matches derived classes. Renaming
    // either class without changing its string here would end the exemption with no compile error.
    return widget->inherits("cChannelStripWidget") || widget->inherits("cStripDragSourcesFrame") ||
           qobject_cast<const QScrollArea*>(widget) != nullptr;
}

bool IsUnscaled(const QWidget* widget)
{
    // The null test comes first because ScalesItself dereferences the widget.
    return widget == nullptr || cScreenScaling::GetScalingFactor() == 1.0 || ScalesItself(widget);
}
} // namespace

QRect cQRMScreenScaling::GetScaledGeometry(int x, int y, int width, int height)
{
    const double scale = cScreenScaling::GetScalingFactor();
    // The far edges are scaled, not the width and height, so native neighbours still touch. At
    // 1.25, x 3 with width 10 becomes 3 to 15, and its neighbour at x 13 starts at 16. Equal
    // native widths can therefore differ by a pixel: here 13 and 12.
    return QRect(QPoint(ScaledEdge(x, scale), ScaledEdge(y, scale)),
                 QPoint(ScaledEdge(x + width, scale) - 1, ScaledEdge(y + height, scale) - 1));
}

QRect cQRMScreenScaling::GetScaledGeometry(const QRect& rect)
{
    const double scale = cScreenScaling::GetScalingFactor();
    // QRect's right() and bottom() lie one short of the edge, so the share is taken from the value
    // plus one. The result equals that of the overload above.
    return QRect(QPoint(ScaledEdge(rect.left(), scale), ScaledEdge(rect.top(), scale)),
                 QPoint(rect.right() + Truncated((scale - 1.0) * (rect.right() + 1)),
                        rect.bottom() + Truncated((scale - 1.0) * (rect.bottom() + 1))));
}

void cQRMScreenScaling::ScaleWidget(QWidget* widget)
{
    if (IsUnscaled(widget))
    {
        return;
    }
    const double scale = cScreenScaling::GetScalingFactor();
    // Taken before the size limits change, since setting a minimum or maximum can itself resize
    // the widget.
    const QRect scaled = GetScaledGeometry(widget->geometry());
    widget->move(scaled.left(), scaled.top());
    widget->setMinimumSize(Rounded(widget->minimumWidth() * scale), Rounded(widget->minimumHeight() * scale));
    widget->setMaximumSize(ScaledMaximum(widget->maximumWidth(), scale),
                           ScaledMaximum(widget->maximumHeight(), scale));
    widget->setBaseSize(Rounded(widget->baseSize().width() * scale), Rounded(widget->baseSize().height() * scale));
    // Qt bounds a resize by the minimum and maximum, so the scaled limits must be in place first;
    // a fixed-size widget could not grow otherwise.
    widget->resize(scaled.width(), scaled.height());
    if (widget->layout() != nullptr)
    {
        ScaleLayout(widget->layout());
    }
}

void cQRMScreenScaling::ScaleLayout(QLayout* layout)
{
    const double scale = cScreenScaling::GetScalingFactor();
    if (layout == nullptr || scale == 1.0)
    {
        return;
    }
    const QMargins margins = layout->contentsMargins();
    layout->setContentsMargins(Truncated(margins.left() * scale), Truncated(margins.top() * scale),
                               Truncated(margins.right() * scale), Truncated(margins.bottom() * scale));
    if (QGridLayout* const grid = qobject_cast<QGridLayout*>(layout))
    {
        // Grid and form layouts keep two spacings that may differ, which the single spacing() of
        // QLayout cannot carry.
        grid->setHorizontalSpacing(Truncated(grid->horizontalSpacing() * scale));
        grid->setVerticalSpacing(Truncated(grid->verticalSpacing() * scale));
    }
    else if (QFormLayout* const form = qobject_cast<QFormLayout*>(layout))
    {
        form->setHorizontalSpacing(Truncated(form->horizontalSpacing() * scale));
        form->setVerticalSpacing(Truncated(form->verticalSpacing() * scale));
    }
    else
    {
        layout->setSpacing(Truncated(layout->spacing() * scale));
    }
    for (int index = 0; index < layout->count(); ++index)
    {
        // An item holding a widget answers null to both questions below and is passed over; such
        // widgets are scaled by ScaleWidgetUIChildren.
        QLayoutItem* const item = layout->itemAt(index);
        if (QSpacerItem* const spacer = item->spacerItem())
        {
            ScaleSpacer(spacer);
        }
        else if (QLayout* const nested = item->layout())
        {
            ScaleLayout(nested);
        }
    }
    // A spacer's new size is not seen by its layout until the layout is worked out again.
    layout->invalidate();
}

void cQRMScreenScaling::ScaleSpacer(QSpacerItem* spacer)
{
    if (spacer == nullptr)
    {
        return;
    }
    const double scale = cScreenScaling::GetScalingFactor();
    const QSize hint = spacer->sizeHint();
    const QSizePolicy policy = spacer->sizePolicy();
    // changeSize resets both policies to Minimum when they are left out, and an expanding spacer
    // would then stop stretching.
    spacer->changeSize(Truncated(hint.width() * scale), Truncated(hint.height() * scale), policy.horizontalPolicy(),
                       policy.verticalPolicy());
}

void cQRMScreenScaling::ScaleWidgetUIChildren(QWidget* widget)
{
    // The recursion meets this test too, so nothing below a scroll area or another self-scaling
    // widget is touched.
    if (IsUnscaled(widget))
    {
        return;
    }
    const QObjectList children = widget->children();
    for (QObject* const child : children)
    {
        if (child->isWidgetType())
        {
            QWidget* const childWidget = static_cast<QWidget*>(child);
            // Descendants go first, while they still have their native geometry: resizing the
            // parent can make its layout move them.
            ScaleWidgetUIChildren(childWidget);
            ScaleWidget(childWidget);
        }
    }
}
