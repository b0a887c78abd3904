#include "StageBox/Core/EmbeddedPatchRecall.h"

#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/Convert.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"
#include "JVNet/QT/MultiUnitFinder.h"
#include "StageBox/Core/VXIdentification.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace
{
struct sFindStringType
{
    const char* mFindString;
    eBoxType mType;
};
constexpr sFindStringType kFindStringTypes[] = {
    {"QRM Find", BOX_TYPE_QRM},
    {"Trelon Find", BOX_TYPE_TRELON},
    {"Pellix Find", BOX_TYPE_PELLIX},
};

eBoxType TypeOfFindString(const QString& findString)
{
    for (const sFindStringType& entry : kFindStringTypes)
    {
        if (findString == QLatin1String(entry.mFindString))
        {
            return entry.mType;
        }
    }
    return BOX_TYPE_NOT_FOUND;
}

// Up to 16 characters from at, stopping at a NUL or at the end of the data.
void CopyTargetName(const cJVNetMessage& message, UWORD at, sEmbeddedRecallSetting& setting)
{
    memset(setting.mTargetName, 0, sizeof(setting.mTargetName));
    const UBYTE* data = message.GetDataBuffer();
    for (int i = 0; i < sEmbeddedRecallSetting::kNameLength && at + i < message.GetLength() && data[at + i] != 0;
         ++i)
    {
        setting.mTargetName[i] = char(data[at + i]);
    }
}

QList<sUnit> UnitsOfTheMultiUnitFinder()
{
    return gMultiUnitFinder != nullptr ? gMultiUnitFinder->GetFoundUnits() : QList<sUnit>();
}
} // namespace

// ---------------------------------------------------------------- status

void WriteEmbeddedRecallStatus(const sEmbeddedRecallSetting& setting, cJVNetMessage& message)
{
    message.AppendDataBufferUBYTE(sEmbeddedRecallSetting::kVersion);
    message.AppendDataBufferUWORD(setting.mScene);
    message.AppendDataBufferUWORD(setting.mDelay);
    message.AppendDataBufferString(setting.mTargetName);
}

bool ReadEmbeddedRecallStatus(const cJVNetMessage& message, sEmbeddedRecallSetting& setting)
{
    if (message.GetLength() >= 1 && message.GetDataBufferUBYTE(0) != sEmbeddedRecallSetting::kVersion)
    {
        DEBUG_ERR_TRACE("Mismatched version numbers");
        return false;
    }
    // A name may lack its NUL, so the name's first byte is the least a status needs.
    if (message.GetLength() < sEmbeddedRecallSetting::kMinimumStatusLength)
    {
        DEBUG_ERR_TRACE("Embedded recall status of %d bytes from handle %d on connection %d, %d needed",
                        message.GetLength(), message.mSource, message.mConnectionId,
                        sEmbeddedRecallSetting::kMinimumStatusLength);
        return false;
    }
    setting.mScene = message.GetDataBufferUWORD(1);
    setting.mDelay = message.GetDataBufferUWORD(3);
    CopyTargetName(message, 5, setting);
    return true;
}

bool ReadEmbeddedRecallSettings(const cJVNetMessage& message, sEmbeddedRecallSetting& setting)
{
    if (!cAudioDriver::HasPayload(message, 5, cEmbeddedPatchRecall::kName))
    {
        return false;
    }
    setting.mScene = message.GetDataBufferUWORD(0);
    setting.mDelay = message.GetDataBufferUWORD(2);
    CopyTargetName(message, 4, setting);
    return true;
}

// ---------------------------------------------------------------- the object

cEmbeddedPatchRecall::cEmbeddedPatchRecall(const char* name)
    : cNetObject(name, kNumberOfParameters, true, false), mFoundUnits(&UnitsOfTheMultiUnitFinder)
{
}

cEmbeddedPatchRecall::~cEmbeddedPatchRecall()
{
    InformBusy(false);
    if (IsRegistered())
    {
        Unregister();
    }
    mWorkers.clear();
}

size_t cEmbeddedPatchRecall::GetNumberOfWorkers() const
{
    return size_t(std::count_if(mWorkers.begin(), mWorkers.end(),
                                [](const std::unique_ptr<cEmbeddedPatchRecallWorker>& worker) { return worker != nullptr; }));
}

