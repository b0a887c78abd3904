#pragma once

// The touch screen's model of one FX slot of the engine: net object "FX Unit %02d" mirroring the
// slot's "FX Manager %02d" (program type and name) and what the "Channel Mapper" says of its short
// send and return; it names the object and parameters each FX control links to, and owns the slot's
// two inputs and two outputs in the patching model, from which it tells inserts and dual-mono inserts
// and keeps the FX return channel fed. Made and destroyed by the FX rack on the GUI thread under the
// message-poll lock. Messages and new subscribers arrive on the syscall thread: the program type is
// atomic and stored there, its change signals go out from the GUI thread; the name, the short flags
// and the patch state are stored on the GUI thread only, what arrives elsewhere or inside a delivery
// is re-invoked there queued, in order (DriverSignals.h), so no signal goes out under the poll lock. The flags a subscriber is answered with are atomic. No lock of
// its own; the patching model calls it under its point mutex.
#include "Common/TouchScreen/FXUnits/FXUnitTypes.h"
#include "Common/TouchScreen/UIManagers/AudioSendReceivePoint.h"
#include "Common/TouchScreen/UIManagers/Channel.h"
#include "JVNet/Core/ContinuousControllerDriver.h"
#include "JVNet/Core/NetObject.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <array>
#include <atomic>
#include <memory>
#include <string>

class cAudioSendReceivePointManager;
struct sLibraryKey;

class cFXUnit : public QObject, public cNetObject, public cAudioReceivePointParent, public cAudioSendPointParent
{
    Q_OBJECT
    Q_PROPERTY(bool IsFXReturnShort READ IsFXReturnShort NOTIFY FXReturnIsShort)
public:
    static constexpr UWORD kNumberOfNetParameters = 5;
    static constexpr UWORD PROGRAM_TYPE = 0x1000;
    static constexpr UWORD PROGRAM_NAME = 0x1001;
    static constexpr UWORD RETURN_IS_SHORT = 0x1002;
    static constexpr UWORD SEND_IS_SHORT = 0x1003;
    static constexpr UWORD IS_INSERTED = 0x1004;
    // The channel mapper's short return and short send of unit 0; one parameter a unit.
    static constexpr UWORD kMapperReturnIsShort = 0x10F4;
    static constexpr UWORD kMapperSendIsShort = 0x1104;
    static constexpr UWORD kNumberOfFXParameters = 72;
    static constexpr UWORD kFirstValueParameter = 0x1002;
    static constexpr UWORD kFirstRangeParameter = 0x104A;
    static constexpr int kProgramNameLength = 19;
    // The engine's name prefix, without its terminating NUL.
    static constexpr size_t kMaximumPrefixLength = 17;
    static constexpr size_t kLinkNameLength = 128;
    static constexpr UBYTE kNumberOfInputs = 2;
    static constexpr UBYTE kNumberOfOutputs = 2;

    // One FX parameter's local stand-in when the engine is reached through a prefix: every control
    // of the parameter links here and this links once to the remote FX manager. Made and deleted
    // under the message-poll lock; its value is read and written on the syscall thread. A control
    // linked before the manager has answered is told the range and the value only as they come:
    // the empty range held until then would turn the control's first moves into no change.
    class cFXCCIntermediate : public cContinuousControllerDriver
    {
    public:
        explicit cFXCCIntermediate(const char* name);
        UBYTE ReadControllerTouched() override { return 0; }
        UWORD ReadControllerValue() override { return mValue.load(); }
        void WriteControllerValue(UWORD value) override { mValue.store(value); }

    private:
        std::atomic<UWORD> mValue{0};
    };

    // Registers the net object "name" and claims the slot's points in manager (which may be null
    // in a test that has no patching model).
    cFXUnit(UBYTE unitNumber, const char* name, cAudioSendReceivePointManager* manager);
    ~cFXUnit() override;

    // A prefix over kMaximumPrefixLength characters is refused, traced; an empty one keeps the
    // prefix and intermediates in force. Queues the unit's four links. GUI thread.
    void CreateAssignments(const char* prefix);
    // Unregisters the net object and deletes the intermediates; under the message-poll lock.
    void DestroyDrivers();

