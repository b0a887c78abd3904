/*
 * Builds a numbered row of fader drivers over one shared value range, then links them as a block
 * to consecutive parameters of one object. Link may follow construction at any time before
 * DestroyDrivers.
 */
#include "QtGUIComponents/qml/GEQBackend.h"

#include "JVNet/Core/Trace.h"

#include <cstdio>

cGEQBackend::cGEQBackend(const char* name, UBYTE faderCount, const cControlData& context, QObject* parent)
    : QObject(parent), cControlData(context), mFaderDrivers(this)
{
    // An int counter lets a count of 255 end the loop, where a UBYTE would wrap.
    for (int k = 1; k <= faderCount; ++k)
    {
        char faderName[96];
        std::snprintf(faderName, sizeof(faderName), "%s Fader %02d", name != nullptr ? name : "", k);
        mFaderDrivers.append(new cQtSignalSlotContinuousControllerDriver(this, faderName, kFaderMinimum,
                                                                          kFaderMaximum, false, kReadInterval));
    }
}

cGEQBackend::~cGEQBackend()
{
    DestroyDrivers();
}

void cGEQBackend::Link(const char* object, UWORD firstParam)
{
    if (object == nullptr || object[0] == '\0')
    {
        DEBUG_ERR_TRACE("GEQ fader bank: no object to link to");
        return;
    }
    for (int k = 0; k < mFaderDrivers.count(); ++k)
    {
        // With firstParam 10, the third fader gets parameter 12.
        mFaderDrivers.at(k)->Link(object, UWORD(firstParam + k), 0, true);
    }
}

void cGEQBackend::DestroyDrivers()
{
    for (int k = 0; k < mFaderDrivers.count(); ++k)
    {
        mFaderDrivers.at(k)->DestroyDriver();
    }
}
