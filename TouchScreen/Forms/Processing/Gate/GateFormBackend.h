#pragma once

// The gate page of the processing screen: the gate graph, attack, hold and
// release, the side-chain panel, the gate's two meters, its histogram and
// library, and the two expander panels. Every control and meter is linked
// once, at construction, to the screen's channel selector and the metering
// repeater, which carry the selected channel's gate, so a channel change
// relinks nothing: the page only follows the selected input channel for its
// histogram and side-chain source. Made by the processing screen on the GUI
// thread; DestroyDrivers goes before deletion.
#include "JVNet/Core/Types.h"
#include "QtGUIComponents/ControlData.h"

#include <QObject>
#include <QPointer>

class cChannel;
class cDualExpander;
class cGateGraphBackend;
class cHistogramBackend;
class cLibraryPopupBackend;
class cQtSignalSlotContinuousControllerDriver;
class cQtSignalSlotMeterDriver;
class cSideChainBackend;
class cSourceExpander;

class cGateFormBackend : public QObject, public cControlData
{
    Q_OBJECT
    Q_PROPERTY(cGateGraphBackend* graphBackend READ GetGraphBackend CONSTANT)
    Q_PROPERTY(cQtSignalSlotContinuousControllerDriver* attackDriver READ GetAttackDriver CONSTANT)
    Q_PROPERTY(cQtSignalSlotContinuousControllerDriver* holdDriver READ GetHoldDriver CONSTANT)
    Q_PROPERTY(cQtSignalSlotContinuousControllerDriver* releaseDriver READ GetReleaseDriver CONSTANT)
    Q_PROPERTY(cSideChainBackend* sideChainBackend READ GetSideChainBackend CONSTANT)
    Q_PROPERTY(cQtSignalSlotMeterDriver* sideChainOutputMeterDriver READ GetSideChainOutputMeterDriver CONSTANT)
    Q_PROPERTY(cQtSignalSlotMeterDriver* gainReductionMeterDriver READ GetGainReductionMeterDriver CONSTANT)
    Q_PROPERTY(cHistogramBackend* histogramBackend READ GetHistogramBackend CONSTANT)
    Q_PROPERTY(cLibraryPopupBackend* libraryPopupBackend READ GetLibraryPopupBackend CONSTANT)
    Q_PROPERTY(cSourceExpander* sourceExpanderBackend READ GetSourceExpanderBackend CONSTANT)
    Q_PROPERTY(cDualExpander* dualExpanderBackend READ GetDualExpanderBackend CONSTANT)
public:
    cGateFormBackend(const cControlData& controlData, QObject* parent);
    ~cGateFormBackend() override;

    void DestroyDrivers();
    void CreatePermissionsBlocks() {}
    void UpdatePermissionsBlocks() {}

    // The input channel the histogram and the side-chain source follow; null until one is selected.
    cChannel* GetChannel() const { return mChannel; }
    cGateGraphBackend* GetGraphBackend() const { return mGraph; }
    cQtSignalSlotContinuousControllerDriver* GetAttackDriver() const { return mAttack; }
    cQtSignalSlotContinuousControllerDriver* GetHoldDriver() const { return mHold; }
    cQtSignalSlotContinuousControllerDriver* GetReleaseDriver() const { return mRelease; }
    cSideChainBackend* GetSideChainBackend() const { return mSideChain; }
    cQtSignalSlotMeterDriver* GetSideChainOutputMeterDriver() const { return mSideChainOutputMeter; }
    cQtSignalSlotMeterDriver* GetGainReductionMeterDriver() const { return mGainReductionMeter; }
    cHistogramBackend* GetHistogramBackend() const { return mHistogram; }
    cLibraryPopupBackend* GetLibraryPopupBackend() const { return mLibraryPopup; }
    cSourceExpander* GetSourceExpanderBackend() const { return mSourceExpander; }
    cDualExpander* GetDualExpanderBackend() const { return mDualExpander; }

public slots:
    // A null channel or one without a gate is ignored: the page stays on its channel.
    void ChangeChannel(cChannel* channel);

signals:
    void RequestSideChainGraphBandSelection(UBYTE band);

private:
    void CreateUI();
    void CreateStaticAssignments();

    // Channels are deleted by a configuration change; the pointer then reads null.
    QPointer<cChannel> mChannel;
    cHistogramBackend* mHistogram = nullptr;
    cSideChainBackend* mSideChain = nullptr;
    cGateGraphBackend* mGraph = nullptr;
    cQtSignalSlotContinuousControllerDriver* mAttack = nullptr;
    cQtSignalSlotContinuousControllerDriver* mRelease = nullptr;
    cQtSignalSlotContinuousControllerDriver* mHold = nullptr;
    cQtSignalSlotMeterDriver* mSideChainOutputMeter = nullptr;
    cQtSignalSlotMeterDriver* mGainReductionMeter = nullptr;
    cSourceExpander* mSourceExpander = nullptr;
    cDualExpander* mDualExpander = nullptr;
    cLibraryPopupBackend* mLibraryPopup = nullptr;
};
