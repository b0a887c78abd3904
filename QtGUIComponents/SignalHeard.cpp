/*
 * Answers whether a signal has listeners by looking up its index in Qt's private object data.
 */
#include "QtGUIComponents/SignalHeard.h"

#include <QtCore/private/qmetaobject_p.h>
#include <QtCore/private/qobject_p.h>

namespace nSignalHeard
{
int Index(const QMetaMethod& signal)
{
    return signal.methodType() == QMetaMethod::Signal ? QMetaObjectPrivate::signalIndex(signal) : -1;
}

bool IsHeard(const QObject& object, int index)
{
    // Stops the -1 that Index gives for a non-signal before the cast to uint turns it into a huge
    // index.
    if (index < 0)
    {
        return false;
    }
    const QObjectPrivate* const d = QObjectPrivate::get(&object);
    return d->isDeclarativeSignalConnected(uint(index)) || d->maybeSignalConnected(uint(index));
}
} // namespace nSignalHeard
