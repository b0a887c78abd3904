#pragma once

// What the EQ graph's tests share: the back end laid out as QML lays it out (size changes allowed,
// the gain range, then the QML width and height), bands listed as QML lists them, the timer's
// passes run to the end, and a path's points.
#include "QtGUIComponents/qml/PEQQmlBackEnd2.h"
#include "QtGUIComponents/qml/PEQQmlBandBase2.h"
#include "tests/Support/EventLoopWait.h"

#include <QPainterPath>
#include <QPointF>
#include <QQmlListProperty>

#include <vector>

namespace nPEQGraphTest
{
constexpr UWORD k20Hz = 10699;
constexpr UWORD k20kHz = 56621;

// W x H pixels over -20 to +20 dB (or the given range): H / span pixels per dB.
inline void Lay(cPEQQmlBackEnd2& backEnd, double width, double height, int lowDB = -20, int highDB = 20)
{
    backEnd.setAllowSizeChanges(true);
    backEnd.setGainRangeMin(lowDB);
    backEnd.setGainRangeMax(highDB);
    backEnd.setWidth(width);
    backEnd.setHeight(height);
}

// Appends through the list property, as QML does; true when the list grew.
inline bool Append(cPEQQmlBackEnd2& backEnd, cPEQQmlBandBase2* band)
{
    const int before = backEnd.GetBandCount();
    QQmlListProperty<cPEQQmlBandBase2> list = backEnd.bandList();
    list.append(&list, band);
    return backEnd.GetBandCount() == before + 1;
}

inline void Clear(cPEQQmlBackEnd2& backEnd)
{
    QQmlListProperty<cPEQQmlBandBase2> list = backEnd.bandList();
    list.clear(&list);
}

// Runs the back end's timer passes until none is pending.
inline bool Settle(const cPEQQmlBackEnd2& backEnd)
{
    return WaitUntil([&] { return !backEnd.IsUpdatePending(); });
}

inline std::vector<QPointF> Elements(const QPainterPath& path)
{
    std::vector<QPointF> points;
    for (int i = 0; i < path.elementCount(); ++i)
    {
        points.emplace_back(path.elementAt(i).x, path.elementAt(i).y);
    }
    return points;
}
} // namespace nPEQGraphTest
