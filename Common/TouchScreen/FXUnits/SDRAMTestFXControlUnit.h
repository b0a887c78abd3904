#pragma once

// The front panel of the FX memory test: a start button on the program's one parameter, each
// context's state and result as message pictures fed by the unit's FX output meters 1 to 4, eight
// small meters of outputs 1 to 8, a 3-second loading cover, and the verdict ("Passed" or "FAILED").
// No verdict is taken until both result meters have delivered a level; once "FAILED" shows it stays.
// GUI thread; the LEDs' index changes and the timer's start reach it queued. Made and deleted by
// the rack form; widgets are its children, each driver its control's or its meter's.
#include "Common/TouchScreen/FXUnits/FXControlUnitBase.h"

#include <array>

class QTimer;
class cColouredWidget;
class cMeterWidget;
class cMultiLEDWidget;
class cUserControlSwitch;

class cSDRAMTestFXControlUnit : public cFXControlUnitBase
{
    Q_OBJECT
public:
    static constexpr UBYTE TEST_START_PARAM = 0;
    static constexpr int METER_WIDTH = 7;
    static constexpr int METER_HEIGHT = 44;
    static constexpr int kLoadingMs = 3000;
    static constexpr int kDebugMeters = 8;
    // The LEDs' order: context 0 state, context 0 result, context 1 state, context 1 result.
    enum eLED
    {
        STATE_0,
        RESULT_0,
        STATE_1,
        RESULT_1,
        NUMBER_OF_LEDS
    };
    // The state and result pictures' indexes.
    static constexpr int kFailed = 0;
    static constexpr int kFinished = 1;
    static constexpr int kPassed = 2;

    cSDRAMTestFXControlUnit(const char* controlName, cFormBase* parentForm, cFXUnit* fxUnit);
    ~cSDRAMTestFXControlUnit() override;

    cMultiLEDWidget* GetLED(eLED led) const { return mLEDs[size_t(led)]; }
    cUserControlSwitch* GetStartButton() const { return mStart; }
    cColouredWidget* GetLoadingCover() const { return mCover; }
    cColouredWidget* GetPassPanel() const { return mPass; }
    cColouredWidget* GetFailPanel() const { return mFail; }
    QTimer* GetLayoutTimer() const { return mLayoutTimer; }
    cMeterWidget* GetDebugMeter(int index) const { return mDebugMeters[size_t(index)]; }
    // Whether the result LED has had a level from its meter. Any thread.
    bool HasResultLevel(eLED led) const;

signals:
    void StartLayoutTimer();

public slots:
    void LayoutTimerFired();
    void ResultChanged();

private:
    std::array<cMultiLEDWidget*, NUMBER_OF_LEDS> mLEDs{};
    cUserControlSwitch* mStart = nullptr;
    std::array<cMeterWidget*, kDebugMeters> mDebugMeters{};
    QTimer* mLayoutTimer = nullptr;
    cColouredWidget* mCover = nullptr;
    cColouredWidget* mPass = nullptr;
    cColouredWidget* mFail = nullptr;
};
