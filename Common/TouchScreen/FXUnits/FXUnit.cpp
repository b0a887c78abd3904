/*
 * Takes in what the engine reports about one FX slot, stores it and announces changes as Qt
 * signals, and tells FX controls which object and parameter to link to. EntrypointMessage checks a
 * message's sender and length, then hands its content to the Update and Network methods, which
 * stay silent when nothing has changed. CreateAssignments has to run before controls ask for their
 * link targets, because its prefix decides whether they get the FX manager itself or a local
 * intermediate made on first request. The destructor copes with DestroyDrivers having run before
 * it.
 */
#include "Common/TouchScreen/FXUnits/FXUnit.h"

#include "Common/Surface/LibraryData.h"
#include "Common/TouchScreen/FXUnits/FXGUIIdentity.h"
#include "Common/TouchScreen/UIManagers/AudioSendReceivePointManager.h"
#include "JVNet/Core/LinkedSender.h"
#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/ContinuousController.h"
#include "JVNet/Core/Convert.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"
#include "QtGUIComponents/Drivers/DriverSignals.h"

#include <QThread>

#include <cstdio>
#include <cstring>

namespace
{
constexpr const char* kNoProgramLoaded = "NoProgLoaded";
constexpr const char* kChannelMapperName = "Channel Mapper";
// A stored FX manager status older than this holds no program type where it is read.
constexpr UBYTE kLastOldStatusVersion = 4;

// An intermediate's net object: a sync-up of its range or value is answered only once the remote
// manager has given it, as the manager's answer reaches every subscriber anyway. Syscall thread.
class cFXCCIntermediateController : public cContinuousController
{
public:
    cFXCCIntermediateController(const char* name, cContinuousControllerDriver* driver)
        : cContinuousController(name, driver)
    {
    }

    void EntrypointMessage(cJVNetMessage& message) override
    {
        // Its own posts are not the manager's word.
        const bool fromOutside = message.mConnectionId != kLocalConnection || message.mSource != GetHandle();
        // The handle alone does not mark a message as the object's own: the same number on another
        // connection still counts as outside. A message too short for its range or value sets no
        // flag, yet still goes on to the base class.
        if (fromOutside && message.mMethod == M_CONTINUOUS_CONTROLLER_RANGE &&
            message.GetLength() >= kRangeLength)
        {
            mRangeHeard = true;
        }
        else if (fromOutside && message.mMethod == M_CONTINUOUS_CONTROLLER_VALUE && message.GetLength() >= kValueLength)
        {
            mValueHeard = true;
        }
        cContinuousController::EntrypointMessage(message);
    }

    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override
    {
        // Range and value are held back separately, so a subscriber can be answered on one while
        // the other is still unheard. Other parameters go straight to the base class.
        if ((sourceMethod == M_CONTINUOUS_CONTROLLER_RANGE && !mRangeHeard) ||
            (sourceMethod == M_CONTINUOUS_CONTROLLER_VALUE && !mValueHeard))
        {
            return;
        }
        cContinuousController::UpdateNewObject(connectionId, handle, destinationMethod, sourceMethod);
    }

private:
    bool mRangeHeard = false;
    bool mValueHeard = false;
};

// The flag byte of a short flag or the inserted flag.
bool FlagOf(const cJVNetMessage& message)
{
    // Byte 0 is read without a length check, so the caller must first make sure the message has
    // one.
    return message.GetDataBufferUBYTE(0) != 0;
}
} // namespace

cFXUnit::cFXCCIntermediate::cFXCCIntermediate(const char* name)
    : cContinuousControllerDriver(name, 0, 0, false, false)
{
    // The driver's net object is this special controller, so that early sync-ups are held back for
    // every control linked to the intermediate.
    mAudioObject = new cFXCCIntermediateController(name, this);
}

