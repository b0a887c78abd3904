#pragma once

// The processing overview's strip of one mix output (group, aux, main, matrix): the drivers of
// the external input's preamp and SRC bypass, the trim's polarity, the insert A summary, the PEQ,
// graphic EQ and 12-band EQ curves, the compressor graph, the meters, the pan of the send between
// the strip's channel and the current mix, and that send, linked by name to engine objects. The
// same object serves the south strips' channel display. Every link remembers what it was made
// with and is removed before it is made again, so a driver never holds two links after a mix,
// meter source, socket or configuration change.
// Made by the counted handle on the QML engine thread and used there only; no lock. Links are
// queued on the system builder; the drivers take the message-poll lock themselves.
#include "Common/StageBox/MixerConfigurationSettings.h"
#include "Common/TouchScreen/UIManagers/MultiChannelStripBackEnd.h"
#include "JVNet/Core/Types.h"
#include "Surface/Core/Strips/ChannelStripControl.h"
#include "TouchScreen/Forms/Processing/Overview/MultiChannelStripLink.h"

#include <QMetaObject>
#include <QPointer>

class cChannel;
class cCompGraphBackend;
class cGEQDriver;
class cInsertSummaryDriver;
class cMeterHubDriver;
class cPEQDriver;
class cQtBooleanSwitchDriver;
class cQtIntegerSwitchDriver;
class cQtSignalSlotContinuousControllerDriver;
class cQtSignalSlotMeterDriver;
class cRoutingSendData;
class cSocket;

class cMultiChannelMixOutputStripBackEnd : public cMultiChannelStripBackEnd
{
    Q_OBJECT
    Q_PROPERTY(cMeterHubDriver* channelMeterHubLeftDriver READ GetNoHub NOTIFY channelMeterHubLeftDriverChanged)
    Q_PROPERTY(cMeterHubDriver* channelMeterHubRightDriver READ GetNoHub NOTIFY channelMeterHubRightDriverChanged)
    Q_PROPERTY(cMeterHubDriver* preampMeterHubLeftDriver READ GetNoHub NOTIFY preampMeterHubLeftDriverChanged)
    Q_PROPERTY(cMeterHubDriver* preampMeterHubRightDriver READ GetNoHub NOTIFY preampMeterHubRightDriverChanged)
    Q_PROPERTY(cMeterHubDriver* compGRMeterHubDriver READ GetNoHub NOTIFY compGRMeterHubDriverChanged)
    Q_PROPERTY(cQtSignalSlotMeterDriver* preampMeterLeftDriver MEMBER mPreampMeterLeft CONSTANT)
    Q_PROPERTY(cQtSignalSlotMeterDriver* preampMeterRightDriver MEMBER mPreampMeterRight CONSTANT)
    Q_PROPERTY(cQtSignalSlotMeterDriver* compGRMeterDriver MEMBER mCompGRMeter CONSTANT)
    Q_PROPERTY(cQtSignalSlotMeterDriver* channelMeterLeftDriver MEMBER mChannelMeterLeft CONSTANT)
    Q_PROPERTY(cQtSignalSlotMeterDriver* channelMeterRightDriver MEMBER mChannelMeterRight CONSTANT)
    Q_PROPERTY(cQtSignalSlotContinuousControllerDriver* preampDriver MEMBER mPreamp CONSTANT)
    Q_PROPERTY(cQtBooleanSwitchDriver* padDriver MEMBER mPad CONSTANT)
    Q_PROPERTY(cQtBooleanSwitchDriver* phantomPowerDriver MEMBER mPhantomPower CONSTANT)
    Q_PROPERTY(cQtBooleanSwitchDriver* polDriver MEMBER mPol CONSTANT)
    Q_PROPERTY(cQtBooleanSwitchDriver* srcBypassDriver MEMBER mSRCBypass CONSTANT)
    Q_PROPERTY(cInsertSummaryDriver* insertDriver MEMBER mInsert CONSTANT)
    Q_PROPERTY(cPEQDriver* peqGraphDriver MEMBER mPEQ CONSTANT)
    Q_PROPERTY(cPEQDriver* neq12GraphDriver MEMBER mNEQ12 CONSTANT)
    Q_PROPERTY(cGEQDriver* geqGraphDriver MEMBER mGEQ CONSTANT)
    Q_PROPERTY(cQtIntegerSwitchDriver* geqTypeDriver MEMBER mGEQType CONSTANT)
    Q_PROPERTY(cCompGraphBackend* compGraphBackend MEMBER mCompGraph CONSTANT)
    Q_PROPERTY(cQtSignalSlotContinuousControllerDriver* panDriver MEMBER mPan CONSTANT)
    Q_PROPERTY(cRoutingSendData* routingSendData MEMBER mSend CONSTANT)
    Q_PROPERTY(int panType READ GetPanType NOTIFY panTypeChanged)
    Q_PROPERTY(bool hasSRCBypass READ HasSRCBypass NOTIFY hasSRCBypassChanged)
    Q_PROPERTY(cChannel* mixChannel READ GetMixChannel NOTIFY mixChannelChanged)
public:
    // The preamp object's gain, 48V and pad; the digital attenuator's polarity.
    static constexpr UWORD kPreampGainParameter = 0x1001;
    static constexpr UWORD kPhantomPowerParameter = 0x1003;
    static constexpr UWORD kPadParameter = 0x1004;
    static constexpr UWORD kPolarityParameter = 0x1001;
    // The graphic EQ intermediate: bypass, type, band data and redraw.
    static constexpr UWORD kGEQBypassParameter = 0x1000;
    static constexpr UWORD kGEQTypeParameter = 0x1003;
    static constexpr UWORD kGEQBandParameter = 0x1004;
    static constexpr UWORD kGEQRedrawParameter = 0x1005;
    // The graphic EQ type that runs it as the 12-band PEQ.
    static constexpr int kGEQExtPEQ = 4;
    // The main's own pan, one a main bus.
    static constexpr UWORD kMainPanParameter = 0x8832;
    static constexpr UBYTE kNEQ12Bands = 12;
    static constexpr UBYTE kGEQBands = 28;
    static constexpr UBYTE kPEQBands = 4;

