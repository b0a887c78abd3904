/*
 * Picks facts out of a style text by plain, case-sensitive searches: whether a switch face counts
 * as lit, and the value of one named entry in the custom part between the first two bars. The two
 * methods are independent and keep no state.
 */
#include "QtGUIComponents/ProjectGraphicsFactory.h"

bool cProjectGraphicsFactory::IsLitStyle(const QString& style)
{
    if (style.contains(QLatin1String("*ON*")) || style.endsWith(QLatin1String(" ACTIVE")) ||
        style.startsWith(QLatin1String("TYPE_SWITCH_")))
    {
        return true;
    }
    const int state = style.indexOf(QLatin1String("*State:"));
    if (state < 0)
    {
        return false;
    }
    const int end = style.indexOf(QLatin1Char('*'), state + 7);
    return style.mid(state + 7, end - state - 7).toInt() != 0;
}

QString cProjectGraphicsFactory::CustomPart(const QString& style, const QString& name)
{
    const int first = style.indexOf(QLatin1Char('|'));
    const int second = first < 0 ? -1 : style.indexOf(QLatin1Char('|'), first + 1);
    if (second < 0)
    {
        return QString();
    }
    const QString parts = style.mid(first + 1, second - first - 1);
    // Asking "X|-BGCOLOUR:#ff102030-|" for "BGCOLOUR" gives "#ff102030"; a value ends at the next
    // hyphen, so it cannot hold one.
    const QString marker = QLatin1Char('-') + name + QLatin1Char(':');
    const int start = parts.indexOf(marker);
    if (start < 0)
    {
        return QString();
    }
    const int valueStart = start + marker.size();
    const int valueEnd = parts.indexOf(QLatin1Char('-'), valueStart);
    return parts.mid(valueStart, valueEnd < 0 ? -1 : valueEnd - valueStart);
}