void cEmbeddedPatchRecall::EntrypointMessage(cJVNetMessage& message)
{
    switch (message.mMethod)
    {
    case M_ALL_SET_CURRENT_STORE:
    case M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED:
        SetStatus(message);
        break;
    case M_ALL_GET_CURRENT_STORE:
        GetStatus(message);
        break;
    case SET_SETTINGS:
        SetSettings(message);
        break;
    default:
        cNetObject::EntrypointMessage(message);
        break;
    }
}

void cEmbeddedPatchRecall::SetSettings(const cJVNetMessage& message)
{
    sEmbeddedRecallSetting setting;
    if (ReadEmbeddedRecallSettings(message, setting))
    {
        mSetting = setting;
    }
}

void cEmbeddedPatchRecall::GetStatus(const cJVNetMessage& message)
{
    cJVNetMessage reply;
    reply.mConnectionId = message.mConnectionId;
    reply.mDestination = message.mSource;
    reply.mSource = GetHandle();
    reply.mMethod = M_REPLY_OK;
    WriteEmbeddedRecallStatus(mSetting, reply);
    SyscallSendMessage(reply);
}

void cEmbeddedPatchRecall::SetStatus(const cJVNetMessage& message)
{
    // A recall starts from the status; the stored setting stays as it is.
    sEmbeddedRecallSetting recall;
    if (!ReadEmbeddedRecallStatus(message, recall))
    {
        return;
    }
    if (gVXIdentification != nullptr && strcmp(recall.mTargetName, gVXIdentification->GetUnitName()) == 0)
    {
        return;
    }
    QHostAddress address;
    const eBoxType type = ConvertNameAddrToHostAddr(recall.mTargetName, address);
    if (type == BOX_TYPE_NOT_FOUND)
    {
        return;
    }
    if (mWorkers.empty())
    {
        InformBusy(true);
    }
    char name[64];
    snprintf(name, sizeof(name), cEmbeddedPatchRecallWorker::kNameFormat, int(mWorkers.size()) + 1);
    mWorkers.push_back(std::make_unique<cEmbeddedPatchRecallWorker>(name, address, type, recall.mScene, mRoleID,
                                                                    recall.mDelay));
}

eBoxType cEmbeddedPatchRecall::ConvertNameAddrToHostAddr(const char* name, QHostAddress& address) const
{
    if (strcmp(name, kLocalUnit) == 0)
    {
        address = QHostAddress(QHostAddress::LocalHost);
        return BOX_TYPE_LOCAL;
    }
    const QString wanted = QString::fromLatin1(name);
    eBoxType found = BOX_TYPE_NOT_FOUND;
    QHostAddress foundAddress;
    for (const sUnit& unit : mFoundUnits ? mFoundUnits() : QList<sUnit>())
    {
        const eBoxType type = TypeOfFindString(unit.mFindString);
        if (unit.mUnitName != wanted || type == BOX_TYPE_NOT_FOUND)
        {
            continue;
        }
        if (found != BOX_TYPE_NOT_FOUND && unit.mAddress != foundAddress)
        {
            // Either could be meant: a recall sent to one of them may reach the wrong unit.
            DEBUG_ERR_TRACE("%s: units at %s and %s both announce the name \"%s\"; no recall is sent", GetName(),
                            qPrintable(foundAddress.toString()), qPrintable(unit.mAddress.toString()), name);
            return BOX_TYPE_NOT_FOUND;
        }
        if (found == BOX_TYPE_NOT_FOUND)
        {
            found = type;
            foundAddress = unit.mAddress;
        }
    }
    if (found != BOX_TYPE_NOT_FOUND)
    {
        address = foundAddress;
    }
    return found;
}

void cEmbeddedPatchRecall::ActionTick()
{
    bool deleted = false;
    for (std::unique_ptr<cEmbeddedPatchRecallWorker>& worker : mWorkers)
    {
        if (worker && worker->IsDone())
        {
            worker.reset();
            deleted = true;
        }
    }
    if (!deleted)
    {
        return;
    }
    while (!mWorkers.empty() && !mWorkers.back())
    {
        mWorkers.pop_back();
    }
    if (mWorkers.empty())
    {
        InformBusy(false);
    }
}

void cEmbeddedPatchRecall::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod,
                                           UWORD sourceMethod)
{
    if (sourceMethod == BUSY)
    {
        SendUBYTE(connectionId, handle, destinationMethod, BoolToUBYTE(IsBusy()));
        return;
    }
    cNetObject::UpdateNewObject(connectionId, handle, destinationMethod, sourceMethod);
}

void cEmbeddedPatchRecall::InformBusy(bool busy)
{
    InformParameterUBYTE(BUSY, BoolToUBYTE(busy));
}
