/*
 * Splits the point table into two lists of equal order, so that row n of the texts belongs to
 * entry n of the points.
 */
#include "Common/TouchScreen/InputSourcePointNames.h"

QStringList InputSourcePointTexts()
{
    QStringList texts;
    for (const sInputSourcePointName& point : INPUT_SOURCE_POINT_NAMES)
    {
        texts << QString::fromLatin1(point.mName);
    }
    return texts;
}

QList<eInputChannelSourcePoint> InputSourcePoints()
{
    QList<eInputChannelSourcePoint> points;
    for (const sInputSourcePointName& point : INPUT_SOURCE_POINT_NAMES)
    {
        points << point.mPoint;
    }
    return points;
}
