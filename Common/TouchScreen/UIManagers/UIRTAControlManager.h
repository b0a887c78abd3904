#pragma once

// The touch screen's model of the real-time analyser (QML "RTAMeters", the
// holder's rtaMeters) and its net object "UI RTA Control Manager": the band
// lists of the RTA graph, of the PEQ overlay and of the GEQ (whose rows are
// the RTA graph's own items), the level history and peak of the analysed
// signal, the source data the pages read and change, and the channel the
// engine analyses. Frames arrive on the syscall thread; the band items change
// on the GUI thread only, from a queued copy of each frame. What a message
// changes is signalled on the GUI thread, after the delivery: no signal goes
// out under the message-poll lock or either mutex. Lock order:
// mSourceMutex and mMeterMutex are never held together; the message-poll
// lock is taken with neither held. Created by the holder on the GUI thread,
// released with DestroyDrivers and a deferred delete.
#include "Common/RTAProcessedMeterData.h"
#include "Common/TouchScreen/UIManagers/ChannelStripKeyMetaType.h"
#include "Common/RTASourceData.h"
#include "JVNet/Core/Convert.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Types.h"
#include "QtGUIComponents/Drivers/QtListBoxBackend.h"
#include "TouchScreen/Core/QQmlObjectListModel.h"

#include <QMutex>
#include <QObject>

#include <deque>
#include <functional>
#include <string>

class cQtBooleanSwitchDriver;
class cQtIntegerSwitchDriver;
class cQtSignalSlotContinuousControllerDriver;
class cQtSignalSlotMeterDriver;
class cRTABand;

// The analyser's visualisation modes as the pages name them (QML "RTA").
namespace nRTAVisualisation
{
Q_NAMESPACE
enum eVisualisationMode
{
    LINE_GRAPH = 0,
    BAR_GRAPH = 1,
    SONOGRAM = 2,
};
Q_ENUM_NS(eVisualisationMode)
} // namespace nRTAVisualisation

class cUIRTAControlManager : public QObject, public cNetObject
{
    Q_OBJECT
    Q_PROPERTY(QObject* bands READ GetBands CONSTANT)
    Q_PROPERTY(QObject* bandsScaledForPEQ READ GetBandsScaledForPEQ CONSTANT)
    Q_PROPERTY(QObject* geqBands READ GetGEQBands CONSTANT)
    Q_PROPERTY(QObject* peqRTADBRangeMinDriver READ GetPeqRTADBRangeMinDriverObject CONSTANT)
    Q_PROPERTY(QObject* peqRTADBRangeMaxDriver READ GetPeqRTADBRangeMaxDriverObject CONSTANT)
    Q_PROPERTY(QObject* peqRTAOpacityDriver READ GetPeqRTAOpacityDriverObject CONSTANT)
    Q_PROPERTY(QObject* peqRTATypeDriver READ GetPeqRTATypeDriverObject CONSTANT)
    Q_PROPERTY(QObject* peqShowRTADriver READ GetPeqShowRTADriverObject CONSTANT)
    Q_PROPERTY(QObject* peqRTATopYFractionDriver READ GetPeqRTATopYFractionDriverObject CONSTANT)
    Q_PROPERTY(QObject* peqRTABottomYFractionDriver READ GetPeqRTABottomYFractionDriverObject CONSTANT)
    Q_PROPERTY(QObject* visualisationModeDriver READ GetVisualisationModeDriverObject CONSTANT)
    Q_PROPERTY(QObject* rtaRMSAttackDriver READ GetRtaRMSAttackDriverObject CONSTANT)
    Q_PROPERTY(QObject* rtaRMSDecayDriver READ GetRtaRMSDecayDriverObject CONSTANT)
    Q_PROPERTY(QObject* rtaCurrentPeakDriver READ GetRtaCurrentPeakDriverObject CONSTANT)
    Q_PROPERTY(QObject* rtaResetDriver READ GetRtaResetDriverObject CONSTANT)
    Q_PROPERTY(QObject* rtaPauseDriver READ GetRtaPauseDriverObject CONSTANT)
    Q_PROPERTY(QObject* rtaLFDampingDriver READ GetRtaLFDampingDriverObject CONSTANT)
    Q_PROPERTY(QObject* rtaShowMaxDriver READ GetRtaShowMaxDriverObject CONSTANT)
    Q_PROPERTY(QObject* rtaShowRMSDriver READ GetRtaShowRMSDriverObject CONSTANT)
    Q_PROPERTY(QObject* rtaShowCurrentPeakDriver READ GetRtaShowCurrentPeakDriverObject CONSTANT)
    Q_PROPERTY(QObject* peqRTAOnDriver READ GetPeqRTAOnDriverObject CONSTANT)
    Q_PROPERTY(QObject* rtaShowPeakBandSwitchDriver READ GetRtaShowPeakBandSwitchDriverObject CONSTANT)
    Q_PROPERTY(QObject* sourceTypeDriver READ GetSourceTypeDriverObject CONSTANT)
    Q_PROPERTY(sChannelStripKey currentChannelSource READ GetCurrentChannelSource NOTIFY
                   RTACurrentChannelSourceUpdated)
    Q_PROPERTY(QObject* rtaSignalMeter READ GetRtaSignalMeterObject CONSTANT)
    Q_PROPERTY(QObject* followLeftEnableDriver READ GetFollowLeftEnableDriverObject CONSTANT)
    Q_PROPERTY(QObject* followRightEnableDriver READ GetFollowRightEnableDriverObject CONSTANT)
    Q_PROPERTY(bool channelLocked READ IsChannelLocked WRITE setChannelLocked NOTIFY rtaSourceDataUpdated)
    Q_PROPERTY(sChannelStripKey channelLockedKey READ GetChannelLockedKey NOTIFY rtaSourceDataUpdated)
    Q_PROPERTY(bool paflOverride READ IsPAFLOverride WRITE setPAFLOverride NOTIFY rtaSourceDataUpdated)
    Q_PROPERTY(int paflOverrideNumber READ GetPAFLOverrideNumber WRITE setPAFLOverrideNumber NOTIFY
                   rtaSourceDataUpdated)
    Q_PROPERTY(QObject* sonogramDBRangeMinDriver READ GetSonogramDBRangeMinDriverObject CONSTANT)
    Q_PROPERTY(QObject* sonogramDBRangeMaxDriver READ GetSonogramDBRangeMaxDriverObject CONSTANT)
public:
    enum eRTASourceType
    {
        FollowSel = 0,
        ExternalControl = 1,
        ChannelLocked = 2,
    };
    Q_ENUM(eRTASourceType)

