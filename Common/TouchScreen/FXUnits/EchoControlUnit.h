#pragma once

// The echo's front panel (effect type 19, program 23): input gain, repeat rate, the large mode
// selector, intensity, bass, treble and echo volume on rotaries, the noise on a two-position
// switch, and two meters of the unit's first output point: a single LED lit from -15 dB without
// ballistics and a needle in its frame picture with slow ballistics. GUI thread; owned by the form
// that made it; drivers and meter drivers are their controls' children.
#include "Common/TouchScreen/FXUnits/FXControlUnitBase.h"
#include "JVNet/Core/Types.h"

class cImageWidget;
class cMeterWidget;
class cMeterWidgetDriverWrapper;
class cRotaryWidget;
class cUserControlSwitch;
class cVUMeterWidget;

class cEchoControlUnit : public cFXControlUnitBase
{
    Q_OBJECT
public:
    static constexpr int kNumberOfRotaries = 7;
    static constexpr UWORD kNoiseParameter = 7;
    // The LED lights from -15 dB.
    static constexpr SWORD kLEDThreshold = -3840;
    // The needle rises 1.5 dB and falls 0.125 dB a meter value at most.
    static constexpr SWORD kVUAttack = 384;
    static constexpr SWORD kVUDecay = -32;

    cEchoControlUnit(const char* controlName, cFormBase* parentForm, cFXUnit* fxUnit);
    ~cEchoControlUnit() override;

    void ResetControlUnit() override {}

    // By parameter index 0 to 6.
    cRotaryWidget* GetRotary(int parameter) const;
    cUserControlSwitch* GetNoiseSwitch() const { return mNoiseSwitch; }
    cMeterWidget* GetLEDMeter() const { return mLEDMeter; }
    cVUMeterWidget* GetVUMeter() const { return mVUMeter; }
    cMeterWidgetDriverWrapper* GetLEDMeterDriver() const { return mLEDDriver; }
    cMeterWidgetDriverWrapper* GetVUMeterDriver() const { return mVUDriver; }

public slots:
    void LayoutComponents();

private:
    void CreateComponents();
    void CreateControls();
    cMeterWidgetDriverWrapper* CreateMeterDriver(cMeterWidget* ledOrNull, cVUMeterWidget* vuOrNull,
                                                 const char* what);

    cRotaryWidget* mRotaries[kNumberOfRotaries] = {};
    cUserControlSwitch* mNoiseSwitch = nullptr;
    cMeterWidget* mLEDMeter = nullptr;
    cMeterWidgetDriverWrapper* mLEDDriver = nullptr;
    cImageWidget* mVUFrame = nullptr;
    cVUMeterWidget* mVUMeter = nullptr;
    cMeterWidgetDriverWrapper* mVUDriver = nullptr;
};
