#pragma once

// The QML AMM page's controls of one AMM channel (one of the 64 slots, by index): on, chair,
// priority, solo, mute and the mixer's bypass, and the gain the metering reports, each a driver
// linked to the touch screen's AMM manager for the input the slot holds. A slot without an input
// channel leaves every driver unlinked and reports mixer 4. The links are remembered as made, so
// that a change of slot, count or assignment removes exactly those before making the new ones.
// GUI thread; owned by its channel block, which calls DestroyDrivers before it goes. Driver
// values arrive queued from the message thread; no lock.
#include "Common/TouchScreen/UIManagers/Channel.h"
#include "Common/TouchScreen/UIManagers/UIAutoMicMixerManager.h"
#include "JVNet/Core/Types.h"
#include "QtGUIComponents/ControlData.h"

#include <QMetaObject>
#include <QObject>
#include <QPointer>

class cQtBooleanSwitchDriver;
class cQtSignalSlotContinuousControllerDriver;

class cAMMChannelControls2 : public QObject, public cControlData
{
    Q_OBJECT
    Q_PROPERTY(cQtBooleanSwitchDriver* inputOnDriver READ GetInputOnDriver CONSTANT)
    Q_PROPERTY(cQtBooleanSwitchDriver* inputChairDriver READ GetInputChairDriver CONSTANT)
    Q_PROPERTY(cQtSignalSlotContinuousControllerDriver* priorityLevelDriver READ GetPriorityLevelDriver CONSTANT)
    Q_PROPERTY(cQtBooleanSwitchDriver* inputSoloDriver READ GetInputSoloDriver CONSTANT)
    Q_PROPERTY(cQtSignalSlotContinuousControllerDriver* faderCCDriver READ GetFaderCCDriver CONSTANT)
    Q_PROPERTY(cQtBooleanSwitchDriver* muteOnDriver READ GetMuteOnDriver CONSTANT)
    Q_PROPERTY(cQtBooleanSwitchDriver* bypassOnDriver READ GetBypassOnDriver CONSTANT)
    Q_PROPERTY(cChannel* inputChannel READ GetInputChannel NOTIFY channelChanged)
    Q_PROPERTY(int ammNumber READ GetAMMNumber NOTIFY ammNumberChanged)
    Q_PROPERTY(int ammChannelIndex READ GetAMMChannelIndex NOTIFY ammChannelIndexChanged)
public:
    static constexpr int kNumberOfChannels = 64;
    static constexpr int kNoAMM = 4;
    // -15 dB to +15 dB, not a level.
    static constexpr UWORD kPriorityMinimum = 0x7100;
    static constexpr UWORD kPriorityMaximum = 0x8F00;
    // -40 dB to +10 dB, a level.
    static constexpr UWORD kFaderMinimum = 0x5800;
    static constexpr UWORD kFaderMaximum = 0x8A00;
    static constexpr UBYTE kReadDivider = 50;

    // An index beyond the 64 channels is traced: its drivers have no net objects and nothing links.
    cAMMChannelControls2(UBYTE index, const cControlData& data, QObject* parent);
    ~cAMMChannelControls2() override;

    // Removes the links made for the previous slot, shows the slot's channel and links to it. An
    // index beyond the 64 channels is refused with a trace and changes nothing.
    bool SetAMMChannelIndex(UBYTE index);
    // Links (or, with remove, unlinks) the drivers to the input and mixer last synchronised.
    void CreateAssignments(bool remove);
    // Takes the slot's channel and mixer from the AMM manager.
    void SyncToAMMChannel();
    // The same slot again, after the assignments or the count changed; relinked only when the
    // slot's channel or mixer differs from what is shown.
    void Resync();
    // Harmless twice; the drivers' net objects go and nothing links afterwards.
    void DestroyDrivers();
    // Stores the mode and returns the one before.
    bool SetNOMMode(bool nomMode);

    bool IsNOMMode() const { return mNOMMode; }
    int GetAMMChannelIndex() const { return mAMMChannelIndex; }
    cChannel* GetInputChannel() const { return mChannel; }
    int GetAMMNumber() const { return mAMMNumber; }
    // The input and mixer the drivers are linked to; -1 and 4 while unlinked.
    int GetLinkedInput() const { return mLinkedInput; }
    int GetLinkedAMM() const { return mLinkedAMM; }
    cQtBooleanSwitchDriver* GetInputOnDriver() const { return mInputOn; }
    cQtBooleanSwitchDriver* GetInputChairDriver() const { return mInputChair; }
    cQtSignalSlotContinuousControllerDriver* GetPriorityLevelDriver() const { return mPriorityLevel; }
    cQtBooleanSwitchDriver* GetInputSoloDriver() const { return mInputSolo; }
    cQtSignalSlotContinuousControllerDriver* GetFaderCCDriver() const { return mFaderCC; }
    cQtBooleanSwitchDriver* GetMuteOnDriver() const { return mMuteOn; }
    cQtBooleanSwitchDriver* GetBypassOnDriver() const { return mBypassOn; }

signals:
    void channelChanged(cChannel* Channel);
    void ammNumberChanged(int Number);
    void ammChannelIndexChanged();

public slots:
    // Traces a channel the controls cannot show: hidden (or none) or stereo.
    void SyncUI();
    void CheckMuteVisbility() {}
    void BypassedChanged() {}
    void CheckOn() {}
    void PriorityLevelPressed() {}

private:
    void CreateDrivers(UBYTE index);
    // The slot's input channel and its mixer as the manager holds them: none and 4 without one.
    void LookUp(cChannel*& channel, int& ammNumber) const;
    void SetChannel(cChannel* channel, int ammNumber);

    QPointer<cUIAutoMicMixerManager> mManager;
    UBYTE mAMMChannelIndex = 0;
    QPointer<cChannel> mChannel;
    int mAMMNumber = kNoAMM;
    int mLinkedInput = -1;
    int mLinkedAMM = kNoAMM;
    bool mNOMMode = false;
    bool mDestroyed = false;
    QMetaObject::Connection mNameConnection;

    cQtBooleanSwitchDriver* mInputOn = nullptr;
    cQtBooleanSwitchDriver* mInputChair = nullptr;
    cQtSignalSlotContinuousControllerDriver* mPriorityLevel = nullptr;
    cQtBooleanSwitchDriver* mInputSolo = nullptr;
    cQtSignalSlotContinuousControllerDriver* mFaderCC = nullptr;
    cQtBooleanSwitchDriver* mMuteOn = nullptr;
    cQtBooleanSwitchDriver* mBypassOn = nullptr;
};