    static constexpr const char* kName = "UI RTA Control Manager";
    static constexpr UWORD kNumberOfParameters = 33;
    static constexpr UWORD SOURCE_DATA = 0x1001;
    static constexpr UWORD ACTIVE_CHANNEL = 0x1003;
    static constexpr UWORD COMBINED_METER_DATA = 0x1009;
    static constexpr UWORD SONOGRAM_METER_DATA = 0x100A;
    static constexpr UWORD PAUSE = 0x101F;
    static constexpr UWORD kRepeaterRTA = 0x18E4;
    static constexpr UWORD kRepeaterSonogram = 0x18E5;
    static constexpr int kLevelHistoryLength = 25;
    // The PEQ overlay is drawn this much below the range the pages set.
    static constexpr GAIN kPEQOverlayOffset = 4608;
    // The signal meter's range: -78 dB to 0 dB.
    static constexpr GAIN kSignalMeterBottom = -19968;
    static constexpr GAIN kSignalMeterTop = 0;

    // "RTAMeters", "RTABand" and the "RTA" modes in the pages' module "Trelon", none creatable from QML,
    // and the drivers' module "JVDrivers".
    static void RegisterQmlTypes();

    // Made on the GUI thread under the message-poll lock.
    explicit cUIRTAControlManager(QObject* parent);
    ~cUIRTAControlManager() override;

    // The links of the drivers and of the manager itself, by this system's prefixes.
    void CreateAssignments();
    void CreateAssignments(const std::string& surfacePrefix, const std::string& stageBoxPrefix);
    void DestroyDrivers();

    // Syscall thread.
    void EntrypointMessage(cJVNetMessage& message) override;

    sRTASourceData GetRTASourceData() const;
    void UISetRTASourceData(const sRTASourceData& data);
    bool NetworkExtractRTASourceData(const cJVNetMessage& message);
    void SetUIMeterDataToLatest(sRTACombinedMeterData& data) const;
    GAIN GetRTASourceMeterPeak() const;
    bool IsPaused() const;