cFXUnit::cFXUnit(UBYTE unitNumber, const char* name, cAudioSendReceivePointManager* manager)
    : QObject(nullptr)
    , cNetObject(name, kNumberOfNetParameters, false, false)
    , cAudioReceivePointParent(AUDIO_POINT_PARENT_FX_UNIT)
    , cAudioSendPointParent(AUDIO_POINT_PARENT_FX_UNIT)
    , mFXUnitNumber(unitNumber)
    , mProgramName(QString::fromLatin1(kNoProgramLoaded))
    , mAudioSendReceivePointManager(manager)
{
    if (manager != nullptr)
    {
        for (UBYTE side = 0; side < 2; ++side)
        {
            // Each unit has two neighbouring return inputs: unit 3 takes numbers 6 and 7.
            mFXReturnReceivePoints[side] = manager->GetReceivePoint(TARGET_FX_RETURN_INPUT, UWORD(2 * unitNumber + side));
        }
    }
    // The patching model's change signals go out with no lock held: under the holder's
    // message-poll lock the points are claimed as soon as it is let go.
    const QPointer<cFXUnit> self(this);
    // The call may run after the constructor has returned and even after the unit is deleted, so
    // it holds a QPointer, which turns null on deletion, and not a bare this.
    SyscallRunOutsidePollLock([self] {
        if (self != nullptr)
        {
            self->ClaimParentage();
        }
    });
}

cFXUnit::~cFXUnit()
{
    // DestroyDrivers may already have unregistered the object, hence the test. The points are
    // released in this body, while the cFXUnit overrides are still in force for any callback.
    if (IsRegistered())
    {
        Unregister();
    }
    DeleteIntermediates();
    ReleaseAllReceivePoints();
    ReleaseAllSendPoints();
}

void cFXUnit::DestroyDrivers()
{
    if (IsRegistered())
    {
        Unregister();
    }
    DeleteIntermediates();
}

void cFXUnit::DeleteIntermediates()
{
    for (std::unique_ptr<cFXCCIntermediate>& intermediate : mCCIntermediates)
    {
        // Resetting an empty slot does nothing, so this can run twice. An emptied slot can be
        // filled again by CreateCCIntermediate.
        intermediate.reset();
    }
}

bool cFXUnit::OnOwnThread() const
{
    return QThread::currentThread() == thread();
}

std::string cFXUnit::FXManagerName() const
{
    char name[kLinkNameLength];
    SetFXCCName(name);
    return name;
}

void cFXUnit::CreateAssignments(const char* prefix)
{
    // Counting stops at 18 characters, enough to tell a prefix that is too long. One of 17 still
    // fits mNamePrefix with its NUL; one of 18 is refused before any state changes or any link is
    // queued.
    const size_t length = prefix != nullptr ? strnlen(prefix, kMaximumPrefixLength + 1) : 0;
    if (length > kMaximumPrefixLength)
    {
        DEBUG_ERR_TRACE("%s: name prefix of more than %d characters refused", GetName(), int(kMaximumPrefixLength));
        return;
    }
    if (length > 0)
    {
        std::memcpy(mNamePrefix, prefix, length);
        mNamePrefix[length] = '\0';
        mUseCCIntermediates = true;
    }
    // Both names are built after the prefix is stored, as they contain it.
    const std::string manager = FXManagerName();
    const std::string mapper = std::string(mNamePrefix) + kChannelMapperName;
    const char* const own = GetName();
    cAudioDriver::QueueLinkCommand(manager.c_str(), PROGRAM_TYPE, own, PROGRAM_TYPE, false, true, false);
    cAudioDriver::QueueLinkCommand(manager.c_str(), PROGRAM_NAME, own, PROGRAM_NAME, false, true, true);
    // The mapper keeps one parameter per unit: unit 3 links to 0x10F7 for the return and 0x1107
    // for the send. The two blocks start 16 apart, so a unit number above 15 would run from the
    // return block into the send block.
    cAudioDriver::QueueLinkCommand(mapper.c_str(), UWORD(kMapperReturnIsShort + mFXUnitNumber), own, RETURN_IS_SHORT,
                                   false, true, false);
    cAudioDriver::QueueLinkCommand(mapper.c_str(), UWORD(kMapperSendIsShort + mFXUnitNumber), own, SEND_IS_SHORT,
                                   false, true, true);
}

void cFXUnit::SetFXCCName(char* buffer) const
{
    // The buffer must hold kLinkNameLength bytes. Names count from 1, so unit 0 gives "FX Manager
    // 01" after the prefix.
    std::snprintf(buffer, kLinkNameLength, "%sFX Manager %02d", mNamePrefix, int(mFXUnitNumber) + 1);
}

