#pragma once

// Which remote controllers the surface knows and how they are connected: a mirror of the 56 slot
// statuses of the surface's holder of the controller managers (16 per IP controller type, 8 GPIO
// units) in four lists, and the way the device manager page assigns a found unit to a slot or
// frees one. The holder is found by name: statuses count only from it (those that arrive before it
// is found wait, the latest per slot, and count once it is found if they came from it); a status
// from any other sender, or cut short, is traced and dropped. The statuses arrive on the syscall
// thread and are copied to the GUI thread queued, where the items change and the signals go; the
// slots run on the GUI thread, and an assignment needs the controller set-up permission. mMutex
// guards the peer and the waiting statuses; it is never held across a send or a signal, and no
// other lock is taken under it. Built lazily by the UI manager holder under the message-poll lock,
// its Qt child; DestroyDrivers unregisters it.
#include "Common/SoftControls/IPCtlrManagerBase.h"
#include "Common/TouchScreen/UIManagers/IPStatus.h"
#include "JVNet/Core/SeekObject.h"
#include "JVNet/Core/Types.h"
#include "QtGUIComponents/QQmlObjectListModel.h"

#include <QMutex>
#include <QObject>
#include <QString>

#include <array>
#include <string>

class cIPCtlrStatusManager : public QObject, public cSeekObject
{
    Q_OBJECT
    Q_PROPERTY(QQmlObjectListModel<cIPStatus>* cy6Status READ GetCY6Status CONSTANT)
    Q_PROPERTY(QQmlObjectListModel<cIPStatus>* cy8Status READ GetCY8Status CONSTANT)
    Q_PROPERTY(QQmlObjectListModel<cIPStatus>* cy1Status READ GetCY1Status CONSTANT)
    Q_PROPERTY(QQmlObjectListModel<cIPStatus>* cyG8Status READ GetCYG8Status CONSTANT)
public:
    static constexpr const char* kName = "IPCtlr Surface Status Manager";
    static constexpr UWORD kNumberOfParameters = 56;
    static constexpr UWORD M_ASSIGN = 0x100;
    // The first status method of each type and its slots.
    static constexpr UWORD kFirstMethod[NUMBER_OF_MANAGER_TYPES] = {0x1000, 0x1010, 0x1020, 0x1030};
    static constexpr int kSlots[NUMBER_OF_MANAGER_TYPES] = {16, 16, 16, 8};

    // GUI thread, under the message-poll lock.
    cIPCtlrStatusManager(const char* name, QObject* parent);
    ~cIPCtlrStatusManager() override;

    // GUI thread: unregisters the net object under the message-poll lock. Harmless to repeat.
    void DestroyDrivers();
    void CreateAssignments();

    QQmlObjectListModel<cIPStatus>* GetCY6Status() const { return mLists[CY6_CONTROLLER]; }
    QQmlObjectListModel<cIPStatus>* GetCY8Status() const { return mLists[CY8_CONTROLLER]; }
    QQmlObjectListModel<cIPStatus>* GetCY1Status() const { return mLists[CY1_CONTROLLER]; }
    QQmlObjectListModel<cIPStatus>* GetCYG8Status() const { return mLists[GPIO_UNIT]; }
    QQmlObjectListModel<cIPStatus>* GetList(eIPControllerManagerType type) const
    {
        return type < NUMBER_OF_MANAGER_TYPES ? mLists[type] : nullptr;
    }
    bool IsPeerFound() const;

    // Syscall thread.
    void EntrypointMessage(cJVNetMessage& message) override;
    // A record shorter than its fields or without a text's NUL is traced and changes nothing.
    void StoreStatus(eIPControllerManagerType type, UWORD slot, cJVNetMessage& message);
    void FoundObject(const char* path, UWORD connectionId, UWORD handle) override;
    void ConnectionTerminated(UWORD connectionId, bool lostComms) override;

public slots:
    // The first slot of the type whose host or unit name is the name (exact), -1 when none.
    int getIndexOfIPControllerName(eIPControllerManagerType IPControllerManagerType, QString Name);
    bool isIPControllerNameCurrentlyInUse(QString Name);
    // Refused, with a trace, before the holder has been heard; an empty name frees the slot.
    void assignUnitToSlot(eIPControllerManagerType Type, UBYTE ManagerSlotIndex, QString TargetString);

signals:
    void IPCtlrStatusChanged(eIPControllerManagerType IPControllerManagerType, UWORD Slot);

private:
    struct sStatus
    {
        bool mWaiting = false;
        UWORD mConnection = 0xFFFF;
        UWORD mSource = 0xFFFF;
        eIPControllerManagerType mType = CY6_CONTROLLER;
        UWORD mSlot = 0;
        int mState = 0;
        bool mError = false;
        QString mHost;
        QString mUnit;
    };
    static constexpr int kAllSlots = 56;

    // Any thread: the item updated on the GUI thread.
    void QueueStatus(const sStatus& status);
    // GUI thread.
    void ApplyStatus(eIPControllerManagerType type, UWORD slot, int state, bool error, const QString& host,
                     const QString& unit);

    const std::string mHolderName;
    QQmlObjectListModel<cIPStatus>* mLists[NUMBER_OF_MANAGER_TYPES] = {};
    mutable QMutex mMutex;
    UWORD mPeerConnection = 0xFFFF;
    UWORD mPeerHandle = 0xFFFF;
    bool mPeerFound = false;
    // The latest status of each slot heard before the holder was found.
    std::array<sStatus, kAllSlots> mWaiting;
};
