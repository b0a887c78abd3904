#pragma once

// The PEQ page: the channel PEQ of input and mix channels, or the PEQ of an FX
// return (the FX-unit page), chosen at construction. Six bands (LF, LM, HM,
// HF and the channel's high- and low-pass filters) in a list model, the graph
// of them, the in/out switch, two output meters, the library and the options'
// switches, all linked once to the screen's channel selector, the metering
// repeater and the PEQ attribute objects; a channel change relinks nothing.
// Made by the processing screen on the GUI thread; DestroyDrivers goes before
// deletion.
#include "JVNet/Core/Types.h"
#include "QtGUIComponents/ControlData.h"
#include "QtGUIComponents/QQmlObjectListModel.h"
#include "TouchScreen/Forms/Processing/PEQ/PEQBandDrivers.h"

#include <QObject>
#include <QPointer>

#include <string>

class cChannel;
class cLibraryPopupBackend;
class cPEQDriver;
class cQtBooleanSwitchDriver;
class cQtSignalSlotMeterDriver;

class cPEQFormBackend : public QObject, public cControlData
{
    Q_OBJECT
    Q_PROPERTY(cPEQDriver* peqGraphDriver READ GetPEQGraphDriver CONSTANT)
    Q_PROPERTY(cQtSignalSlotMeterDriver* peqLHSOutputMeterDriver READ GetLHSOutputMeterDriver CONSTANT)
    Q_PROPERTY(cQtSignalSlotMeterDriver* peqRHSOutputMeterDriver READ GetRHSOutputMeterDriver CONSTANT)
    Q_PROPERTY(QQmlObjectListModel<cPEQBandDrivers>* bands READ GetBands CONSTANT)
    Q_PROPERTY(cQtBooleanSwitchDriver* bypassDriver READ GetBypassDriver CONSTANT)
    Q_PROPERTY(cQtBooleanSwitchDriver* fillCurvesDriver READ GetFillCurvesDriver CONSTANT)
    Q_PROPERTY(cQtBooleanSwitchDriver* inputFullRangeDriver READ GetInputFullRangeDriver CONSTANT)
    Q_PROPERTY(cQtBooleanSwitchDriver* mixFullRangeDriver READ GetMixFullRangeDriver CONSTANT)
    Q_PROPERTY(cQtBooleanSwitchDriver* fxFullRangeDriver READ GetFXFullRangeDriver CONSTANT)
    Q_PROPERTY(cLibraryPopupBackend* libraryPopupBackend READ GetLibraryPopupBackend CONSTANT)
    Q_PROPERTY(cChannel* channel READ GetChannel NOTIFY channelChanged)
public:
    // One band's channel selector parameters; 0 where the band has none.
    struct sBandParameters
    {
        const char* mName;
        UWORD mMinimumFrequency;
        UWORD mMaximumFrequency;
        UWORD mWidth;
        UWORD mFrequency;
        UWORD mGain;
        UWORD mFrequencyRange;
        UWORD mBypass;
        UWORD mType;
    };
    static const sBandParameters kBands[6];
    // The first four bands are on both pages; the filters only on the channel page.
    static constexpr int kNumberOfEQBands = 4;
    static constexpr int kNumberOfBands = 6;
    static constexpr UWORD kInOut = 0x104A;
    static constexpr UWORD kFullRange = 0x1000;
    static constexpr UWORD kLHSMeter = 0x18F2;
    static constexpr UWORD kRHSMeter = 0x18F4;
    static constexpr UWORD kBandPassDefault = 26007;

    cPEQFormBackend(const cControlData& controlData, bool fxUnit, QObject* parent);
    ~cPEQFormBackend() override;

    void DestroyDrivers();

    // The attribute object the named full-range switch links to, with the engine's name prefix.
    static std::string AttributesName(const char* name);

    bool IsFXUnit() const { return mFXUnit; }
    cChannel* GetChannel() const { return mChannel.data(); }
    cPEQDriver* GetPEQGraphDriver() const { return mGraph; }
    cQtSignalSlotMeterDriver* GetLHSOutputMeterDriver() const { return mLHSMeter; }
    cQtSignalSlotMeterDriver* GetRHSOutputMeterDriver() const { return mRHSMeter; }
    QQmlObjectListModel<cPEQBandDrivers>* GetBands() const { return mBands; }
    cQtBooleanSwitchDriver* GetBypassDriver() const { return mBypass; }
    cQtBooleanSwitchDriver* GetFillCurvesDriver() const { return mFillCurves; }
    cQtBooleanSwitchDriver* GetInputFullRangeDriver() const { return mInputFullRange; }
    cQtBooleanSwitchDriver* GetMixFullRangeDriver() const { return mMixFullRange; }
    cQtBooleanSwitchDriver* GetFXFullRangeDriver() const { return mFXFullRange; }
    cLibraryPopupBackend* GetLibraryPopupBackend() const { return mLibraryPopup; }

public slots:
    // A channel with neither a channel PEQ nor an FX-unit PEQ is ignored.
    void ChangeChannel(cChannel* channel);

signals:
    void channelChanged(cChannel* channel);

private:
    void CreateUI();
    void CreateBandDrivers();
    void CreateStaticAssignments();
    void AssignBands(const char* name);

    const bool mFXUnit;
    QPointer<cChannel> mChannel;
    cPEQDriver* mGraph = nullptr;
    QQmlObjectListModel<cPEQBandDrivers>* mBands = nullptr;
    cQtBooleanSwitchDriver* mBypass = nullptr;
    cQtSignalSlotMeterDriver* mLHSMeter = nullptr;
    cQtSignalSlotMeterDriver* mRHSMeter = nullptr;
    cLibraryPopupBackend* mLibraryPopup = nullptr;
    cQtBooleanSwitchDriver* mFillCurves = nullptr;
    cQtBooleanSwitchDriver* mInputFullRange = nullptr;
    cQtBooleanSwitchDriver* mMixFullRange = nullptr;
    cQtBooleanSwitchDriver* mFXFullRange = nullptr;
};