    // The object and parameters a control of FX parameter index links to. An index beyond 71 gives
    // the FX manager's name and parameter 0, traced. GUI thread.
    void GetFXCCNameToLinkTo(char* buffer, UWORD index);
    std::string GetFXCCNameToLinkTo(UWORD index);
    UWORD GetFXCCRangeParamToLinkTo(UWORD index) const;
    UWORD GetFXCCValueParamToLinkTo(UWORD index) const;
    void CreateCCIntermediate(UWORD index);
    void SetFXCCName(char* buffer) const;
    bool UsesCCIntermediates() const { return mUseCCIntermediates; }
    const cFXCCIntermediate* GetCCIntermediate(UWORD index) const;

    UBYTE GetFXUnitNumber() const { return mFXUnitNumber; }
    UBYTE GetIndex() const { return mFXUnitNumber; }
    ULONG GetProgramType() const { return mProgramType.load(); }
    // GUI thread.
    QString GetProgramName() const { return mProgramName; }
    QString GetFirstReceivePointName() const { return mFirstReceivePointName; }
    QString GetSecondReceivePointName() const { return mSecondReceivePointName; }
    // The name of what the unit's first output feeds.
    QString GetPrimaryReceivePointName() const { return mPrimaryReceivePointName; }
    sFXUnitType GetSFXUnitType() const;
    bool IsFXSendShort() const { return mFXSendIsShort.load(); }
    bool IsFXReturnShort() const { return mFXReturnIsShort.load(); }
    bool IsFXInserted() const { return mFXIsInserted.load(); }
    bool IsFXDualMonoInsert() const { return mFXIsDualMonoInsert; }

    // Any thread; stored at once, the signals go out on the unit's thread (queued from elsewhere or
    // from under the poll lock).
    void UpdateProgramType(ULONG type);
    // Trimmed and cut to 19 characters; stored on the GUI thread (re-invoked there from elsewhere or
    // from under the poll lock).
    void UpdateProgramName(const char* text);
    // GUI thread: to the FX manager over the two-way link, then stored.
    void SendProgramName(const QString& name);
    // For callers that stand in for the engine.
    void SetProgramType(ULONG type) { UpdateProgramType(type); }
    void SetProgramName(const QString& name);
    void SetFXSendIsShort(bool isShort) { NetworkFXSendIsShort(isShort); }
    void SetFXReturnIsShort(bool isShort) { NetworkFXReturnIsShort(isShort); }
    // Tells the subscribers of method a boolean, under the message-poll lock. Not from a thread
    // that delivers messages to this unit while holding another lock.
    void PostMessage(UWORD method, bool value);

    void EntrypointMessage(cJVNetMessage& message) override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;

    // A library entry's effect, from its stored FX manager status; program type 0 when the data is
    // missing or of an old status version, traced.
    static sFXUnitType GetFXUnitTypeFromLibrary(const sLibraryKey& key, const QList<QList<UBYTE>>& data);
    static UBYTE GetFXClassTypeIndex(const sLibraryKey& key, const QList<QList<UBYTE>>& data);

    // ---- patching (GUI thread unless said otherwise)
    cAudioReceivePoint* GetAudioReceivePoint(UBYTE input) const;
    cAudioReceivePoint* GetFirstAudioReceivePoint() const { return GetAudioReceivePoint(0); }
    cAudioSendPoint* GetAudioSendPoint(UBYTE output) const;
    cAudioSendPoint* GetSendPointForFirstAudioReceivePoint() const;
    sAudioSource GetAudioSourceForFirstAudioReceivePoint() const;
    cAudioReceivePoint* GetPrimaryReceivePointForFirstAudioSendPoint() const { return mPrimaryReceivePoint; }
    sAudioTarget GetAudioTargetForPrimaryReceivePointForFirstAudioSendPoint() const;
    cAudioReceivePoint* GetFXReturnReceivePoint(UBYTE side) const;
    static cChannel::eInsertPoint GetInsertPointForAudioSourceType(UBYTE sourceType);
    static cChannel::eInsertPoint GetInsertPointForAudioTargetType(UBYTE targetType);

    bool CheckIfFXIsInserted() const;
    bool CheckIfFXIsDualMonoInsert() const;
    bool CheckIfMultipleTargets() const;
    static bool IsSourceAvailable(const cAudioSendPoint* point);
    static bool IsInsertSendType(UBYTE sourceType);
    static bool IsInsertReturnType(UBYTE targetType);
    // The stereo tests read the current mixer configuration and, through the patching model, the
    // input pairs.
    static bool IsAudioSourceStereoMixSend(const sAudioSource& source);
    static bool TreatSourceAsStereo(const sAudioSource& source, const cAudioSendReceivePointManager* manager);
    static bool TreatTargetAsStereo(const sAudioTarget& target, const cAudioSendReceivePointManager* manager);

