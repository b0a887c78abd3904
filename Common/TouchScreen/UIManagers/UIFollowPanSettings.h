#pragma once

// The touch screen's copy of the engine's follow-pan list, net object "UI
// Follow Pan Settings": linked two-way to the engine's "Follow Pan Settings"
// 0x1000, which sends its list at once and on every change, and one-way from
// the surface's "Bank Switcher Manager" 0x1022, which tells when it refused a
// pan change because follow main pan is on (reaching here as 0x1001). Each is
// taken only from the object its link names. The routing page reads copies of
// the list and sends edited lists back.
//
// Made and deleted on the GUI thread by the UI manager holder, which calls
// DestroyDrivers first; messages arrive on the syscall thread, where the
// handler only swaps the list under the mutex. The channels' follow flags are
// set on the GUI thread from a copy, the mutex released first; both signals
// reach the GUI thread queued. The mutex is never held while the
// message-poll lock is taken, nor while a signal is emitted.
#include "Common/StageBox/FollowPanSettingsBase.h"
#include "JVNet/Core/Types.h"

#include <QMutex>
#include <QObject>

class cJVNetMessage;

class cUIFollowPanSettings : public QObject, public cFollowPanSettingsBase
{
    Q_OBJECT
public:
    static constexpr const char* kName = "UI Follow Pan Settings";
    static constexpr const char* kEngineObjectName = "Follow Pan Settings";
    static constexpr const char* kBankSwitcherName = "Bank Switcher Manager";
    static constexpr UWORD kSettingsParameter = 0x1000;
    static constexpr UWORD kPanInhibitedParameter = 0x1001;
    static constexpr UWORD kBankSwitcherPanInhibitedParameter = 0x1022;
    static constexpr int kNotificationMilliseconds = 2000;

    // Registers the net object (the caller holds the message-poll lock) and queues both links.
    cUIFollowPanSettings(const char* name, QObject* parent);
    ~cUIFollowPanSettings() override;

    // Syscall thread.
    void EntrypointMessage(cJVNetMessage& message) override;
    // A list message: a length that is not a multiple of 4 keeps the list and emits nothing. Any
    // thread; the channels follow on the GUI thread.
    void SetFromJVNetMessage(const cJVNetMessage& message);

    // A copy taken under the mutex; any thread.
    containerType GetFollowPanSettings() const;
    // GUI thread: stores the list, sends it to the engine (even when unchanged) and sets the
    // channels' follow flags.
    void SetSettings(const containerType& settings);
    // GUI thread: the channels' follow flags from a copy of the list; keys naming no channel are
    // passed over; the invert flags stay here.
    void UpdateChannelSettings();

    void LinkToBankSwitcher();
    // At most once.
    void LinkToStagebox();
    // Unregisters the net object under the message-poll lock; again, nothing.
    void DestroyDrivers();

signals:
    void SettingsChangedViaJVNetMessage();
    void InhibitPanNotifcationSignal();

private:
    // GUI thread: the notice that the surface refused a pan change.
    void InhibitPanNotifcationMessage();
    void InformOtherObjectsOfSettingsChange();
    // Whether a link put the sender on the inform list of the message's parameter.
    bool FromLinkedObject(const cJVNetMessage& message) const;
    // On the GUI thread at once, else queued there.
    void UpdateChannelSettingsOnGuiThread();

    mutable QMutex mMutex;
    containerType mSettings;
    bool mLinkedToStagebox = false;
};
