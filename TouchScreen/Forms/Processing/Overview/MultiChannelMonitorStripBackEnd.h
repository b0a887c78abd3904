#pragma once

// The processing overview's strip of one monitor output (mono wedge, stereo IEM): one boolean
// driver per candidate channel, linked to that channel's send to the monitor, decorating the
// candidate list so that memberList keeps the channels routed to it; and the monitor's meters.
// A driver writes its value into the list only while its row still holds the driver's channel.
// Made by the counted handle on the QML engine thread and used there only; no lock. The drivers'
// values arrive through their queued signals.
#include "Common/TouchScreen/UIManagers/MultiChannelStripBackEnd.h"
#include "QtGUIComponents/DecorateProxyModel.h"
#include "TouchScreen/Forms/Processing/Overview/MultiChannelStripLink.h"

#include <QList>
#include <QObject>

class cBooleanRoleFilterModel;
class cChannel;
class cMeterHubDriver;
class cQtBooleanSwitchDriver;
class cQtSignalSlotMeterDriver;
class cSimpleFilterModelObject;

class cMultiChannelMonitorStripBackEnd : public cMultiChannelStripBackEnd
{
    Q_OBJECT
    Q_PROPERTY(cBooleanRoleFilterModel* memberList READ GetMemberList CONSTANT)
    Q_PROPERTY(cMeterHubDriver* channelMeterHubLeftDriver MEMBER mChannelMeterHubLeftDriver NOTIFY channelMeterHubLeftDriverChanged)
    Q_PROPERTY(cMeterHubDriver* channelMeterHubRightDriver MEMBER mChannelMeterHubRightDriver NOTIFY channelMeterHubRightDriverChanged)
    Q_PROPERTY(cQtSignalSlotMeterDriver* channelMeterLeftDriver MEMBER mChannelMeterLeftDriver CONSTANT)
    Q_PROPERTY(cQtSignalSlotMeterDriver* channelMeterRightDriver MEMBER mChannelMeterRightDriver CONSTANT)
public:
    using tMemberModel = cDecorateProxyModel<cChannel*, bool>;

    explicit cMultiChannelMonitorStripBackEnd(cChannel* channel, QObject* parent = nullptr);
    ~cMultiChannelMonitorStripBackEnd() override;

    eStripType GetStripType() const override { return Monitor; }
    cChannel* GetChannel() const override { return mChannel; }
    void CreateRemoveAllAssignments(bool remove, bool partial) override;
    void DestroyDrivers() override;

    cBooleanRoleFilterModel* GetMemberList() const { return mMemberList; }
    tMemberModel* GetMemberModel() const { return mMemberModel; }
    const QList<cQtBooleanSwitchDriver*>& GetMemberDrivers() const { return mMemberDrivers; }
    bool AreDriversDestroyed() const { return mDestroyed; }
    bool AreMetersLinked() const { return mLinked; }
    // Whether the links stand, and how often they have been made.
    bool AreAssignmentsMade() const { return mLinked; }
    int GetTimesAssignmentsMade() const { return mTimesLinked; }
    const sMultiChannelStripLink& GetLeftMeterLink() const { return mLeftMeter; }
    const sMultiChannelStripLink& GetRightMeterLink() const { return mRightMeter; }

    void CreateRemoveChannelMeterLeftAssignments(bool remove);
    void CreateRemoveChannelMeterRightAssignments(bool remove);

public slots:
    void mixerConfigurationChanged(bool showRecall);
    void Reconfigure();
    void ConstructDriverForRow(int row);

signals:
    void channelMeterHubLeftDriverChanged();
    void channelMeterHubRightDriverChanged();

private:
    cChannel* CandidateAt(int row) const;
    void DestroyMemberDrivers();

    cChannel* const mChannel;
    cSimpleFilterModelObject* mCandidates = nullptr;
    tMemberModel* mMemberModel = nullptr;
    cBooleanRoleFilterModel* mMemberList = nullptr;
    QList<cQtBooleanSwitchDriver*> mMemberDrivers;
    cQtSignalSlotMeterDriver* mChannelMeterLeftDriver = nullptr;
    cQtSignalSlotMeterDriver* mChannelMeterRightDriver = nullptr;
    // Part of every strip's interface; never set here.
    cMeterHubDriver* mChannelMeterHubLeftDriver = nullptr;
    cMeterHubDriver* mChannelMeterHubRightDriver = nullptr;
    bool mLinked = false;
    int mTimesLinked = 0;
    sMultiChannelStripLink mLeftMeter;
    sMultiChannelStripLink mRightMeter;
    bool mDestroyed = false;
};
