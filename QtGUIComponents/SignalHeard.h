#pragma once
// Whether anything hears a signal, asked as an emission asks before it delivers: a QML binding, or
// a connection in the object's list, read without the signal-slot lock that each
// QObject::isSignalConnected takes (a lock shared with every other object's connects). Points and
// drivers ask this for every name or tick that reaches them, nearly always of signals nobody hears.
// A connection that has just ended may still count, so a caller at most does work nobody needed.
// Any thread, as an emission.
class QMetaMethod;
class QObject;

namespace nSignalHeard
{
// The signal's index as the connection lists count it, -1 for a method that is no signal. Made
// once per signal by the caller: the lookup walks the class's bases.
int Index(const QMetaMethod& signal);
bool IsHeard(const QObject& object, int index);
} // namespace nSignalHeard
