#pragma once

// The de-esser's front panel (effect type 9, program 13): per channel a reduction, frequency and
// response rotary, a frequency read-out, a listen switch and a stepped output meter; between them
// the link switch and the three-way filter-type switch. Linked, the right rotaries give way to a
// set that mirrors the left channel's and has no drivers of its own. GUI thread; owned by the form
// that made it. The parameter and meter drivers are their controls' children; the two listen-switch
// drivers are net objects the panel owns and makes and deletes under the message-poll lock.
#include "Common/TouchScreen/FXUnits/FXControlUnitBase.h"
#include "JVNet/Core/Types.h"

class cFXListenSwitchWidgetDriver;
class cMeterWidget;
class cMeterWidgetDriverWrapper;
class cRotaryValueWidget;
class cRotaryWidget;
class cSwitchWidget;
class cTwinTextWidget;
class cUserControlSwitch;

class cDeEsserControlUnit : public cFXControlUnitBase
{
    Q_OBJECT
public:
    static constexpr int NUMBER_OF_METER_STEPS = 9;
    static const SWORD METER_STEP[NUMBER_OF_METER_STEPS];

    enum eRotary
    {
        REDUCTION,
        FREQUENCY,
        RESPONSE,
        NUMBER_OF_ROTARIES
    };
    enum eSide
    {
        LEFT,
        RIGHT,
        NUMBER_OF_SIDES
    };

    cDeEsserControlUnit(const char* controlName, cFormBase* parentForm, cFXUnit* fxUnit);
    ~cDeEsserControlUnit() override;

    // A reloaded de-esser reaches every control, the link included, through the links.
    void ResetControlUnit() override {}

    cRotaryValueWidget* GetLeftRotary(int which) const;
    cRotaryValueWidget* GetLinkedRotary(int which) const;
    cRotaryWidget* GetRightRotary(int which) const;
    cTwinTextWidget* GetFrequencyReadOut(int side) const;
    cTwinTextWidget* GetLinkedFrequencyReadOut() const { return mLinkedFrequencyReadOut; }
    cUserControlSwitch* GetLinkSwitch() const { return mLinkSwitch; }
    cUserControlSwitch* GetFilterSwitch() const { return mFilterSwitch; }
    cSwitchWidget* GetListenSwitch(int side) const;
    cFXListenSwitchWidgetDriver* GetListenDriver(int side) const;
    cMeterWidget* GetMeter(int side) const;
    cMeterWidgetDriverWrapper* GetMeterDriver(int side) const;

public slots:
    void LayoutComponents();
    // Shows the linked or the unlinked right-hand set, as the link switch's state says.
    void LinkPressed();

private:
    void CreateComponents();
    void CreateMeters();
    void CreateControls();

    cRotaryValueWidget* mLeftRotaries[NUMBER_OF_ROTARIES] = {};
    cRotaryValueWidget* mLinkedRotaries[NUMBER_OF_ROTARIES] = {};
    cRotaryWidget* mRightRotaries[NUMBER_OF_ROTARIES] = {};
    cTwinTextWidget* mFrequencyReadOuts[NUMBER_OF_SIDES] = {};
    cTwinTextWidget* mLinkedFrequencyReadOut = nullptr;
    cUserControlSwitch* mLinkSwitch = nullptr;
    cUserControlSwitch* mFilterSwitch = nullptr;
    cSwitchWidget* mListenSwitches[NUMBER_OF_SIDES] = {};
    cMeterWidget* mMeters[NUMBER_OF_SIDES] = {};
    cMeterWidgetDriverWrapper* mMeterDrivers[NUMBER_OF_SIDES] = {};
    cFXListenSwitchWidgetDriver* mListenDrivers[NUMBER_OF_SIDES] = {};
};
