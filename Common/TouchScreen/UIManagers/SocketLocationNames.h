#pragma once

// The places a wireless receiver channel's socket can be, by the index the receiver readers
// compute from a channel's audio-source type, and the values the RF device browser's socket list
// offers. Built during static initialisation and never written; read without a lock on any thread.
#include <QList>
#include <QString>
#include <QStringList>

extern const QStringList SOCKET_LOCATION_NAMES;
// Parallel to the names: entry i belongs to name i.
extern const QList<int> SOCKET_LOCATION_VALUES;

namespace nSocketLocations
{
// The name at index; an empty string past the last, for readers whose index is computed.
QString Name(int index);
} // namespace nSocketLocations