    QQmlObjectListModel<cRTABand>* GetBandList() const { return mBands; }
    QQmlObjectListModel<cRTABand>* GetPEQBandList() const { return mBandsScaledForPEQ; }
    QQmlObjectListModel<cRTABand>* GetGEQBandList() const { return mGEQBands; }
    QObject* GetBands() const { return mBands; }
    QObject* GetBandsScaledForPEQ() const { return mBandsScaledForPEQ; }
    QObject* GetGEQBands() const { return mGEQBands; }
    sChannelStripKey GetCurrentChannelSource() const { return mCurrentChannel; }
    int GetCurrentChannelType() const { return int(mCurrentChannel.mChannelStripType); }
    int GetCurrentChannelNumber() const { return mCurrentChannel.mChannelStripTypeNumber; }
    bool IsChannelLocked() const { return GetRTASourceData().mChannelLocked; }
    sChannelStripKey GetChannelLockedKey() const { return GetRTASourceData().mChannelLockedKey; }
    bool IsPAFLOverride() const { return GetRTASourceData().mPAFLOverride; }
    int GetPAFLOverrideNumber() const { return GetRTASourceData().mPAFLOverrideNumber; }

    // The drivers as the pages see them.
    QObject* GetPeqRTADBRangeMinDriverObject() const;
    QObject* GetPeqRTADBRangeMaxDriverObject() const;
    QObject* GetPeqRTAOpacityDriverObject() const;
    QObject* GetPeqRTATypeDriverObject() const;
    QObject* GetPeqShowRTADriverObject() const;
    QObject* GetPeqRTATopYFractionDriverObject() const;
    QObject* GetPeqRTABottomYFractionDriverObject() const;
    QObject* GetVisualisationModeDriverObject() const;
    QObject* GetRtaRMSAttackDriverObject() const;
    QObject* GetRtaRMSDecayDriverObject() const;
    QObject* GetRtaCurrentPeakDriverObject() const;
    QObject* GetRtaResetDriverObject() const;
    QObject* GetRtaPauseDriverObject() const;
    QObject* GetRtaLFDampingDriverObject() const;
    QObject* GetRtaShowMaxDriverObject() const;
    QObject* GetRtaShowRMSDriverObject() const;
    QObject* GetRtaShowCurrentPeakDriverObject() const;
    QObject* GetPeqRTAOnDriverObject() const;
    QObject* GetRtaShowPeakBandSwitchDriverObject() const;
    QObject* GetSourceTypeDriverObject() const;
    QObject* GetRtaSignalMeterObject() const;
    QObject* GetFollowLeftEnableDriverObject() const;
    QObject* GetFollowRightEnableDriverObject() const;
    QObject* GetSonogramDBRangeMinDriverObject() const;
    QObject* GetSonogramDBRangeMaxDriverObject() const;
    cQtSignalSlotContinuousControllerDriver* GetPEQRTADBRangeMinDriver() const { return mPEQRTADBRangeMinDriver; }
    cQtSignalSlotContinuousControllerDriver* GetPEQRTADBRangeMaxDriver() const { return mPEQRTADBRangeMaxDriver; }
    cQtSignalSlotContinuousControllerDriver* GetRTARMSAttackDriver() const { return mRTARMSAttackDriver; }
    cQtSignalSlotContinuousControllerDriver* GetRTARMSDecayDriver() const { return mRTARMSDecayDriver; }
    cQtBooleanSwitchDriver* GetFollowLeftEnableDriver() const { return mFollowLeftEnableDriver; }
    cQtBooleanSwitchDriver* GetFollowRightEnableDriver() const { return mFollowRightEnableDriver; }
    cQtListBoxBackend<eRTASourceType>* GetSourceTypeDriver() const { return mSourceTypeDriver; }
    cQtSignalSlotMeterDriver* GetRTASignalMeter() const { return mRTASignalMeter; }

public slots:
    // The PEQ overlay's range from the two dB range drivers, 18 dB lower.
    void UpdatePEQRTADBRange();
    // The decay follows the attack's position in its range.
    void RTARMSAttackChanged();
    void UpdateSourceTypeDriver();
    void setChannelLocked(bool locked);
    // The right leg of a stereo pair stands for its left one.
    void setChannelLockedKey(eChannelStripType type, int number);
    void setPAFLOverride(bool override);
    void setPAFLOverrideNumber(int number);

signals:
    void RTAMeterDataUpdated();
    void rtaSourceDataUpdated();
    void RTACurrentChannelSourceUpdated();
    void NetworkUpdateCurrentChannelSource(eChannelStripType type, UBYTE number);
    void NewSonogramData(bool RTAMeterDataPaused, sRTASonogramCombinedMeterData data);
    // A copy of the frame just taken and the peak of the level history, for the GUI thread.
    void NetworkNewFrame(sRTACombinedMeterData frame, int peak);

private slots:
    void NetworkSetCurrentChannelSource(eChannelStripType type, UBYTE number);
    void ApplyFrame(sRTACombinedMeterData frame, int peak);

private:
    // Queued to the GUI thread: the signals of what the syscall thread took in.
    void OnGUIThread(std::function<void()> call);
    void CreateDrivers();
    void TakeCurrentChannel(const cJVNetMessage& message);
    void TakeFrame(const cJVNetMessage& message);
    void TakeSonogram(const cJVNetMessage& message);
    void ClearLevelHistory();
    // The index of the source-type list for these source data and follow drivers.
    int SourceTypeFor(const sRTASourceData& data) const;
    // Stores the changed copy, tells the pages and sends it on to the surface.
    void ChangeSourceData(const sRTASourceData& data);
    // A stereo pair is locked by its left leg.
    static sChannelStripKey LockedKeyFor(const sChannelStripKey& key);
    void SendSourceData(const sRTASourceData& data);
    void QueueLink(const std::string& source, UWORD sourceParameter, UWORD ownParameter, bool sync, bool twoWay);
    void LinkDrivers(const std::string& surface, const std::string& engine, const std::string& bankSwitcher);

