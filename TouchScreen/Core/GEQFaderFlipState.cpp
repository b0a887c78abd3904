/*
 * Reaches the holder's fader-flip manager by property and method name through Qt's meta-object, so
 * no code here depends on the manager's class. StateOf and ShowsHighlights turn a null manager
 * into a default value, and Connect resolves both names to meta-methods before joining them. Names
 * are matched at run time only: a renamed signal still compiles and then shows up as a trace and a
 * false return.
 */
#include "TouchScreen/Core/GEQFaderFlipState.h"

#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "JVNet/Core/Trace.h"

#include <QMetaMethod>
#include <QMetaObject>
#include <QVariant>

#include <cstring>

namespace
{
// A signal, or for a receiver a slot or a signal to pass the signal on.
int FindMethod(const QMetaObject* meta, const char* name, bool receiver)
{
    // The index covers inherited methods too, base classes first. Only names are compared, so
    // among overloads the lowest index wins.
    for (int index = 0; index < meta->methodCount(); ++index)
    {
        const QMetaMethod method = meta->method(index);
        const bool usable = method.methodType() == QMetaMethod::Signal ||
                            (receiver && method.methodType() == QMetaMethod::Slot);
        if (usable && std::strcmp(method.name().constData(), name) == 0)
        {
            return index;
        }
    }
    return -1;
}
} // namespace

QObject* nGEQFaderFlipState::Manager()
{
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    return holder != nullptr ? holder->geqFaderFlipManager() : nullptr;
}

int nGEQFaderFlipState::StateOf(const QObject* manager)
{
    if (manager == nullptr)
    {
        return kOff;
    }
    bool ok = false;
    const int state = manager->property("state").toInt(&ok);
    // A missing property gives an invalid QVariant, for which ok turns false.
    return ok ? state : kOff;
}

bool nGEQFaderFlipState::ShowsHighlights(const QObject* manager)
{
    return manager != nullptr && manager->property("showHighlights").toBool();
}

bool nGEQFaderFlipState::Connect(QObject* manager, const char* signalName, QObject* receiver, const char* slotName)
{
    if (manager == nullptr || receiver == nullptr)
    {
        return false;
    }
    const int signal = FindMethod(manager->metaObject(), signalName, false);
    const int slot = FindMethod(receiver->metaObject(), slotName, true);
    // QObject::connect also fails on incompatible arguments, so that case ends in the same trace.
    if (signal < 0 || slot < 0 ||
        !QObject::connect(manager, manager->metaObject()->method(signal), receiver,
                          receiver->metaObject()->method(slot)))
    {
        DEBUG_ERR_TRACE("GEQ fader flip manager has no signal %s for %s", signalName, slotName);
        return false;
    }
    return true;
}
