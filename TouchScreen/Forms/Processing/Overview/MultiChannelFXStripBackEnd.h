#pragma once

// The processing overview's strip of one FX send or FX return: which effect the strip's FX unit
// runs, the FX return's PEQ curve, the pan of the send between the strip's channel and the current
// mix, that send, and the channel meters. Every link remembers what it was made with and is
// removed before it is made again, so a driver never holds two links after a mix, configuration
// or unit change. A unit number with no unit in the rack leaves the type at 0 and connects nothing.
// Made by the counted handle on the QML engine thread and used there only; no lock. Links are
// queued on the system builder; the drivers take the message-poll lock themselves.
#include "Common/TouchScreen/FXUnits/FXUnit.h"
#include "Common/TouchScreen/UIManagers/MultiChannelStripBackEnd.h"
#include "JVNet/Core/Types.h"
#include "Surface/Core/Strips/ChannelStripControl.h"
#include "TouchScreen/Forms/Processing/Overview/MultiChannelStripLink.h"

#include <QPointer>

class cChannel;
class cFXRack;
class cFXUnit;
class cMeterHubDriver;
class cPEQDriver;
class cQtSignalSlotContinuousControllerDriver;
class cQtSignalSlotMeterDriver;
class cRoutingSendData;

class cMultiChannelFXStripBackEnd : public cMultiChannelStripBackEnd
{
    Q_OBJECT
    Q_PROPERTY(int fxUnitType READ GetFXUnitType NOTIFY fxUnitTypeChanged)
    Q_PROPERTY(cPEQDriver* peqGraphDriver MEMBER mPEQ CONSTANT)
    Q_PROPERTY(cQtSignalSlotContinuousControllerDriver* panDriver MEMBER mPan CONSTANT)
    Q_PROPERTY(cRoutingSendData* routingSendData MEMBER mSend CONSTANT)
    Q_PROPERTY(cMeterHubDriver* channelMeterHubLeftDriver READ GetNoHub NOTIFY channelMeterHubLeftDriverChanged)
    Q_PROPERTY(cMeterHubDriver* channelMeterHubRightDriver READ GetNoHub NOTIFY channelMeterHubRightDriverChanged)
    Q_PROPERTY(cQtSignalSlotMeterDriver* channelMeterLeftDriver MEMBER mMeterLeft CONSTANT)
    Q_PROPERTY(cQtSignalSlotMeterDriver* channelMeterRightDriver MEMBER mMeterRight CONSTANT)
    Q_PROPERTY(int panType READ GetPanType NOTIFY panTypeChanged)
    Q_PROPERTY(cChannel* mixChannel READ GetMixChannel NOTIFY mixChannelChanged)
public:
    // The FX return's PEQ: its bypass, then the bands' blocks after it.
    static constexpr UBYTE kPEQBands = 4;
    static constexpr UWORD kPEQBypassParameter = 0x1000;

    cMultiChannelFXStripBackEnd(cChannel* channel, const cFXRack& rack, QObject* parent = nullptr);
    ~cMultiChannelFXStripBackEnd() override;

    eStripType GetStripType() const override { return FX; }
    cChannel* GetChannel() const override { return mChannel; }
    void CreateRemoveAllAssignments(bool remove, bool partial) override;
    void DestroyDrivers() override;

    const cFXRack& GetFXRack() const { return mRack; }
    int GetFXUnitType() const { return mFXUnitType; }
    int GetPanType() const { return int(mPanType); }
    cChannel* GetMixChannel() const { return mMixChannel.data(); }
    cMeterHubDriver* GetNoHub() const { return nullptr; }
    cPEQDriver* GetPEQDriver() const { return mPEQ; }
    cQtSignalSlotContinuousControllerDriver* GetPanDriver() const { return mPan; }
    cRoutingSendData* GetRoutingSendData() const { return mSend; }
    cQtSignalSlotMeterDriver* GetChannelMeterLeftDriver() const { return mMeterLeft; }
    cQtSignalSlotMeterDriver* GetChannelMeterRightDriver() const { return mMeterRight; }
    // The unit whose type the strip follows now; null when none.
    cFXUnit* GetConnectedUnit() const { return mUnit.data(); }
    // What is linked now: the meters' repeater parameters, the pan's object and parameter.
    UWORD GetChannelMeterLeftParameter() const { return mMeterLeftLink.mParameter; }
    UWORD GetChannelMeterRightParameter() const { return mMeterRightLink.mParameter; }
    const sMultiChannelStripLink& GetPanLink() const { return mPanLink; }
    bool IsPEQLinked() const { return mPEQLink.mMade; }
    cChannel* GetSendLinkedMix() const { return mSendMix.data(); }
    bool AreAssignmentsMade() const { return mConnected; }
    int GetTimesAssignmentsMade() const { return mTimesMade; }
    bool AreDriversDestroyed() const { return mDestroyed; }

    // A channel the strip links: an FX send or FX return that exists, shown as its left leg.
    static bool IsValidChannel(const cChannel* channel);

signals:
    void fxUnitTypeChanged();
    void panTypeChanged();
    void mixChannelChanged(cChannel* mix);
    // Never emitted: this strip has no meter hubs.
    void channelMeterHubLeftDriverChanged();
    void channelMeterHubRightDriverChanged();

public slots:
    void UpdatePanVisibility();
    void MixerConfigurationChanged() {}
    void InputConfigurationChanged() override {}
    void EFXUnitTypeChanged(cFXUnit* unit);
    void SetMixChannel(cChannel* mix);

private:
    void LinkFXUnitType(bool remove);
    void LinkEQ(bool remove);
    void LinkPan(bool remove);
    void LinkMeter(cQtSignalSlotMeterDriver* driver, sMultiChannelStripLink& link, const cChannel* channel,
                   bool remove);
    void LinkSend(bool remove);
    UWORD PanParameter(const cChannel* mix, std::string& object) const;

    cChannel* const mChannel;
    QPointer<cChannel> mMixChannel;
    const cFXRack& mRack;
    int mFXUnitType = 0;
    cPEQDriver* mPEQ = nullptr;
    cQtSignalSlotContinuousControllerDriver* mPan = nullptr;
    cRoutingSendData* mSend = nullptr;
    cQtSignalSlotMeterDriver* mMeterLeft = nullptr;
    cQtSignalSlotMeterDriver* mMeterRight = nullptr;
    nPanTypes::ePanType mPanType = nPanTypes::None;
    sMultiChannelStripLink mMeterLeftLink;
    sMultiChannelStripLink mMeterRightLink;
    sMultiChannelStripLink mPanLink;
    sMultiChannelStripLink mPEQLink;
    // The mix the send is linked with now, to take exactly that link away.
    QPointer<cChannel> mSendMix;
    bool mSendLinked = false;
    QPointer<cFXUnit> mUnit;
    QMetaObject::Connection mUnitConnection;
    bool mConnected = false;
    bool mDestroyed = false;
    int mTimesMade = 0;
};
