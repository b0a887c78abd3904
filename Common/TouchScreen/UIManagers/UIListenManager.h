#pragma once

// The touch screen's side of listening (PAFL) at a processing point: mirrors
// the engine monitor manager's source of both PAFL buses, picks this
// surface's bus, tells the listen highlights which point is heard and shows
// it in the notification area; a touch on a highlight sends a new source.
// Made by the UI manager holder at login, the holder its parent.
// Threads: the entry point runs on the syscall thread and only reads, relays
// and posts; every field is read and written on the GUI thread, where the
// stored values, the highlight, the listen switch and the signals change.
// No lock of its own; informing the listen-switch subscribers holds the
// message-poll lock.
#include "Common/StageBox/MixerConfigurationSettings.h"
#include "Common/TouchScreen/FXUnits/FXUnit.h"
#include "JVNet/Core/NetObject.h"
#include "StageBox/Core/AudioChannelType.h"
#include "StageBox/Core/MonitorManager.h"

#include <QObject>
#include <QPointer>
#include <QString>

class cJVNetMessage;
class cListenHighlightBackEnd;
class cListenHighlightWidget;

class cUIListenManager : public QObject, public cNetObject
{
    Q_OBJECT
    Q_PROPERTY(bool listening READ listening NOTIFY listeningChanged)
public:
    static constexpr const char* kName = "TouchScreen Listen Manager";
    static constexpr const char* kMonitorManagerName = "Monitor Manager";
    static constexpr const char* kBankSwitcherName = "Bank Switcher Manager";
    static constexpr UWORD kNumberOfParameters = 5;
    static constexpr UWORD PAFL_BUS_0_SOURCE_PARAMETER = PARAMETER_BASE;
    static constexpr UWORD PAFL_BUS_1_SOURCE_PARAMETER = PARAMETER_BASE + 1;
    static constexpr UWORD LISTEN_SWITCH_PARAMETER = PARAMETER_BASE + 2;
    static constexpr UWORD CLEAR_REQUEST_PARAMETER = PARAMETER_BASE + 3;
    static constexpr UWORD PAFL_NUMBER_PARAMETER = PARAMETER_BASE + 4;
    static constexpr UWORD kBankSwitcherPAFLNumberParameter = 0x1012;
    static constexpr UBYTE kNumberOfBuses = 2;
    static constexpr int kPopupMilliseconds = 2000;
    static constexpr int kHintPriority = 3;

    // One bus's source as a monitor source message carries it.
    struct sSource
    {
        nMonitor::eSourcePoint mPoint = nMonitor::SOURCE_POINT_NONE;
        eAudioChannelType mType = AUDIO_CHANNEL_TYPE_NONE;
        UBYTE mFirst = 0;
        UBYTE mLast = 0;
        UBYTE mFXUnit = 0;
        sChannelStripKey mKey;
    };

    cUIListenManager(const char* name, QObject* parent);
    ~cUIListenManager() override;

    void DestroyDrivers();
    void ConnectListenHighlightWidget(cListenHighlightWidget* widget);
    // GUI thread: wires a QML listen overlay's back end both ways and tells it the current source
    // and switch; once per back end, however often asked.
    void ConnectListenHighlightBackEnd(cListenHighlightBackEnd* backEnd);
    // GUI thread: sends the source to the monitor manager through this object.
    void SendActiveMonitorSource(nMonitor::eSourcePoint point, eAudioChannelType type, UBYTE number, bool stereo);
    // Any thread: tells the listen-switch subscribers.
    void SendToListenSwitch(bool on);
    // Syscall thread.
    void EntrypointMessage(cJVNetMessage& message) override;

    bool listening() const { return mCurrentPoint != nMonitor::SOURCE_POINT_NONE; }
    UBYTE GetPAFLNumber() const { return mPAFLNumber; }
    const sSource& GetBus(UBYTE bus) const { return mBuses[bus]; }
    // The source heard now, as the highlights are told it.
    nMonitor::eSourcePoint GetCurrentPoint() const { return mCurrentPoint; }
    sChannelStripKey GetCurrentKey() const { return mCurrentKey; }
    UBYTE GetCurrentDynamicsUnit() const { return mCurrentDynamicsUnit; }
    const QString& GetNotificationText() const { return mNotificationText; }

    static QString GetMonitorSourcePointName(nMonitor::eSourcePoint point);
    static eAudioChannelType GetAudioChannelType(sChannelStripKey key);
    // The source a message's payload gives (the bus's strip key still unset); false when it is
    // shorter than its point's layout.
    static bool ReadSource(const cJVNetMessage& message, sSource& source);

public slots:
    void ChannelMonitorSourcePointClicked(nMonitor::eSourcePoint point, sChannelStripKey key);
    void NotificationPopupManagerReady();
    void HighlightWidgetIsVisible();
    void clearPAFL();
    bool ListenSwitchPressed() const { return mListenSwitch; }
    void ListenSwitchStateChanged(bool on);

signals:
    void listeningChanged();
    void ListenSwitchStatusChanged(bool on);
    void CurrentPAFLSourceAndChannel(nMonitor::eSourcePoint point, sChannelStripKey key, UBYTE DynamicsUnit);

private slots:
    void HighlightSourcePoint();
    void DynamicsMonitorSourcePressed(nMonitor::eSourcePoint SourcePoint, UBYTE DynamicsUnitNumber,
                                      bool DynamicsStereo);

private:
    void CreateStaticAssignments();
    bool IsLinkedSender(const cJVNetMessage& message) const;
    // GUI thread: what the syscall thread read.
    void StoreSource(UBYTE bus, sSource source);
    void StorePAFLNumber(UBYTE number);
    QString ChannelPointText(const sSource& bus) const;
    void ShowPopup(const QString& text);
    void ShowMessage(const QString& text, int priority);
    void HideMessage(int timeoutMilliseconds);

    sSource mBuses[kNumberOfBuses];
    nMonitor::eSourcePoint mCurrentPoint = nMonitor::SOURCE_POINT_NONE;
    sChannelStripKey mCurrentKey;
    UBYTE mCurrentDynamicsUnit = 0;
    UBYTE mPAFLNumber = 0;
    // Not owned: the FX rack may delete it first.
    QPointer<cFXUnit> mWatchedFXUnit;
    bool mListenSwitch = false;
    bool mHintShown = false;
    QString mNotificationText;
};
