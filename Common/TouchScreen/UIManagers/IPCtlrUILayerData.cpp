/*
 * Builds the keys and continuous controllers of one layer and gives access to their settings by
 * index and controller type. The getters return a copy owned by the caller, or a blank setting
 * when the index or type does not fit, so they do not return null. The New... methods pass a
 * setting to the matching item, which keeps a copy. Key settings are read and replaced here
 * without locking, so the caller must hold the manager's mutex.
 */
#include "Common/TouchScreen/UIManagers/IPCtlrUILayerData.h"

#include "Common/SoftSettings/UnusedSoftSetting.h"
#include "JVNet/Core/Trace.h"
#include "TouchScreen/Forms/Setup/IPController/IPCtlrSoftKeyAdvancedSetupForm.h"

cIPCtlrUILayerData::cIPCtlrUILayerData(UBYTE layer, UWORD switches, UWORD leds, UWORD continuousControllers,
                                       eIPControllerManagerType type, cIPCtlrUIManager* manager, QObject* parent)
    : QObject(parent), mLayer(layer), mSwitches(switches), mLEDs(leds), mContinuousControllers(continuousControllers),
      mType(type), mLEDOffset(type == GPIO_UNIT ? switches : 0),
      mSoftSwitchSettings(new QQmlObjectListModel<cIPCtlrSoftKey>(this)),
      mCCSettings(new QQmlObjectListModel<cContinuousControllerSetting>(this)),
      mBlankSoftSetting(std::make_unique<cUnusedSoftSetting>(RGB_LED_OFF))
{
    // A GPIO unit has separate keys for its outputs, listed after the switches; for the other
    // types one key stands for a switch and its LED. With 8 switches and 8 LEDs, GPIO LED 3 is at
    // position 11, while elsewhere LED 3 is at position 3.
    const int kind = type == GPIO_UNIT ? cIPCtlrSoftKey::SWITCH_ONLY : cIPCtlrSoftKey::SWITCH_AND_LED;
    for (UWORD i = 0; i < switches; ++i)
    {
        mSoftSwitchSettings->append(new cIPCtlrSoftKey(
            kind, layer, cIPCtlrSoftKeyAdvancedSetupForm::GetSelectedSwitchLabelString(type, layer, i), i, manager,
            this));
    }
    if (type == GPIO_UNIT)
    {
        for (UWORD i = 0; i < leds; ++i)
        {
            // The label is looked up by position in the list, but the key is given the LED's own
            // index, which it passes to the manager when written.
            mSoftSwitchSettings->append(new cIPCtlrSoftKey(
                cIPCtlrSoftKey::LED_ONLY, layer,
                cIPCtlrSoftKeyAdvancedSetupForm::GetSelectedSwitchLabelString(type, layer, UWORD(mLEDOffset + i)), i,
                manager, this));
        }
    }
    for (UWORD i = 0; i < continuousControllers; ++i)
    {
        mCCSettings->append(new cContinuousControllerSetting(
            layer, i, cContinuousControllerSetting::GetSelectedCCLabelString(type, layer, i), manager, this));
    }
}

cIPCtlrUILayerData::~cIPCtlrUILayerData() = default;

std::unique_ptr<cSoftSetting> cIPCtlrUILayerData::GetSoftSwitchSetting(UWORD index,
                                                                       eIPControllerManagerType type) const
{
    if (index >= mSwitches)
    {
        DEBUG_ERR_TRACE("Index: %d is greater than the number of switches: %d", int(index), int(mSwitches));
    }
    else if (type != CY1_CONTROLLER && type == mType)
    {
        if (const cIPCtlrSoftKey* key = mSoftSwitchSettings->at(index))
        {
            return std::unique_ptr<cSoftSetting>(key->HomeSetting().CreateNewCopy());
        }
    }
    return std::unique_ptr<cSoftSetting>(mBlankSoftSetting->CreateNewCopy());
}

std::unique_ptr<cSoftSetting> cIPCtlrUILayerData::GetSoftLEDSetting(UWORD index, eIPControllerManagerType type) const
{
    if (index >= mLEDs)
    {
        DEBUG_ERR_TRACE("Index: %d is greater than the number of LEDs: %d", int(index), int(mLEDs));
    }
    else if (type == mType)
    {
        // Where the offset is 0 this is the switch's own key, so the LED and the switch share one
        // home setting.
        if (const cIPCtlrSoftKey* key = mSoftSwitchSettings->at(int(mLEDOffset) + index))
        {
            return std::unique_ptr<cSoftSetting>(key->HomeSetting().CreateNewCopy());
        }
    }
    return std::unique_ptr<cSoftSetting>(mBlankSoftSetting->CreateNewCopy());
}

std::unique_ptr<cIPCtlrContinuousControllerSetting>
cIPCtlrUILayerData::GetContinuousCtlrSetting(UWORD index, eIPControllerManagerType type) const
{
    // An index out of range is traced, while a type that does not match gets the blank setting
    // without a trace.
    if (index >= mContinuousControllers)
    {
        DEBUG_ERR_TRACE("Index: %d is greater than the number of continuous controllers: %d", int(index),
                        int(mContinuousControllers));
    }
    else if (type != GPIO_UNIT && type == mType)
    {
        if (const cContinuousControllerSetting* item = mCCSettings->at(index))
        {
            return std::make_unique<cIPCtlrContinuousControllerSetting>(item->CurrentSetting());
        }
    }
    return std::make_unique<cIPCtlrContinuousControllerSetting>(mBlankCCSetting);
}

void cIPCtlrUILayerData::NewSwitchSetting(const cSoftSetting& setting, UWORD index, eIPControllerManagerType type)
{
    // The index is checked against the switches, not the list's size: on a GPIO unit with 8
    // switches, index 8 would otherwise reach the key of LED 0. A setting that does not fit is
    // ignored without a trace.
    cIPCtlrSoftKey* key = index < mSwitches ? mSoftSwitchSettings->at(index) : nullptr;
    if (type == mType && key != nullptr)
    {
        key->SetHomeCopy(setting);
    }
}

void cIPCtlrUILayerData::NewLEDSetting(const cSoftSetting& setting, UWORD index, eIPControllerManagerType type)
{
    // Checked before the offset is added, so the limit is the number of LEDs. Where the offset is
    // 0 this replaces the same home setting as NewSwitchSetting.
    cIPCtlrSoftKey* key = index < mLEDs ? mSoftSwitchSettings->at(int(mLEDOffset) + index) : nullptr;
    if (type == mType && key != nullptr)
    {
        key->SetHomeCopy(setting);
    }
}

void cIPCtlrUILayerData::NewContinuousControllerSetting(const cIPCtlrContinuousControllerSetting& setting,
                                                        UWORD index, eIPControllerManagerType type)
{
    // The null from a bad index and a type that does not match are handled alike: the current
    // setting stays as it was.
    cContinuousControllerSetting* item = index < mContinuousControllers ? mCCSettings->at(index) : nullptr;
    if (type == mType && item != nullptr)
    {
        item->SetCurrentCopy(setting);
    }
}
