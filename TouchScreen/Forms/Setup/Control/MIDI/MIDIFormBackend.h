#pragma once

// The back end of the Utility screen's "MIDI" page: the console's MIDI base channel, chosen on the
// page and applied to (or taken from) the engine's "MIDI Manager", and the five transport buttons,
// switches linked to the engine's "MIDI MMC Mediator". Both a QObject and a net object: the manager
// reports its channel here and hears the applied one from here.
//
// Made on first use by the Utility tab's lazy holder under the message-poll lock, on the GUI
// thread, which owns the channels: a message from the message thread is checked there and handed
// over as a queued copy, so the state changes only on the GUI thread, and the selected channel is
// also kept atomic for the message thread's new-subscriber answer. The tab calls DestroyDrivers
// before it goes; the drivers are its Qt children. No lock of its own.
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Types.h"
#include "QtGUIComponents/ControlData.h"
#include "QtGUIComponents/Drivers/QtBooleanSwitchDriver.h"
#include "QtGUIComponents/Drivers/QtSignalSlotContinuousControllerDriver.h"

#include <QObject>

#include <atomic>
#include <string>

class cJVNetMessage;

class cMIDIFormBackend : public QObject, public cControlData, public cNetObject
{
    Q_OBJECT
    Q_PROPERTY(bool isDirty READ IsDirty NOTIFY isDirtyChanged)
    // The current user's control permission: without it the page is greyed and Apply refused.
    Q_PROPERTY(bool havePermission READ HavePermission NOTIFY havePermissionChanged)
    Q_PROPERTY(cQtSignalSlotContinuousControllerDriver* midiChannelNumberDriver READ GetChannelDriver CONSTANT)
    Q_PROPERTY(cQtBooleanSwitchDriver* rewindDriver READ GetRewindDriver CONSTANT)
    Q_PROPERTY(cQtBooleanSwitchDriver* forwardDriver READ GetForwardDriver CONSTANT)
    Q_PROPERTY(cQtBooleanSwitchDriver* stopDriver READ GetStopDriver CONSTANT)
    Q_PROPERTY(cQtBooleanSwitchDriver* playDriver READ GetPlayDriver CONSTANT)
    Q_PROPERTY(cQtBooleanSwitchDriver* pauseDriver READ GetPauseDriver CONSTANT)
    Q_PROPERTY(cQtBooleanSwitchDriver* recordDriver READ GetRecordDriver CONSTANT)
public:
    static constexpr const char* kName = "MIDI Form Driver";
    static constexpr const char* kManagerName = "MIDI Manager";
    static constexpr const char* kMediatorName = "MIDI MMC Mediator";
    static constexpr UWORD kNumberOfParameters = 3;
    static constexpr UWORD SELECTED_CHANNEL = 0x1000;
    static constexpr UWORD APPLIED_CHANNEL = 0x1001;
    static constexpr UWORD OFF_NODE_MESSAGE = 0x1002;
    static constexpr UWORD kManagerChannelParameter = 0x1000;
    static constexpr UWORD kManagerSetChannelParameter = 0x1001;
    static constexpr UBYTE kHighestChannel = 11;
    static constexpr UBYTE kReadDivider = 50;

    // One transport switch: its driver's name and the mediator's parameter.
    struct sTransportRow
    {
        const char* mName;
        UWORD mParameter;
    };
    enum eTransport
    {
        REWIND = 0,
        FORWARD = 1,
        STOP = 2,
        PLAY = 3,
        PAUSE = 4,
        RECORD = 5,
        NUMBER_OF_TRANSPORTS = 6,
    };
    static constexpr sTransportRow kTransports[NUMBER_OF_TRANSPORTS] = {
        {"MIDI QML Transport Backward Switch", 0x1004}, {"MIDI QML Transport Forward Switch", 0x1003},
        {"MIDI QML Stop Switch", 0x1002},               {"MIDI QML Play Switch", 0x1000},
        {"MIDI QML Pause Switch", 0x1001},              {"MIDI QML Record Switch", 0x1005},
    };

    // GUI thread, under the message-poll lock.
    cMIDIFormBackend(const cControlData& controlData, QObject* parent);
    ~cMIDIFormBackend() override;

    // Message thread: checks the message and hands a copy of what it carries to the GUI thread.
    void EntrypointMessage(cJVNetMessage& message) override;
    // Message thread: a new subscriber of the selected channel is sent it, from the atomic copy.
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;

    // Releases every driver's net object; again, nothing.
    void DestroyDrivers();

    // Plain accessors: they send and emit nothing. GUI thread.
    UBYTE SelectedChannel() const { return mSelected.load(); }
    void SetSelectedChannel(const UBYTE& channel) { mSelected.store(channel); }
    UBYTE MIDIChannel() const { return mApplied; }
    void SetMIDIChannel(const UBYTE& channel) { mApplied = channel; }
    bool IsDirty() const { return mDirty; }
    bool HavePermission() const;
    bool IsPlayPause() const { return mPlayPause; }
    const std::string& GetManagerName() const { return mManagerName; }

    cQtSignalSlotContinuousControllerDriver* GetChannelDriver() const { return mChannel; }
    cQtBooleanSwitchDriver* GetTransportDriver(eTransport transport) const { return mTransports[transport]; }
    cQtBooleanSwitchDriver* GetRewindDriver() const { return mTransports[REWIND]; }
    cQtBooleanSwitchDriver* GetForwardDriver() const { return mTransports[FORWARD]; }
    cQtBooleanSwitchDriver* GetStopDriver() const { return mTransports[STOP]; }
    cQtBooleanSwitchDriver* GetPlayDriver() const { return mTransports[PLAY]; }
    cQtBooleanSwitchDriver* GetPauseDriver() const { return mTransports[PAUSE]; }
    cQtBooleanSwitchDriver* GetRecordDriver() const { return mTransports[RECORD]; }

    // Play and pause alternate.
    Q_INVOKABLE void buttonPlayPauseTouched();

public slots:
    void apply();
    void cancel();
    void SelectedChannelNumberChanged(int Value);
    void PlayPauseButtonPressed() { mPlayPause = !mPlayPause; }

signals:
    void isDirtyChanged(bool isDirty);
    void havePermissionChanged();

private:
    // GUI thread: the message thread's checked copies, posted here.
    void ChannelChosenElsewhere(UBYTE channel);
    void ManagerChannel(UBYTE channel);
    void CreateLinks();
    void UpdateDirty();
    // Under the message-poll lock: the value to the subscribers of the parameter.
    void Inform(UWORD method, UWORD value, bool asWord);

    cQtSignalSlotContinuousControllerDriver* mChannel = nullptr;
    cQtBooleanSwitchDriver* mTransports[NUMBER_OF_TRANSPORTS] = {};
    const std::string mManagerName;
    const std::string mMediatorName;
    // Written on the GUI thread, read by the message thread's new-subscriber answer.
    std::atomic<UBYTE> mSelected{0};
    UBYTE mApplied = 0;
    bool mDirty = false;
    bool mPlayPause = false;
    bool mDestroyed = false;
};