void cFXUnit::GetFXCCNameToLinkTo(char* buffer, UWORD index)
{
    if (index >= kNumberOfFXParameters)
    {
        DEBUG_ERR_TRACE("%s: FX parameter index %d out of range", GetName(), int(index));
        SetFXCCName(buffer);
        return;
    }
    if (!mUseCCIntermediates)
    {
        SetFXCCName(buffer);
        return;
    }
    // Asking for a name is not a plain read: the first request for an index makes its intermediate
    // and links it to the manager. Later requests find it in place.
    CreateCCIntermediate(index);
    const cFXCCIntermediate* const intermediate = mCCIntermediates[index].get();
    const cNetObject* const object = intermediate != nullptr ? intermediate->GetController() : nullptr;
    std::snprintf(buffer, kLinkNameLength, "%s", object != nullptr ? object->GetName() : "");
}

std::string cFXUnit::GetFXCCNameToLinkTo(UWORD index)
{
    char name[kLinkNameLength];
    GetFXCCNameToLinkTo(name, index);
    return name;
}

UWORD cFXUnit::GetFXCCRangeParamToLinkTo(UWORD index) const
{
    if (index >= kNumberOfFXParameters)
    {
        return 0;
    }
    // An intermediate stands for a single parameter, so its range has the same number whatever the
    // index. Linked directly, index 71 gives 0x1091. The name and the number must be asked for in
    // the same mode, or they would not belong together.
    return mUseCCIntermediates ? UWORD(M_CONTINUOUS_CONTROLLER_RANGE) : UWORD(kFirstRangeParameter + index);
}

UWORD cFXUnit::GetFXCCValueParamToLinkTo(UWORD index) const
{
    if (index >= kNumberOfFXParameters)
    {
        return 0;
    }
    // The value block ends at 0x1049 for index 71, just below the first range parameter 0x104A, so
    // kNumberOfFXParameters cannot grow without the two overlapping.
    return mUseCCIntermediates ? UWORD(M_CONTINUOUS_CONTROLLER_VALUE) : UWORD(kFirstValueParameter + index);
}

const cFXUnit::cFXCCIntermediate* cFXUnit::GetCCIntermediate(UWORD index) const
{
    // Creates nothing: the result is null for an index out of range and for an intermediate not
    // yet requested.
    return index < kNumberOfFXParameters ? mCCIntermediates[index].get() : nullptr;
}

void cFXUnit::CreateCCIntermediate(UWORD index)
{
    // An existing intermediate is kept, because replacing it would delete the object that controls
    // are already linked to.
    if (index >= kNumberOfFXParameters || mCCIntermediates[index] != nullptr)
    {
        return;
    }
    char name[kLinkNameLength];
    std::snprintf(name, sizeof(name), "FX %02d Continuous Control Intermediate %02d", int(mFXUnitNumber) + 1,
                  int(index) + 1);
    {
        // The lock covers only the making of the object and is let go before the links are asked
        // for.
        cSyscallMessagesPollLocker lock;
        mCCIntermediates[index] = std::make_unique<cFXCCIntermediate>(name);
    }
    const std::string manager = FXManagerName();
    // Index 4 links its range to 0x104E and its value to 0x1006 on the manager.
    mCCIntermediates[index]->LinkRange(manager.c_str(), UWORD(kFirstRangeParameter + index), 0);
    mCCIntermediates[index]->Link(manager.c_str(), UWORD(kFirstValueParameter + index), 0, true);
}

sFXUnitType cFXUnit::GetSFXUnitType() const
{
    return cFXGUIIdentity::GetSFXUnitTypeOfProgram(mProgramType.load());
}

void cFXUnit::UpdateProgramType(ULONG type)
{
    // Storing and fetching the old type in one step means that two threads reporting the same
    // change cannot both announce it.
    const ULONG previous = mProgramType.exchange(type);
    if (previous == type)
    {
        return;
    }
    // Worked out now and carried along, because the old type is no longer stored when the
    // announcement runs.
    const bool effectTypeChanged =
        cFXGUIIdentity::GetEffectTypeOfProgram(previous) != cFXGUIIdentity::GetEffectTypeOfProgram(type);
    // The handler runs inside a delivery; the forms that hear these rebuild panels, so they go
    // out on the unit's thread outside the poll lock, queued behind the name and flags.
    nDriverSignals::Emit(this, [this, effectTypeChanged] { AnnounceProgramType(effectTypeChanged); });
}

