#pragma once

// The filters page of an input channel: the high-pass and low-pass filters'
// in/out switches and frequencies, the high-pass slope list and the graph of
// both, each linked once to the screen's channel selector, which carries the
// selected channel's filters; so the page has no channel of its own. Made on
// the GUI thread by the processing screen (its drivers make their net objects
// under the message-poll lock); DestroyDrivers goes before deletion.
#include "JVNet/Core/Types.h"
#include "QtGUIComponents/ControlData.h"

#include <QObject>

class cPEQDriver;
class cQtBooleanSwitchDriver;
class cQtListBoxBackendBase;
class cQtSignalSlotContinuousControllerDriver;

class cFiltersFormBackend : public QObject, public cControlData
{
    Q_OBJECT
    Q_PROPERTY(cPEQDriver* filtersGraphDriver READ GetFiltersGraphDriver CONSTANT)
    Q_PROPERTY(cQtBooleanSwitchDriver* hpfBypassDriver READ GetHPFBypassDriver CONSTANT)
    Q_PROPERTY(cQtSignalSlotContinuousControllerDriver* hpfFreqDriver READ GetHPFFreqDriver CONSTANT)
    Q_PROPERTY(cQtListBoxBackendBase* hpfTypeDriver READ GetHPFTypeDriver CONSTANT)
    Q_PROPERTY(cQtBooleanSwitchDriver* lpfBypassDriver READ GetLPFBypassDriver CONSTANT)
    Q_PROPERTY(cQtSignalSlotContinuousControllerDriver* lpfFreqDriver READ GetLPFFreqDriver CONSTANT)
public:
    // Frequency words of the two filters, and the band-pass default of the graph.
    static constexpr UWORD kHPFMinimum = 10699;
    static constexpr UWORD kHPFMaximum = 41314;
    static constexpr UWORD kLPFMinimum = 10699;
    static constexpr UWORD kLPFMaximum = 56622;
    static constexpr UWORD kBandPassDefault = 26007;
    // The channel selector's filter parameters.
    static constexpr UWORD kHPFFrequency = 0x1003;
    static constexpr UWORD kHPFOut = 0x1004;
    static constexpr UWORD kHPFSlope = 0x1005;
    static constexpr UWORD kLPFFrequency = 0x1006;
    static constexpr UWORD kLPFOut = 0x1007;

    cFiltersFormBackend(const cControlData& controlData, QObject* parent);
    ~cFiltersFormBackend() override;

    // 0 makes the links, any other value takes them away.
    void CreateStaticAssignments(UBYTE remove);
    void DestroyDrivers();

    cPEQDriver* GetFiltersGraphDriver() const { return mGraph; }
    cQtBooleanSwitchDriver* GetHPFBypassDriver() const { return mHPFBypass; }
    cQtSignalSlotContinuousControllerDriver* GetHPFFreqDriver() const { return mHPFFrequency; }
    cQtListBoxBackendBase* GetHPFTypeDriver() const { return mHPFType; }
    cQtBooleanSwitchDriver* GetLPFBypassDriver() const { return mLPFBypass; }
    cQtSignalSlotContinuousControllerDriver* GetLPFFreqDriver() const { return mLPFFrequency; }

private:
    cPEQDriver* mGraph = nullptr;
    cQtBooleanSwitchDriver* mHPFBypass = nullptr;
    cQtBooleanSwitchDriver* mLPFBypass = nullptr;
    cQtSignalSlotContinuousControllerDriver* mHPFFrequency = nullptr;
    cQtSignalSlotContinuousControllerDriver* mLPFFrequency = nullptr;
    cQtListBoxBackendBase* mHPFType = nullptr;
};
