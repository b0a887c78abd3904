/*
 * Turns one table of location names into a string list and a parallel list of the values 0 to 4,
 * both filled during static initialisation, and looks names up by a bounds-checked index.
 */
#include "Common/TouchScreen/UIManagers/SocketLocationNames.h"

namespace
{
constexpr const char* kNames[] = {"Unassigned", "Local Socket", "Ulvrin", "I/O Port 1", "I/O Port 2"};
constexpr int kCount = int(sizeof(kNames) / sizeof(kNames[0]));
static_assert(kCount == 5, "five socket locations");

QStringList Names()
{
    QStringList names;
    for (const char* name : kNames)
    {
        names.append(QString::fromLatin1(name));
    }
    return names;
}

QList<int> Values()
{
    QList<int> values;
    for (int value = 0; value < kCount; ++value)
    {
        values.append(value);
    }
    return values;
}
} // namespace

const QStringList SOCKET_LOCATION_NAMES = Names();
const QList<int> SOCKET_LOCATION_VALUES = Values();

QString nSocketLocations::Name(int index)
{
    // Index 4 gives "I/O Port 2"; -1 and 5 give an empty string.
    return index >= 0 && index < SOCKET_LOCATION_NAMES.size() ? SOCKET_LOCATION_NAMES.at(index) : QString();
}