    mutable QMutex mSourceMutex;
    sRTASourceData mSourceData;
    sChannelStripKey mCurrentChannel = RTAKey(NO_CHANNEL, 0);
    mutable QMutex mMeterMutex;
    sRTACombinedMeterData mMeterData;
    std::deque<GAIN> mLevelHistory;
    GAIN mSourceMeterPeak = kGainOff;
    sRTASonogramCombinedMeterData mSonogramData;
    bool mPaused = false;
    QQmlObjectListModel<cRTABand>* mBands;
    QQmlObjectListModel<cRTABand>* mBandsScaledForPEQ;
    QQmlObjectListModel<cRTABand>* mGEQBands;

    cQtSignalSlotContinuousControllerDriver* mPEQRTADBRangeMinDriver = nullptr;
    cQtSignalSlotContinuousControllerDriver* mPEQRTADBRangeMaxDriver = nullptr;
    cQtSignalSlotContinuousControllerDriver* mPEQRTAOpacityDriver = nullptr;
    cQtBooleanSwitchDriver* mPEQRTATypeDriver = nullptr;
    cQtBooleanSwitchDriver* mPEQShowRTADriver = nullptr;
    cQtSignalSlotContinuousControllerDriver* mPEQRTATopYFractionDriver = nullptr;
    cQtSignalSlotContinuousControllerDriver* mPEQRTABottomYFractionDriver = nullptr;
    cQtIntegerSwitchDriver* mVisualisationModeDriver = nullptr;
    cQtSignalSlotContinuousControllerDriver* mRTARMSAttackDriver = nullptr;
    cQtSignalSlotContinuousControllerDriver* mRTARMSDecayDriver = nullptr;
    cQtSignalSlotContinuousControllerDriver* mRTACurrentPeakDriver = nullptr;
    cQtBooleanSwitchDriver* mRTAResetDriver = nullptr;
    cQtBooleanSwitchDriver* mRTAPauseDriver = nullptr;
    cQtBooleanSwitchDriver* mRTALFDampingDriver = nullptr;
    cQtBooleanSwitchDriver* mRTAShowMaxDriver = nullptr;
    cQtBooleanSwitchDriver* mRTAShowRMSDriver = nullptr;
    cQtBooleanSwitchDriver* mRTAShowCurrentPeakDriver = nullptr;
    cQtBooleanSwitchDriver* mPEQRTAOnDriver = nullptr;
    cQtBooleanSwitchDriver* mRTAShowPeakBandSwitchDriver = nullptr;
    cQtListBoxBackend<eRTASourceType>* mSourceTypeDriver = nullptr;
    cQtSignalSlotMeterDriver* mRTASignalMeter = nullptr;
    cQtBooleanSwitchDriver* mFollowLeftEnableDriver = nullptr;
    cQtBooleanSwitchDriver* mFollowRightEnableDriver = nullptr;
    cQtSignalSlotContinuousControllerDriver* mSonogramDBRangeMinDriver = nullptr;
    cQtSignalSlotContinuousControllerDriver* mSonogramDBRangeMaxDriver = nullptr;
};

Q_DECLARE_METATYPE(sRTACombinedMeterData)
Q_DECLARE_METATYPE(sRTASonogramCombinedMeterData)