void cFXUnit::AnnounceProgramType(bool effectTypeChanged)
{
    // Several programs can share an effect type, so this signal goes out only when that type
    // differs, and before the one sent for each program change.
    if (effectTypeChanged)
    {
        emit EFXUnitTypeChanged(this);
    }
    emit JVFXDSPProgTypeChanged(this);
}

void cFXUnit::UpdateProgramName(const char* text)
{
    // The text is copied into a QString here because it may lie in a message buffer that is gone
    // when the queued call runs. It is cut to 19 characters first and trimmed afterwards; null
    // gives an empty name.
    const QString name =
        text != nullptr ? QString::fromLatin1(text, int(strnlen(text, kProgramNameLength))).trimmed() : QString();
    nDriverSignals::Emit(this, [this, name] { StoreProgramName(name); });
}

void cFXUnit::StoreProgramName(const QString& name)
{
    // Compared here and not in UpdateProgramName, since mProgramName may be touched on the GUI
    // thread only.
    if (name != mProgramName)
    {
        mProgramName = name;
        emit ProgramNameChanged(name);
    }
}

void cFXUnit::SetProgramName(const QString& name)
{
    const QByteArray latin = name.toLatin1();
    UpdateProgramName(latin.constData());
}

void cFXUnit::SendProgramName(const QString& name)
{
    // The array starts as zeros and at most 19 bytes are copied, so the last byte stays NUL. A
    // name of 25 bytes is sent as its first 19, and a short one is padded with zeros.
    char text[kProgramNameLength + 1] = {};
    const QByteArray local = name.toLocal8Bit();
    std::memcpy(text, local.constData(), size_t(qMin(int(local.size()), kProgramNameLength)));
    cJVNetMessage message;
    message.mConnectionId = kNoConnection;
    message.mDestination = kNoHandle;
    message.mSource = GetHandle();
    message.mMethod = PROGRAM_NAME;
    message.SetLength(kProgramNameLength + 1);
    std::memcpy(message.GetDataBuffer(), text, sizeof(text));
    {
        // The lock ends with this block, so that UpdateProgramName below runs outside it and need
        // not be queued.
        cSyscallMessagesPollLocker lock;
        InformOtherObjects(message);
    }
    // Stores the text as sent, so a name that was cut reads the same here as at the other end.
    UpdateProgramName(text);
}

void cFXUnit::PostMessage(UWORD method, bool value)
{
    cJVNetMessage message;
    message.mConnectionId = kNoConnection;
    message.mDestination = kNoHandle;
    message.mSource = GetHandle();
    message.mMethod = method;
    message.SetLength(1);
    message.SetDataBufferUBYTE(BoolToUBYTE(value), 0);
    cSyscallMessagesPollLocker lock;
    InformOtherObjects(message);
}

void cFXUnit::NetworkFXReturnIsShort(bool isShort)
{
    if (isShort == mFXReturnIsShort.load())
    {
        return;
    }
    // The flag is stored and the primary receive point recalculated before the signal, so a
    // listener finds both up to date.
    mFXReturnIsShort.store(isShort);
    CalculatePrimaryReceivePoint();
    emit FXReturnIsShort(isShort);
}

void cFXUnit::NetworkFXSendIsShort(bool isShort)
{
    if (isShort == mFXSendIsShort.load())
    {
        return;
    }
    mFXSendIsShort.store(isShort);
    emit FXSendIsShort(isShort);
}