    QList<sAudioPatchTask> CreateStandardChannelInsertTasks(cChannel* channel, cChannel::eInsertPoint point) const;
    QList<sAudioPatchTask> CreateDualMonoChannelInsertTasks(cChannel* first, cChannel* second,
                                                            cChannel::eInsertPoint point) const;
    QList<sAudioPatchTask> CreateFullyUnassignTasks() const;
    QList<sAudioPatchTask> CreateUnassignInsertReturnTasks() const;

    // Any thread; recomputed on the GUI thread.
    void UpdateReceivePoint() override;
    void UpdateSendPoint() override;
    void ValidateReceivePointChanges() override { ValidateAllChanges(); }
    void ValidateSendPointChanges() override { ValidateAllChanges(); }
    void ReCheckIfDualMonoInsert();
    void ClaimParentage();
    void PrintSendReceivePoints() const;

signals:
    void FXSendIsShort(bool Short);
    void FXReturnIsShort(bool Short);
    void FXIsDualMonoInsert(bool DualMono);
    void ReceivePointUpdated(cFXUnit* FXUnit);
    void SendPointUpdated();
    void PrimaryReceivePointForFirstAudioSendPointUpdated(cFXUnit* FXUnit);
    void EFXUnitTypeChanged(cFXUnit* FXUnit);
    void JVFXDSPProgTypeChanged(cFXUnit* FXUnit);
    void ExpandedIOTypeChanged(cFXUnit* FXUnit);
    void ProgramNameChanged(QString ProgramName);
    void FirstReceivePointNameChanged(QString ReceivePointName);
    void SecondReceivePointNameChanged(QString ReceivePointName);
    void FirstSendPointsPrimaryRecievePointsParentBasedNameChanged(QString FirstSendPointName);

public slots:
    void FirstReceivePointsSendPointsParentBasedNameChanged();
    void SecondReceivePointsSendPointsParentBasedNameChanged();
    void PrimaryReceivePointsParentBasedNameChanged();
    void NetworkFXReturnIsShort(bool Short);
    void NetworkFXSendIsShort(bool Short);

private slots:
    void StoreProgramName(const QString& name);
    void AnnounceProgramType(bool effectTypeChanged);

private:
    bool OnOwnThread() const;
    // True on the GUI thread; elsewhere queues member there and gives false.
    bool OnOwnThreadOrQueued(void (cFXUnit::*member)());
    std::string FXManagerName() const;
    void DeleteIntermediates();
    void SetUpPatchState();
    void CalculatePrimaryReceivePoint();
    void ValidateAllChanges();
    QList<sAudioPatchTask> DualMonoInsertSendValidation(cChannel::eInsertPoint point) const;
    QList<sAudioPatchTask> DualMonoInsertReturnValidation(cChannel::eInsertPoint point) const;
    QList<sAudioPatchTask> FXReturnValidation() const;
    QList<sAudioPatchTask> UnassignInputSourceTasks() const;
    bool IsInputPairStereo(UBYTE pair) const;

    const UBYTE mFXUnitNumber;
    std::atomic<ULONG> mProgramType{0};
    QString mProgramName;
    QString mFirstReceivePointName;
    QString mSecondReceivePointName;
    QString mPrimaryReceivePointName;
    QPointer<cAudioSendReceivePointManager> mAudioSendReceivePointManager;
    std::array<QPointer<cAudioReceivePoint>, 2> mFXReturnReceivePoints;
    QPointer<cAudioReceivePoint> mPrimaryReceivePoint;
    QMetaObject::Connection mPrimaryConnection;
    std::atomic<bool> mFXSendIsShort{false};
    std::atomic<bool> mFXReturnIsShort{false};
    std::atomic<bool> mFXIsInserted{false};
    bool mFXIsDualMonoInsert = false;
    char mNamePrefix[kMaximumPrefixLength + 1] = {};
    bool mUseCCIntermediates = false;
    std::array<std::unique_ptr<cFXCCIntermediate>, kNumberOfFXParameters> mCCIntermediates;
};
