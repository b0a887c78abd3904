#pragma once

// The touch screen's model of the real-time analyser (QML "RTAMeters", the
// holder's rtaMeters) and its net object "UI RTA Control Manager": the band
// lists of the RTA graph, of the PEQ overlay and of the GEQ (whose rows are
// the RTA graph's own items), the level history and peak of the analysed
// signal, the source data the pages read and change, and the channel the
// engine analyses. Frames arrive on the syscall thread; the band items change
// on the GUI thread only, from a queued copy of each frame. Lock order:
// mSourceMutex and mMeterMutex are never held together; the message-poll
// lock is taken with neither held. Created by the holder on the GUI thread,
// released with DestroyDrivers and a deferred delete.
#include "Common/RTAProcessedMeterData.h"
#include "Common/RTASourceData.h"
#include "JVNet/Core/Convert.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Types.h"
#include "TouchScreen/Core/QQmlObjectListModel.h"

#include <QMutex>
#include <QObject>

#include <deque>
#include <string>

class cRTABand;

class cUIRTAControlManager : public QObject, public cNetObject
{
    Q_OBJECT
    Q_PROPERTY(QObject* bands READ GetBands CONSTANT)
    Q_PROPERTY(QObject* bandsScaledForPEQ READ GetBandsScaledForPEQ CONSTANT)
    Q_PROPERTY(QObject* geqBands READ GetGEQBands CONSTANT)
    Q_PROPERTY(int currentChannelType READ GetCurrentChannelType NOTIFY RTACurrentChannelSourceUpdated)
    Q_PROPERTY(int currentChannelNumber READ GetCurrentChannelNumber NOTIFY RTACurrentChannelSourceUpdated)
    Q_PROPERTY(bool channelLocked READ IsChannelLocked WRITE setChannelLocked NOTIFY rtaSourceDataUpdated)
    Q_PROPERTY(bool paflOverride READ IsPAFLOverride WRITE setPAFLOverride NOTIFY rtaSourceDataUpdated)
    Q_PROPERTY(int paflOverrideNumber READ GetPAFLOverrideNumber WRITE setPAFLOverrideNumber NOTIFY
                   rtaSourceDataUpdated)
    Q_PROPERTY(int signalLevel READ GetSignalLevel NOTIFY RTAMeterDataUpdated)
    Q_PROPERTY(int signalPeak READ GetRTASourceMeterPeak NOTIFY RTAMeterDataUpdated)
public:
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

    // "RTAMeters" and "RTABand" in the pages' module "Trelon", neither creatable from QML.
    static void RegisterQmlTypes();

    explicit cUIRTAControlManager(QObject* parent);
    ~cUIRTAControlManager() override;

    // The links to the surface's RTA control and the metering repeater, by this system's prefixes.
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
    int GetCurrentChannelType() const { return int(mCurrentChannel.mChannelStripType); }
    int GetCurrentChannelNumber() const { return mCurrentChannel.mChannelStripTypeNumber; }
    bool IsChannelLocked() const { return GetRTASourceData().mChannelLocked; }
    bool IsPAFLOverride() const { return GetRTASourceData().mPAFLOverride; }
    int GetPAFLOverrideNumber() const { return GetRTASourceData().mPAFLOverrideNumber; }
    int GetSignalLevel() const { return mShownSignalLevel; }

public slots:
    // The PEQ overlay's range from the pages' dB range words, 18 dB lower.
    void UpdatePEQRTADBRange(UWORD minimumWord, UWORD maximumWord);
    void setChannelLocked(bool locked);
    void setChannelLockedKey(int type, int number);
    void setPAFLOverride(bool override);
    void setPAFLOverrideNumber(int number);

signals:
    void RTAMeterDataUpdated();
    void rtaSourceDataUpdated();
    void RTACurrentChannelSourceUpdated();
    void NetworkUpdateCurrentChannelSource(int type, int number);
    void NewSonogramData(bool RTAMeterDataPaused, sRTASonogramCombinedMeterData data);
    // A copy of the frame just taken and the peak of the level history, for the GUI thread.
    void NetworkNewFrame(sRTACombinedMeterData frame, int peak);

private slots:
    void NetworkSetCurrentChannelSource(int type, int number);
    void ApplyFrame(sRTACombinedMeterData frame, int peak);

private:
    void TakeFrame(const cJVNetMessage& message);
    void TakeSonogram(const cJVNetMessage& message);
    void ClearLevelHistory();
    // Stores the changed copy, tells the pages and sends it on to the surface.
    void ChangeSourceData(const sRTASourceData& data);
    void SendSourceData(const sRTASourceData& data);
    void QueueLink(const std::string& source, UWORD sourceParameter, UWORD ownParameter, bool sync, bool twoWay);

    mutable QMutex mSourceMutex;
    sRTASourceData mSourceData;
    sChannelStripKey mCurrentChannel = RTAKey(NO_CHANNEL, 0);
    mutable QMutex mMeterMutex;
    sRTACombinedMeterData mMeterData;
    std::deque<GAIN> mLevelHistory;
    GAIN mSourceMeterPeak = kGainOff;
    sRTASonogramCombinedMeterData mSonogramData;
    bool mPaused = false;
    GAIN mShownSignalLevel = kGainOff;
    QQmlObjectListModel<cRTABand>* mBands;
    QQmlObjectListModel<cRTABand>* mBandsScaledForPEQ;
    QQmlObjectListModel<cRTABand>* mGEQBands;
};

Q_DECLARE_METATYPE(sRTACombinedMeterData)
Q_DECLARE_METATYPE(sRTASonogramCombinedMeterData)