    explicit cMultiChannelMixOutputStripBackEnd(cChannel* channel, QObject* parent = nullptr);
    ~cMultiChannelMixOutputStripBackEnd() override;

    eStripType GetStripType() const override { return MixOutput; }
    cChannel* GetChannel() const override { return mChannel; }
    bool IsUsingNEQ12() const override;
    void CreateRemoveAllAssignments(bool remove, bool partial) override;
    void DestroyDrivers() override;

    int GetPanType() const { return int(mPanType); }
    bool HasSRCBypass() const { return mHasSRCBypass; }
    cChannel* GetMixChannel() const { return mMixChannel.data(); }
    cMeterHubDriver* GetNoHub() const { return nullptr; }

    cQtSignalSlotMeterDriver* GetPreampMeterLeftDriver() const { return mPreampMeterLeft; }
    cQtSignalSlotMeterDriver* GetPreampMeterRightDriver() const { return mPreampMeterRight; }
    cQtSignalSlotMeterDriver* GetCompGRMeterDriver() const { return mCompGRMeter; }
    cQtSignalSlotMeterDriver* GetChannelMeterLeftDriver() const { return mChannelMeterLeft; }
    cQtSignalSlotMeterDriver* GetChannelMeterRightDriver() const { return mChannelMeterRight; }
    cQtSignalSlotContinuousControllerDriver* GetPreampDriver() const { return mPreamp; }
    cQtBooleanSwitchDriver* GetPolDriver() const { return mPol; }
    cQtIntegerSwitchDriver* GetGEQTypeDriver() const { return mGEQType; }
    cQtSignalSlotContinuousControllerDriver* GetPanDriver() const { return mPan; }
    cRoutingSendData* GetRoutingSendData() const { return mSend; }

