/*
 * Creates a fixed set of layers at construction and tracks how many are in use. The pages' setters
 * go through StoreClamped, which forces the number into range, and on to StoreNumberOfLayers,
 * which stores it and announces a change.
 */
#include "Common/TouchScreen/UIManagers/IPCtlrSettings.h"

#include "Common/TouchScreen/UIManagers/IPCtlrUIManager.h"
#include "JVNet/Core/Trace.h"

#include <QMetaObject>
#include <QThread>

cIPCtlrSettings::cIPCtlrSettings(UWORD switches, UWORD leds, UWORD continuousControllers, UBYTE maximumLayers,
                                 eIPControllerManagerType type, cIPCtlrUIManager* manager)
    : QObject(manager), mSwitches(switches), mLEDs(leds), mContinuousControllers(continuousControllers),
      mMaximumLayers(maximumLayers), mType(type), mLayers(new QQmlObjectListModel<cIPCtlrUILayerData>(this))
{
    for (UBYTE layer = 0; layer < maximumLayers; ++layer)
    {
        mLayers->append(new cIPCtlrUILayerData(layer, switches, leds, continuousControllers, type, manager, this));
    }
}

cIPCtlrSettings::~cIPCtlrSettings() = default;

bool cIPCtlrSettings::StoreNumberOfLayers(UBYTE numberOfLayers)
{
    // The exchange stores and compares in one atomic step, so when two threads store the same new
    // number only one announces it.
    if (mNumberOfLayers.exchange(numberOfLayers) == numberOfLayers)
    {
        return false;
    }
    if (QThread::currentThread() == thread())
    {
        emit numberOfLayersChanged();
    }
    else
    {
        QMetaObject::invokeMethod(this, [this] { emit numberOfLayersChanged(); }, Qt::QueuedConnection);
    }
    return true;
}

void cIPCtlrSettings::StoreClamped(int numberOfLayers)
{
    if (!IsValidNumberOfLayers(numberOfLayers))
    {
        // With a maximum of 4, 0 is kept as 1 and 7 as 4.
        const int clamped = numberOfLayers < 1 ? 1 : int(mMaximumLayers);
        DEBUG_ERR_TRACE("Number of layers %d out of range, %d kept", numberOfLayers, clamped);
        numberOfLayers = clamped;
    }
    // Narrowed after the range check: 257 narrowed first would wrap to 1 and pass.
    StoreNumberOfLayers(UBYTE(numberOfLayers));
}