void cFXUnit::EntrypointMessage(cJVNetMessage& message)
{
    const UWORD method = message.mMethod;
    // The unit's own parameters run without a gap from 0x1000 to 0x1004. A new one has to extend
    // that run, or its messages would go to the base class.
    if (method < PROGRAM_TYPE || method > IS_INSERTED)
    {
        cNetObject::EntrypointMessage(message);
        return;
    }
    // Only this process and the peers a link put here may set what the forms show.
    if (!nLinkedSender::IsLinkedSender(message, *this))
    {
        DEBUG_ERR_TRACE("%s: 0x%04X from connection %d handle %d, which no link put here; dropped", GetName(),
                        unsigned(method), int(message.mConnectionId), int(message.mSource));
        return;
    }
    const UWORD length = message.GetLength();
    switch (method)
    {
    case PROGRAM_TYPE:
        // The type travels as two bytes although it is kept in a ULONG.
        if (length < 2)
        {
            DEBUG_ERR_TRACE("%s: program type of %u bytes, 2 needed; dropped", GetName(), unsigned(length));
            return;
        }
        UpdateProgramType(message.GetDataBufferUWORD(0));
        return;
    case PROGRAM_NAME:
    {
        const char* const text = reinterpret_cast<const char*>(message.GetDataBuffer());
        // The NUL must lie within the message, as the name is read on as a C string: "Hall" in 5
        // bytes passes, in 4 it is dropped. The length is tested first so that an empty message is
        // not searched.
        if (length == 0 || std::memchr(text, '\0', length) == nullptr)
        {
            DEBUG_ERR_TRACE("%s: program name of %u bytes without its end; dropped", GetName(), unsigned(length));
            return;
        }
        UpdateProgramName(text);
        return;
    }
    default:
        break;
    }
    // One test serves all three flags, and it must come before FlagOf reads the byte.
    if (length < 1)
    {
        DEBUG_ERR_TRACE("%s: flag 0x%04X without its byte; dropped", GetName(), unsigned(method));
        return;
    }
    // Applied and told on the GUI thread outside the delivery, in order.
    const bool flag = FlagOf(message);
    // An inserted flag has no branch here: it leaves mFXIsInserted alone and is only passed on.
    if (method == RETURN_IS_SHORT)
    {
        nDriverSignals::Emit(this, [this, flag] { NetworkFXReturnIsShort(flag); });
    }
    else if (method == SEND_IS_SHORT)
    {
        nDriverSignals::Emit(this, [this, flag] { NetworkFXSendIsShort(flag); });
    }
    // Only flags get this far; the type and the name have returned above. Subscribers are told
    // during the delivery, possibly before the queued call has stored the flag.
    InformOtherObjects(message);
}

void cFXUnit::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod)
{
    // Answers a new subscriber from the atomics, so no GUI-thread state is read. The type and the
    // name are left to the base class.
    bool value = false;
    switch (sourceMethod)
    {
    case RETURN_IS_SHORT:
        value = mFXReturnIsShort.load();
        break;
    case SEND_IS_SHORT:
        value = mFXSendIsShort.load();
        break;
    case IS_INSERTED:
        value = mFXIsInserted.load();
        break;
    default:
        cNetObject::UpdateNewObject(connectionId, handle, destinationMethod, sourceMethod);
        return;
    }
    SendUBYTE(connectionId, handle, destinationMethod, BoolToUBYTE(value));
}

sFXUnitType cFXUnit::GetFXUnitTypeFromLibrary(const sLibraryKey& key, const QList<QList<UBYTE>>& data)
{
    const QByteArray library = key.mName.toLatin1();
    if (data.isEmpty())
    {
        DEBUG_ERR_TRACE("LibraryData missing: %s", library.constData());
        return cFXGUIIdentity::GetSFXUnitTypeOfProgram(0);
    }
    const QList<UBYTE>& status = data.first();
    // The size is tested first, which keeps status[0] and the later status[3] within the list.
    // Version 4 is refused and 5 is the first accepted.
    if (status.size() < 4 || status[0] <= kLastOldStatusVersion)
    {
        DEBUG_ERR_TRACE("LibraryData invalid: %s", library.constData());
        return cFXGUIIdentity::GetSFXUnitTypeOfProgram(0);
    }
    // Byte 3 is the program type: a status of 5, 0, 0, 12 gives type 12. The key serves only for
    // the traces.
    return cFXGUIIdentity::GetSFXUnitTypeOfProgram(status[3]);
}

UBYTE cFXUnit::GetFXClassTypeIndex(const sLibraryKey& key, const QList<QList<UBYTE>>& data)
{
    // Missing or refused data gives the class of program type 0, so the caller cannot tell it from
    // a real entry of that class.
    return UBYTE(nFXUnitTypes::ClassIndexOf(GetFXUnitTypeFromLibrary(key, data).mClassName));
}
