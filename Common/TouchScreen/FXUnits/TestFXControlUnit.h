#pragma once

// The generic front panel of an effect type without a panel of its own: all 72 parameter slots of
// the unit's program on three pages of 24 value widgets, each with its number and name, with the
// unit's tap and output meters, laid out in plain pixels. Names, ranges and formats come from the
// program table. GUI thread; the 72 value drivers are the panel's, made and deleted under the
// message-poll lock; the widgets are its children.
#include "Common/TouchScreen/FXUnits/FXControlUnitBase.h"

#include <array>
#include <vector>

class QTimer;
class cContinuousControllerDriver;
class cJVCCValueInterpreterQObject;
class cMeterWidget;
class cRadioButtonContainer;
class cSwitchWidget;
class cValueWidget;

class cTestFXControlUnit : public cFXControlUnitBase
{
    Q_OBJECT
public:
    static constexpr int kNumberOfSlots = 72;
    static constexpr int kSlotsPerPage = 24;
    static constexpr int kNumberOfPages = 3;
    static constexpr UBYTE NUMBER_OF_TAP_METER_STEPS = 1;
    static constexpr int METER_WIDTH = 7;
    static constexpr int METER_HEIGHT = 44;
    static constexpr int kDebugMeters = 8;
    // The level at which a tap LED lights, as the program table gives it for every program.
    static const GAIN TAP_METER_STEP[NUMBER_OF_TAP_METER_STEPS];

    cTestFXControlUnit(const char* controlName, cFormBase* parentForm, cFXUnit* fxUnit);
    ~cTestFXControlUnit() override;

    void ResetControlUnit() override;

    QWidget* GetPage(int page) const { return mPages[size_t(page)]; }
    cSwitchWidget* GetPageButton(int page) const { return mPageButtons[size_t(page)]; }
    cValueWidget* GetValueWidget(int slot) const { return mValues[size_t(slot)]; }
    cTextDisplay* GetNameLabel(int slot) const { return mNames[size_t(slot)]; }
    cTextDisplay* GetNumberLabel(int slot) const { return mNumbers[size_t(slot)]; }
    cTextDisplay* GetProgramNameDisplay() const { return mProgramName; }
    cContinuousControllerDriver* GetDriver(int slot) const { return mDrivers[size_t(slot)]; }
    bool IsDeltaDriver(int slot) const { return mDeltas[size_t(slot)]; }
    cMeterWidget* GetDebugMeter(int index) const { return mDebugMeters[size_t(index)]; }
    cMeterWidget* GetTapLEDMeter(bool right) const { return mTapLEDs[right ? 1 : 0]; }
    // Where slot i sits on its page: the number label, the value widget and the name label.
    static QRect NumberRect(int slot);
    static QPoint ValuePosition(int slot);
    static QPoint NamePosition(int slot);

    // The pinned values still to go out (while the links are being made).
    size_t GetPendingPins() const { return mPinnedPosts.size(); }

public slots:
    void SetParamPageVisible(UBYTE page);

private slots:
    void PostPinnedValues();

private:
    static constexpr int kPinPollMs = 20;
    static constexpr int kPinPollLimit = 250;
    struct sPinnedPost
    {
        int mSlot;
        UWORD mValue;
    };

    void CreateComponents();
    void LayoutComponents();
    void CreateControls();

    std::array<QWidget*, kNumberOfPages> mPages{};
    std::array<cSwitchWidget*, kNumberOfPages> mPageButtons{};
    cRadioButtonContainer* mPageGroup = nullptr;
    std::array<cValueWidget*, kNumberOfSlots> mValues{};
    std::array<cTextDisplay*, kNumberOfSlots> mNames{};
    std::array<cTextDisplay*, kNumberOfSlots> mNumbers{};
    std::array<cContinuousControllerDriver*, kNumberOfSlots> mDrivers{};
    std::array<cJVCCValueInterpreterQObject*, kNumberOfSlots> mInterpreters{};
    std::array<bool, kNumberOfSlots> mDeltas{};
    std::array<cMeterWidget*, 2> mTapMeters{};
    std::array<cMeterWidget*, 2> mTapLEDs{};
    std::array<cMeterWidget*, kDebugMeters> mDebugMeters{};
    cTextDisplay* mProgramName = nullptr;
    cTextDisplay* mUnitTypeName = nullptr;
    std::vector<sPinnedPost> mPinnedPosts;
    QTimer* mPinTimer = nullptr;
    int mPinPolls = 0;
};
