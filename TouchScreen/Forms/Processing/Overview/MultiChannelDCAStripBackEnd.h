#pragma once

// The processing overview's strip of one DCA: which visible channels are its members, each read
// through a boolean driver linked to the candidate's assignment on its own mixer object, and the
// DCA's fader-to-zero switch on the engine's DCA object. The member drivers are rebuilt whenever
// the mixer or input configuration changes the candidates; the switch is linked while the strip is
// connected and remembers that link, so it is never made twice. The switch takes writes from the
// page only while the current user holds the DCA option permission; others are traced and dropped.
// Made by the counted handle on the QML engine thread and used there only; no lock. Links are
// queued on the system builder; the drivers take the message-poll lock themselves.
#include "Common/TouchScreen/UIManagers/MultiChannelStripBackEnd.h"
#include "Common/StageBox/MixerConfigurationSettings.h"
#include "JVNet/Core/Types.h"
#include "QtGUIComponents/DecorateProxyModel.h"

#include <QList>
#include <QVector>

class cBooleanRoleFilterModel;
class cChannel;
class cPermittedSwitchDriver;
class cQtBooleanSwitchDriver;
class cSimpleFilterModelObject;

class cMultiChannelDCAStripBackEnd : public cMultiChannelStripBackEnd
{
    Q_OBJECT
    Q_PROPERTY(QObject* memberList READ GetMemberList CONSTANT)
    Q_PROPERTY(cQtBooleanSwitchDriver* dcaFaderToZeroDriver READ GetFaderToZeroDriver CONSTANT)
public:
    typedef cDecorateProxyModel<cChannel*, bool> tMemberModel;

    // The DCA object's fader-to-zero switch of the first DCA; one a DCA after it.
    static constexpr UWORD kFaderToZeroParameter = 0x109A;
    static constexpr const char* kDCAObjectName = "DCA Levels and Mutes";

    explicit cMultiChannelDCAStripBackEnd(cChannel* channel, QObject* parent = nullptr);
    ~cMultiChannelDCAStripBackEnd() override;

    eStripType GetStripType() const override { return DCA; }
    cChannel* GetChannel() const override { return mChannel; }
    void CreateRemoveAllAssignments(bool remove, bool partial) override;
    void DestroyDrivers() override;

    QObject* GetMemberList() const;
    cBooleanRoleFilterModel* GetMemberFilter() const { return mMemberList; }
    tMemberModel* GetMemberModel() const { return mMembers; }
    cQtBooleanSwitchDriver* GetFaderToZeroDriver() const;
    const QList<cQtBooleanSwitchDriver*>& GetMemberDrivers() const { return mMemberDrivers; }
    bool IsFaderToZeroLinked() const { return mFaderToZeroLinked; }
    // How often the links of the switch have been made.
    int GetTimesAssignmentsMade() const { return mTimesLinked; }
    bool AreAssignmentsMade() const { return mFaderToZeroLinked; }
    bool AreDriversDestroyed() const { return mDestroyed; }

    // Whether the current user may turn the switch: the page asks before it offers the question.
    Q_INVOKABLE bool canSetFaderToZero() const;

    // The strip types of the channels that can be members, in the order the lists show them.
    static QVector<eChannelStripType> CandidateStripTypes();

public slots:
    void mixerConfigurationChanged(bool showRestore);
    void Reconfigure();
    void ConstructDriverForRow(int row);

private:
    void DestroyMemberDrivers();
    void WriteRow(int row, bool member);

    cSimpleFilterModelObject* mCandidates = nullptr;
    tMemberModel* mMembers = nullptr;
    QList<cQtBooleanSwitchDriver*> mMemberDrivers;
    cBooleanRoleFilterModel* mMemberList = nullptr;
    cChannel* const mChannel;
    cPermittedSwitchDriver* mFaderToZero = nullptr;
    bool mFaderToZeroLinked = false;
    bool mDestroyed = false;
    int mTimesLinked = 0;
};
