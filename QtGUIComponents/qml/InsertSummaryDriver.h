#pragma once

// The back end of one insert summary of the processing overview: the insert's
// bypass and assigned switches, linked to the channel's insert intermediate,
// and an info object that says what the insert is patched to. A change of the
// channel's insert points or of the assigned switch builds a fresh info and
// lets the old one go on the event loop. Made, linked and destroyed by the
// strip back end on the GUI thread; the switches' values reach the GUI thread
// through the Qt drivers; no lock of its own.
#include "Common/TouchScreen/UIManagers/Channel.h"
#include "QtGUIComponents/Drivers/QtBooleanSwitchDriver.h"
#include "QtGUIComponents/qml/InsertInfo.h"

#include <QObject>
#include <QPointer>

class cInsertSummaryDriver : public QObject
{
    Q_OBJECT
    Q_PROPERTY(cChannel* channel READ GetChannel CONSTANT)
    Q_PROPERTY(cChannel::eInsertPoint insertPoint READ GetInsertPoint CONSTANT)
    Q_PROPERTY(cQtBooleanSwitchDriver* bypassDriver READ GetBypassDriver CONSTANT)
    Q_PROPERTY(cQtBooleanSwitchDriver* assignedDriver READ GetAssignedDriver CONSTANT)
    Q_PROPERTY(cInsertInfo* insertInfo READ GetInsertInfo NOTIFY insertInfoChanged)
public:
    // The intermediate's switches.
    static constexpr UWORD kAssignedParameter = 0x1000;
    static constexpr UWORD kBypassParameter = 0x1001;
    // The source type of a point fed by nothing.
    static constexpr UBYTE kNoSource = 17;

    cInsertSummaryDriver(const char* name, cChannel* channel, cChannel::eInsertPoint point, QObject* parent);

    cChannel* GetChannel() const { return mChannel; }
    cChannel::eInsertPoint GetInsertPoint() const { return mInsertPoint; }
    cQtBooleanSwitchDriver* GetBypassDriver() const { return mBypassDriver; }
    cQtBooleanSwitchDriver* GetAssignedDriver() const { return mAssignedDriver; }
    cInsertInfo* GetInsertInfo() const { return mInsertInfo; }

    // Queues (or, with remove, removes) the two switches' links to the named insert intermediate.
    void Link(const char* objectName, bool remove);
    void DestroyDrivers();
    bool GetAssigned() const;
    bool GetIn() const;
    // Both ends of the insert are patched: the send (and a stereo partner's) feeds a target and
    // the return has a source.
    bool CheckFullAssignment() const;

public slots:
    void Update();
    void InsertPointsUpdated(cChannel* Channel);
    void setInsertInfo(cInsertInfo* insertInfo);

signals:
    void insertInfoChanged(cInsertInfo* insertInfo);

private:
    const cChannel::eInsertPoint mInsertPoint;
    // Guarded: a configuration change may take the channel away before the strip lets go of this.
    QPointer<cChannel> mChannel;
    cQtBooleanSwitchDriver* mBypassDriver;
    cQtBooleanSwitchDriver* mAssignedDriver;
    cInsertInfo* mInsertInfo = nullptr;
};
