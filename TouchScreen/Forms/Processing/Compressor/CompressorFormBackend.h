#pragma once

// The compressor page of the processing screen: the in/out switch, the model
// watcher, the parallel path (on, dry and wet), the side-chain panel, the
// histogram, the library and one back end per model family, all made and
// linked once at construction to the screen's channel selector and the
// metering repeater; choosing another model on the engine side only changes
// which QML panel shows. The page follows the selected channel that has a
// compressor (input channels and mixes with processing) for its histogram
// and side-chain source, and forgets it when a configuration change rebuilds
// that kind of channel. Made by the processing screen on the GUI thread;
// DestroyDrivers goes before deletion.
#include "JVNet/Core/Types.h"
#include "QtGUIComponents/ControlData.h"

#include <QObject>
#include <QPointer>

#include <array>

class cChannel;
class cComp16TBackend;
class cComp16VUBackend;
class cCompAmplifier76Backend;
class cCompBUSBackend;
class cCompDynaCompBackend;
class cCompLevelAmpBackend;
class cCompManualBackend;
class cCompModelBackend;
class cCompOptoBackend;
class cHistogramBackend;
class cLibraryPopupBackend;
class cQtBooleanSwitchDriver;
class cQtIntegerSwitchDriver;
class cQtNonLinearContinuousControllerDriver;
class cSideChainBackend;

class cCompressorFormBackend : public QObject, public cControlData
{
    Q_OBJECT
    Q_PROPERTY(cChannel* channel READ GetChannel NOTIFY channelChanged)
    Q_PROPERTY(cSideChainBackend* sideChainBackend READ GetSideChainBackend CONSTANT)
    Q_PROPERTY(cLibraryPopupBackend* libraryPopupBackend READ GetLibraryPopupBackend CONSTANT)
    Q_PROPERTY(cQtBooleanSwitchDriver* inOutDriver READ GetInOutDriver CONSTANT)
    Q_PROPERTY(cQtIntegerSwitchDriver* typeDriver READ GetTypeDriver CONSTANT)
    Q_PROPERTY(cHistogramBackend* histogramBackend READ GetHistogramBackend CONSTANT)
    Q_PROPERTY(cQtBooleanSwitchDriver* bypassDriver READ GetInOutDriver CONSTANT)
    Q_PROPERTY(cQtNonLinearContinuousControllerDriver* parallelDryDriver READ GetParallelDryDriver CONSTANT)
    Q_PROPERTY(cQtNonLinearContinuousControllerDriver* parallelWetDriver READ GetParallelWetDriver CONSTANT)
    Q_PROPERTY(cQtBooleanSwitchDriver* parallelSwitchDriver READ GetParallelSwitchDriver CONSTANT)
    Q_PROPERTY(cCompManualBackend* compManualBackend READ GetCompManualBackend CONSTANT)
    Q_PROPERTY(cComp16TBackend* comp16TBackend READ GetComp16TBackend CONSTANT)
    Q_PROPERTY(cComp16VUBackend* comp16VUBackend READ GetComp16VUBackend CONSTANT)
    Q_PROPERTY(cCompOptoBackend* compOptoBackend READ GetCompOptoBackend CONSTANT)
    Q_PROPERTY(cCompAmplifier76Backend* compAmplifier76Backend READ GetCompAmplifier76Backend CONSTANT)
    Q_PROPERTY(cCompDynaCompBackend* compDynaCompBackend READ GetCompDynaCompBackend CONSTANT)
    Q_PROPERTY(cCompLevelAmpBackend* compLevelAmpBackend READ GetCompLevelAmpBackend CONSTANT)
    Q_PROPERTY(cCompBUSBackend* compBUSBackend READ GetCompBUSBackend CONSTANT)
public:
    static constexpr UWORD kInOut = 0x105B;
    static constexpr UWORD kModel = 0x105D;
    static constexpr UWORD kParallel = 0x1075;
    static constexpr UWORD kDry = 0x1076;
    static constexpr UWORD kWet = 0x1077;

    cCompressorFormBackend(const cControlData& controlData, QObject* parent);
    ~cCompressorFormBackend() override;

    void DestroyDrivers();
    void CreatePermissionsBlocks() {}
    void UpdatePermissionsBlocks() {}
    void UpdateTFTConnectedControls() {}

    cChannel* GetChannel() const { return mChannel.data(); }
    cSideChainBackend* GetSideChainBackend() const { return mSideChain; }
    cLibraryPopupBackend* GetLibraryPopupBackend() const { return mLibraryPopup; }
    cQtBooleanSwitchDriver* GetInOutDriver() const { return mInOut; }
    cQtIntegerSwitchDriver* GetTypeDriver() const { return mType; }
    cHistogramBackend* GetHistogramBackend() const { return mHistogram; }
    cQtNonLinearContinuousControllerDriver* GetParallelDryDriver() const { return mDry; }
    cQtNonLinearContinuousControllerDriver* GetParallelWetDriver() const { return mWet; }
    cQtBooleanSwitchDriver* GetParallelSwitchDriver() const { return mParallel; }
    cCompManualBackend* GetCompManualBackend() const { return mManual; }
    cComp16TBackend* GetComp16TBackend() const { return m16T; }
    cComp16VUBackend* GetComp16VUBackend() const { return m16VU; }
    cCompOptoBackend* GetCompOptoBackend() const { return mOpto; }
    cCompAmplifier76Backend* GetCompAmplifier76Backend() const { return m76; }
    cCompDynaCompBackend* GetCompDynaCompBackend() const { return mDynaComp; }
    cCompLevelAmpBackend* GetCompLevelAmpBackend() const { return mLevelAmp; }
    cCompBUSBackend* GetCompBUSBackend() const { return mBUS; }

public slots:
    // A null channel or one without a compressor is ignored.
    void ChangeChannel(cChannel* channel);
    void InputConfigurationChanged();
    void MixerConfigurationChanged();

signals:
    void channelChanged(cChannel* channel);
    void RequestSideChainGraphBandSelection(UBYTE band);
    void RequestSideChainGraphBandPassSelection();

private:
    void CreateUI();
    void CreateStaticAssignments();
    void ForgetChannelOfKind(int kind);
    // The model back ends in their order of linking and teardown.
    std::array<cCompModelBackend*, 8> Models() const;

    QPointer<cChannel> mChannel;
    cSideChainBackend* mSideChain = nullptr;
    cQtIntegerSwitchDriver* mType = nullptr;
    cQtBooleanSwitchDriver* mInOut = nullptr;
    cQtNonLinearContinuousControllerDriver* mDry = nullptr;
    cQtNonLinearContinuousControllerDriver* mWet = nullptr;
    cQtBooleanSwitchDriver* mParallel = nullptr;
    cCompManualBackend* mManual = nullptr;
    cComp16TBackend* m16T = nullptr;
    cComp16VUBackend* m16VU = nullptr;
    cCompOptoBackend* mOpto = nullptr;
    cCompAmplifier76Backend* m76 = nullptr;
    cCompDynaCompBackend* mDynaComp = nullptr;
    cCompLevelAmpBackend* mLevelAmp = nullptr;
    cCompBUSBackend* mBUS = nullptr;
    cHistogramBackend* mHistogram = nullptr;
    cLibraryPopupBackend* mLibraryPopup = nullptr;
};
