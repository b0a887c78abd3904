#pragma once

// The touch screen's side of one engine dynamics unit ("Dynamics Unit %02d"):
// a net object "Dynamics Unit Client %02d" linked to the unit for its program
// type, side chain, reset and set-status warning, a bypass driver on the
// unit's bypass point, and a parent in the patching model that owns the
// unit's one input (target type 34) and one output (source type 35). After
// every patch change it undoes any patch that does not stand as a proper
// insert (mono, or a stereo pair on an even unit and its odd partner), and it
// follows the insert switch of the channel it is inserted on.
// Made, linked and destroyed on the GUI thread by cDynamicsRack (net objects
// under the message-poll lock); messages arrive on the syscall thread, and
// what they change is told on the client's thread outside the delivery
// (DriverSignals.h); patching callbacks run on whichever thread runs the
// patching operation. The
// side-chain fields are read on any thread under mStateMutex, which is a leaf:
// nothing is called out and no signal is emitted while it is held.
// Lock order: the message-poll lock, then the patching manager's point mutex,
// then mStateMutex.
#include "Common/StageBox/MixerConfigurationSettings.h"
#include "Common/TouchScreen/UIManagers/AudioSendReceivePoint.h"
#include "JVNet/Core/ContinuousControllerDriver.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/ParameterLinkingCommand.h"
#include "JVNet/Core/Types.h"
#include "StageBox/Core/DynamicsProgramDefines.h"

#include <QList>
#include <QMutex>
#include <QObject>

#include <array>
#include <atomic>
#include <string>

class cAudioSendReceivePointManager;
class cJVNetMessage;
class cQtSignalSlotContinuousControllerDriver;

class cDynamicsUnitClient : public QObject, public cNetObject, public cAudioReceivePointParent, public cAudioSendPointParent
{
    Q_OBJECT
public:
    // A continuous control that keeps its own value: the place a form's control links to when
    // the engine runs on another host, itself linked to the engine unit's point.
    class cDyncCCIntermediate : public cContinuousControllerDriver
    {
    public:
        cDyncCCIntermediate(const char* name, UWORD minimum, UWORD maximum, UWORD value);
        UWORD ReadControllerValue() override { return mValue.load(); }
        void WriteControllerValue(UWORD value) override { mValue.store(value); }
        UBYTE ReadControllerTouched() override { return 0; }

    private:
        std::atomic<UWORD> mValue;
    };

    static constexpr const char* kNameFormat = "Dynamics Unit Client %02d";
    static constexpr const char* kEngineUnitFormat = "%sDynamics Unit %02d";
    static constexpr const char* kIntermediateFormat = "Dyn %02d Continuous Control Intermediate %02d";
    static constexpr UBYTE kNumberOfUnits = 32;
    static constexpr UWORD kNumberOfParameters = 6;
    static constexpr UWORD kNumberOfPoints = ZEZOVU_PARAM_POINT_COUNT;
    static constexpr UWORD kBypassPoint = 59;
    // The prefix field holds at most this many characters and its terminator.
    static constexpr int kHostPrefixLength = 18;
    static constexpr UBYTE kInputTargetType = 34;
    static constexpr UBYTE kOutputSourceType = 35;

    // Methods of the client and of the engine unit.
    static constexpr UWORD kTypeMethod = 4097;
    static constexpr UWORD kSideChainMethod = 4098;
    static constexpr UWORD kInsertInMethod = 4099;
    static constexpr UWORD kResetMethod = 4100;
    static constexpr UWORD kStatusWarningMethod = 4101;
    static constexpr UWORD kFirstPointMethod = 4103;
    static constexpr UWORD kFirstRangeMethod = 4163;
    static constexpr UWORD kSideChainLength = 18;
    // The insert intermediates' switch.
    static constexpr UWORD kInsertSwitchMethod = 4097;

    cDynamicsUnitClient(UBYTE unit, const char* name, cAudioSendReceivePointManager* manager);
    ~cDynamicsUnitClient() override;

    // Once: a second partner is traced and ignored.
    void SetPairedUnit(cDynamicsUnitClient* partner);
    cDynamicsUnitClient* GetPairedUnit() const { return mPairedUnit; }
    // Once per client. A prefix too long for its field is refused with a trace and nothing is linked.
    void SetTargetHostNameAndLink(const char* prefix);
    void DestroyDrivers();
    UBYTE GetDynamicsUnitNumber() const { return mUnit; }
    void ClaimParentage();
    bool IsRemote() const { return mRemote; }
    // The engine unit's name: the host prefix and "Dynamics Unit %02d".
    std::string EngineUnitName() const;

    // Where a form's control of parameter point 0..59 links. out holds at least 128 characters.
    void GetCCNameToLinkTo(char* out, UWORD point);
    UWORD GetCCValueParamToLinkTo(UWORD point) const;
    UWORD GetCCRangeParamToLinkTo(UWORD point) const;
    void SetCCName(char* out) const;
    void CreateCCIntermediate(UWORD point);
    // Null until made.
    cDyncCCIntermediate* GetCCIntermediate(UWORD point) const;

