/*
 * Hands the three brightness words from the thread that delivers them to this object's own thread,
 * where they are stored and announced.
 */
#include "TouchScreen/Forms/Setup/IPController/Sim/SimCommon/QtSignalSlotIPCtlrBrightnessDriver.h"

#include <QMetaObject>

cQtSignalSlotIPCtlrBrightnessDriver::cQtSignalSlotIPCtlrBrightnessDriver(QObject* parent, const char* name)
    : QObject(parent), cIPCtlrBrightnessDriverBase(name)
{
}

cQtSignalSlotIPCtlrBrightnessDriver::~cQtSignalSlotIPCtlrBrightnessDriver()
{
    DestroyDriver();
}

void cQtSignalSlotIPCtlrBrightnessDriver::SetBrightnessValue(UWORD first, UWORD second, UWORD third)
{
    const std::array<UWORD, 3> words = {first, second, third};
    // With this as the context object, Qt drops a call still pending when the driver is destroyed.
    QMetaObject::invokeMethod(
        this,
        [this, words] {
            mWords = words;
            emit BrightnessValueChanged();
        },
        Qt::QueuedConnection);
}
