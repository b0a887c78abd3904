#pragma once

// The model of one insert point (A or B) of the channel selected on its
// screen: which channel it shows, the FX unit or dynamics unit on the insert
// return, whether the insert is assigned, and the patch a re-apply hands the
// channel. It follows the screen's selection from construction and hears the
// channel's (and a stereo partner's) insert patch changes from the real
// patching model. It draws nothing: the insert tabs show the hosted legacy
// form. GUI thread only; owns no drivers and makes no links.
#include "Common/TouchScreen/UIManagers/Channel.h"
#include "JVNet/Core/Types.h"
#include "QtGUIComponents/ControlData.h"

#include <QObject>
#include <QPointer>
#include <QString>

class cAudioReceivePoint;
class cAudioSendPoint;
class cAudioSendReceivePointManager;
class cDynamicsUnitClient;
class cFXUnit;

class cInsertForm;

class cInsertFormBackend : public QObject, public cControlData
{
    Q_OBJECT
    // The screen's hosted insert form of this point, once the dialog has made it: the page reads its
    // dynamics insert form and its options pop-up there.
    Q_PROPERTY(cInsertForm* insertForm READ GetInsertForm NOTIFY insertFormChanged)
public:
    cInsertFormBackend(const cControlData& controlData, QObject* parent, cChannel::eInsertPoint point);
    ~cInsertFormBackend() override;

    // Follows the screen dialog's selection and takes its current channel.
    void SetChannelAndInitState();

    cChannel* GetChannel() const { return mChannel.data(); }
    cInsertForm* GetInsertForm() const;
    cChannel::eInsertPoint GetInsertPoint() const { return mInsertPoint; }
    bool IsSuspended() const { return mSuspend; }
    bool IsEditPending() const { return mEditPending; }
    cFXUnit* GetCurrentFXUnit() const { return mFXUnit; }
    cDynamicsUnitClient* GetCurrentDynamicsUnit() const { return mDynamicsUnit; }
    // The return source's parent type (2, 3 or 5) when send and return are both patched, else
    // whether the send is (0 or 1).
    UBYTE CheckIfAssigned() const;
    cChannel::sChannelInsertTargetAndSourcePoints CreateChannelInsertTargetAndSourcePoints() const;
    // Nothing to release: the holder's release calls it all the same.
    void DestroyDrivers() {}

    static bool IsFX(const cAudioSendPoint* point);
    static bool IsFX(const cAudioReceivePoint* point);
    static bool IsSocket(const cAudioSendPoint* point);
    static bool IsSocket(const cAudioReceivePoint* point);
    static bool IsInvalidTarget(const cAudioReceivePoint* point);
    static bool IsMuted(const cAudioSendPoint* point);

    // The legacy form's hooks; nothing to do here.
    virtual void AboutToHideForm() {}
    virtual void AboutToShowForm() {}

signals:
    void insertFormChanged();

public slots:
    void ChangeChannel(cChannel* channel);
    void SendPointUpdated(cChannel* channel);
    void ReceivePointUpdated(cChannel* channel);
    void CancelPressed();
    void ApplyPressed();
    // The legacy form's controls; nothing to do in this back end.
    void SendLeftTargetSelectChanged(int) {}
    void SendRightTargetSelectChanged(int) {}
    void ReturnSourceSelectChanged(int) {}
    void SendLeftSocketViewChanged(QString) {}
    void SendRightSocketViewChanged(QString) {}
    void ReturnSocketViewChanged(QString) {}
    void UnassignPressed() {}
    void InsertInStateChanged(UBYTE) {}
    void FXUnitChanged(cFXUnit*) {}
    void FXUnitTypeChanged(cFXUnit*) {}
    void PEQButtonPressedRequested() {}
    void DynamicsUnitChanged(cDynamicsUnitClient*) {}

private:
    void ConnectChannel(cChannel* channel, bool connect);
    void CacheCurrentUnits();
    const cAudioSendPoint* ReturnSource() const;

    QPointer<cChannel> mChannel;
    // The partner leg's insert send, or the manager's first send point.
    cAudioSendPoint* mPairedSendPoint = nullptr;
    cAudioSendReceivePointManager* mPatching = nullptr;
    // The holder's racks own the units, for the program's life.
    cFXUnit* mFXUnit = nullptr;
    cDynamicsUnitClient* mDynamicsUnit = nullptr;
    const cChannel::eInsertPoint mInsertPoint;
    bool mSuspend = true;
    bool mEditPending = false;
    bool mFollowingSelection = false;
};
