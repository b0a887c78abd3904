#pragma once

// The side-chain panel of the gate and compressor pages: the key filter's
// type switches, frequencies and in/out switch, the small graph of the filter
// and the key source, all linked to the side-chain parameters of the screen's
// channel selector. Made on the GUI thread with the page's control data (its
// drivers make their net objects under the message-poll lock); the page calls
// Link with its parameter numbers, then DestroyDrivers before it deletes it.
#include "JVNet/Core/Types.h"
#include "QtGUIComponents/ControlData.h"
#include "QtGUIComponents/Drivers/QtBooleanSwitchDriver.h"
#include "QtGUIComponents/Drivers/QtIntegerSwitchDriver.h"
#include "QtGUIComponents/Drivers/QtSignalSlotContinuousControllerDriver.h"
#include "QtGUIComponents/qml/PEQDriver.h"
#include "TouchScreen/Core/SideChainSelectBackend.h"

#include <QObject>

class cSideChainBackend : public QObject, public cControlData
{
    Q_OBJECT
    Q_PROPERTY(cQtIntegerSwitchDriver* lowPassBandTypeDriver READ GetLowPassBandTypeDriver CONSTANT)
    Q_PROPERTY(cQtIntegerSwitchDriver* highPassBandTypeDriver READ GetHighPassBandTypeDriver CONSTANT)
    Q_PROPERTY(cQtBooleanSwitchDriver* bandPassEnableDriver READ GetBandPassEnableDriver CONSTANT)
    Q_PROPERTY(cQtSignalSlotContinuousControllerDriver* lowPassFrequencyDriver READ GetLowPassFrequencyDriver CONSTANT)
    Q_PROPERTY(cQtSignalSlotContinuousControllerDriver* highPassFrequencyDriver READ GetHighPassFrequencyDriver CONSTANT)
    Q_PROPERTY(cQtSignalSlotContinuousControllerDriver* bandPassFrequencyDriver READ GetBandPassFrequencyDriver CONSTANT)
    Q_PROPERTY(cQtBooleanSwitchDriver* bypassDriver READ GetBypassDriver CONSTANT)
    Q_PROPERTY(cPEQDriver* graphDriver READ GetGraphDriver CONSTANT)
    Q_PROPERTY(cSideChainSelectBackend* selectBackend READ GetSelectBackend CONSTANT)
public:
    // Frequency words (Hz = 4 x 2^(word / 4608)).
    static constexpr UWORD kLowPassMinimum = 22611;      // 120 Hz
    static constexpr UWORD kLowPassMaximum = 56622;      // 20 kHz
    static constexpr UWORD kHighPassMinimum = 10699;     // 20 Hz
    static constexpr UWORD kHighPassMaximum = 47406;     // 5 kHz
    static constexpr UWORD kBandPassMinimum = 16791;     // 50 Hz
    static constexpr UWORD kBandPassMaximum = 53226;     // 12 kHz
    static constexpr UWORD kBandPassInitial = 26007;     // 200 Hz
    static constexpr UBYTE kReadDivider = 50;
    static constexpr UBYTE kGraphBands = 2;

    // The channel selector's side-chain parameters of the gate and of the compressor, in Link's order.
    struct sParameters
    {
        UWORD mLowPassFrequency;
        UWORD mHighPassFrequency;
        UWORD mLowPassType;
        UWORD mHighPassType;
        UWORD mInOut;
        UWORD mBandPass;
        UWORD mBandPassFrequency;
    };
    static constexpr sParameters kGateParameters{4125, 4124, 4127, 4126, 4138, 4139, 4140};
    static constexpr sParameters kCompressorParameters{4174, 4173, 4176, 4175, 4179, 4180, 4181};

    // name: "Gate" or "Comp"; the screen's position word goes before it.
    cSideChainBackend(const char* name, bool compressor, const cControlData& controlData, QObject* parent);
    ~cSideChainBackend() override;

    // False when a link could not be queued (traced by the driver or the builder's queue).
    bool Link(UWORD lowPassFrequency, UWORD highPassFrequency, UWORD lowPassType, UWORD highPassType, UWORD inOut,
              UWORD bandPass, UWORD bandPassFrequency);
    bool Link(const sParameters& parameters);
    void DestroyDrivers();

    cQtIntegerSwitchDriver* GetLowPassBandTypeDriver() const { return mLowPassType; }
    cQtIntegerSwitchDriver* GetHighPassBandTypeDriver() const { return mHighPassType; }
    cQtBooleanSwitchDriver* GetBandPassEnableDriver() const { return mBandPassEnable; }
    cQtSignalSlotContinuousControllerDriver* GetLowPassFrequencyDriver() const { return mLowPassFrequency; }
    cQtSignalSlotContinuousControllerDriver* GetHighPassFrequencyDriver() const { return mHighPassFrequency; }
    cQtSignalSlotContinuousControllerDriver* GetBandPassFrequencyDriver() const { return mBandPassFrequency; }
    cQtBooleanSwitchDriver* GetBypassDriver() const { return mBypass; }
    cPEQDriver* GetGraphDriver() const { return mGraph; }
    cSideChainSelectBackend* GetSelectBackend() const { return mSelect; }

private:
    const sScreenObjectName mName;
    // Made in this order: high-pass type, low-pass type, band-pass enable, the three frequencies, graph, bypass.
    cQtIntegerSwitchDriver* const mHighPassType;
    cQtIntegerSwitchDriver* const mLowPassType;
    cQtBooleanSwitchDriver* const mBandPassEnable;
    cQtSignalSlotContinuousControllerDriver* const mHighPassFrequency;
    cQtSignalSlotContinuousControllerDriver* const mLowPassFrequency;
    cQtSignalSlotContinuousControllerDriver* const mBandPassFrequency;
    cPEQDriver* const mGraph;
    cQtBooleanSwitchDriver* const mBypass;
    cSideChainSelectBackend* const mSelect;
};