    // Commands to the engine unit; any thread.
    void UISetDynamicsType(eDynamicsType type);
    void SetSideChainChannel(const bool* a, const bool* b, const bool* c, const bool* d, sChannelStripKey key);
    // Takes the message-poll lock: never from inside a message handler or under the point mutex.
    // The engine unit hears it through the two-way link of the reset parameter.
    void ResetUnit();
    void UpdateDynamicsType(eDynamicsType type);
    eDynamicsType GetDynamicsType() const { return eDynamicsType(mDynamicsType.load()); }
    std::array<bool, 16> GetSideChainBands() const;
    sChannelStripKey GetSideChainSource() const;
    // The flags and the source of one side-chain message, read together so that a message
    // handled between two reads cannot pair one message's flags with another's source.
    struct sSideChainSnapshot
    {
        std::array<bool, 16> mBands;
        sChannelStripKey mSource;
    };
    sSideChainSnapshot GetSideChainSnapshot() const;
    bool IsInsertIn() const { return mInsertIn.load(); }

    // Bypass; false before the driver is made.
    bool Bypassed() const;
    cQtSignalSlotContinuousControllerDriver* GetBypassDriver() const { return mBypassDriver; }

    // Patching getters; null, with a trace where told, when a point is missing.
    cAudioReceivePoint* GetAudioReceivePoint(UBYTE index) const;
    cAudioReceivePoint* GetFirstAudioReceivePoint() const { return GetAudioReceivePoint(0); }
    cAudioSendPoint* GetSendPointForFirstAudioReceivePoint() const;
    const sAudioSource* GetAudioSourceForFirstAudioReceivePoint() const;
    cAudioSendPoint* GetAudioSendPoint() const;
    cAudioReceivePoint* GetReceivePointForAudioSendPoint() const;
    const sAudioTarget* GetAudioTargetForAudioSendPoint() const;
    // The unit is free when its input is fed by nothing (the muted source 0).
    bool IsFree() const;

    QList<sAudioPatchTask> CreateFullyUnassignTasks() const;
    QList<sAudioPatchTask> CreateUnassignInsertReturnTasks() const;
    void FullyUnassign();

    void ValidateReceivePointChanges() override { ValidateAllChanges(); }
    void ValidateSendPointChanges() override { ValidateAllChanges(); }
    void UpdateReceivePoint() override;
    void UpdateSendPoint() override {}

    // Insert switch of the channel the unit is inserted on.
    void CreateInsertInAssignment();
    void RemoveInsertInLinks();
    // Drops the list without unlinking, for a new configuration; the caller links afresh.
    void ClearInsertInLinks();
    sParameterLinkingCommand CreateInsertLinkingCommand(const char* source) const;
    QList<sParameterLinkingCommand> GetInsertInLinks() const;
    void SetInsertIn(cJVNetMessage& message);

    void EntrypointMessage(cJVNetMessage& message) override;
    void SetSideChainSource(cJVNetMessage& message);
    void PrintSendReceivePoints() const;

signals:
    void NetworkSelectedSource();
    void InsertIn(bool in);
    void SetStatusWarning();
    void DynamicsTypeChanged();
    void BypassedChanged(bool bypassed);

public slots:
    void SetBypassed();

private:
    void ValidateAllChanges();
    // The insert intermediate a source feeding the unit's input switches; empty for none.
    std::string InsertIntermediateFor(const cAudioSendPoint& source) const;
    // True when the source with the partner's patch stands as the stereo leg it is.
    bool StereoLegStands(bool left, UBYTE st, UWORD sn, UBYTE tt, UWORD tn) const;
    // True when the partner holds a stereo insert that a mono or free unit must not leave standing.
    bool PartnerHoldsStereo() const;
    // Under the message-poll lock.
    void DeleteIntermediates();
    void QueueLink(const std::string& source, UWORD sourceParameter, const char* destination,
                   UWORD destinationParameter, bool sync, bool twoWay) const;

    const UBYTE mUnit;
    cAudioSendReceivePointManager* mManager;
    cDynamicsUnitClient* mPairedUnit = nullptr;
    std::array<char, kHostPrefixLength> mTargetHostPrefix{};
    bool mRemote = false;
    bool mLinked = false;
    std::array<cDyncCCIntermediate*, kNumberOfPoints> mIntermediates{};
    std::atomic<UBYTE> mDynamicsType{0};
    mutable QMutex mStateMutex;
    std::array<bool, 16> mSideChainBands{{true, true, true, true, true, true, true, true}};
    sChannelStripKey mSideChainSource;
    QList<sParameterLinkingCommand> mInsertInLinks;
    std::atomic<bool> mInsertIn{false};
    cQtSignalSlotContinuousControllerDriver* mBypassDriver = nullptr;
};