    // What is linked now, for each group of links.
    enum eLink
    {
        LINK_PREAMP,
        LINK_SRC_BYPASS,
        LINK_PREAMP_METER_LEFT,
        LINK_PREAMP_METER_RIGHT,
        LINK_COMP_GR_METER,
        LINK_CHANNEL_METER_LEFT,
        LINK_CHANNEL_METER_RIGHT,
        LINK_PAN,
        LINK_INSERT,
        LINK_POL,
        LINK_EQ,
        LINK_GEQ,
        LINK_COMP_GRAPH,
        LINK_COUNT,
    };
    const sMultiChannelStripLink& GetLink(eLink link) const { return mLinks[link]; }
    cChannel* GetSendLinkedMix() const { return mSendMix.data(); }
    bool AreAssignmentsMade() const { return mConnected; }
    int GetTimesAssignmentsMade() const { return mTimesMade; }
    bool AreDriversDestroyed() const { return mDestroyed; }

    // A channel the strip links: a mix that is not an FX send, shown as its left leg.
    static bool IsValidChannel(const cChannel* channel);

signals:
    void panTypeChanged();
    void hasSRCBypassChanged();
    void mixChannelChanged(cChannel* mix);
    // Never emitted: this strip has no meter hubs.
    void channelMeterHubLeftDriverChanged();
    void channelMeterHubRightDriverChanged();
    void preampMeterHubLeftDriverChanged();
    void preampMeterHubRightDriverChanged();
    void compGRMeterHubDriverChanged();

public slots:
    void RefreshSocketPreamp();
    void RefreshSocketSRCBypass();
    void RefreshMeterPoint();
    void UpdatePanVisibility();
    void MixerConfigurationChanged();
    void SetMixChannel(cChannel* mix);

private:
    cSocket* FeedingSocket() const;
    void LinkPreamp(bool remove);
    void LinkSRCBypass(bool remove);
    void LinkMeters(bool remove);
    void LinkChannelMeters(bool remove);
    void LinkPan(bool remove);
    void LinkSend(bool remove);
    void LinkInsert(bool remove);
    void LinkPol(bool remove);
    void LinkEQ(bool remove);
    void LinkCompGraph(bool remove);
    UWORD PanParameter(std::string& object) const;

    cChannel* const mChannel;
    // The channel's key when the drivers were named by it.
    const sChannelStripKey mNamedKey;
    QPointer<cChannel> mMixChannel;
    cQtSignalSlotMeterDriver* mPreampMeterLeft = nullptr;
    cQtSignalSlotMeterDriver* mPreampMeterRight = nullptr;
    cQtSignalSlotMeterDriver* mCompGRMeter = nullptr;
    cQtSignalSlotMeterDriver* mChannelMeterLeft = nullptr;
    cQtSignalSlotMeterDriver* mChannelMeterRight = nullptr;
    cQtSignalSlotContinuousControllerDriver* mPreamp = nullptr;
    cQtBooleanSwitchDriver* mPad = nullptr;
    cQtBooleanSwitchDriver* mPhantomPower = nullptr;
    cQtBooleanSwitchDriver* mPol = nullptr;
    cQtBooleanSwitchDriver* mSRCBypass = nullptr;
    cInsertSummaryDriver* mInsert = nullptr;
    cPEQDriver* mPEQ = nullptr;
    cPEQDriver* mNEQ12 = nullptr;
    cGEQDriver* mGEQ = nullptr;
    cQtIntegerSwitchDriver* mGEQType = nullptr;
    cCompGraphBackend* mCompGraph = nullptr;
    cQtSignalSlotContinuousControllerDriver* mPan = nullptr;
    cRoutingSendData* mSend = nullptr;
    nPanTypes::ePanType mPanType = nPanTypes::Main;
    bool mHasSRCBypass = false;
    // The sockets followed now, for their preamp and SRC bypass changes.
    QPointer<cSocket> mPreampSocket;
    QPointer<cSocket> mSRCSocket;
    QMetaObject::Connection mPreampSocketConnection;
    QMetaObject::Connection mSRCSocketConnection;
    sMultiChannelStripLink mLinks[LINK_COUNT];
    QPointer<cChannel> mSendMix;
    bool mSendLinked = false;
    bool mConnected = false;
    bool mDestroyed = false;
    int mTimesMade = 0;
};
