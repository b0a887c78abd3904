#include "Common/CSVImport/ImportDataManager.h"

#include "Common/CSVImport/CSVDataLines.h"
#include "Common/TouchScreen/UIManagers/AudioSendReceivePoints.h"
#include "JVNet/Core/Convert.h"
#include "JVNet/Core/SystemBuilder.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"
#include "TouchScreen/Core/QQmlObjectListModel.h"

#include <QMutexLocker>

#include <cstdio>

using namespace nCSVImportDefines;

cImportDataManager::cImportDataManager(const char* name, const std::string& stageBoxPrefix)
    : cNetObject(name, 1)
    , mStageBoxPrefix(stageBoxPrefix)
{
    CreateAssignments();
    mPreampManager = std::make_unique<cImportPreampDataManager>(stageBoxPrefix);
}

cImportDataManager::~cImportDataManager()
{
    mPreampManager.reset();
    Unregister();
}

void cImportDataManager::CreateAssignments()
{
    if (gSystemBuilder == nullptr)
    {
        DEBUG_ERR_TRACE("No system builder: the virtual sound-check port stays unknown");
        return;
    }
    sParameterLinkingCommand command;
    std::snprintf(command.mSourcePath, sizeof(command.mSourcePath), "%sChannel Mapper", mStageBoxPrefix.c_str());
    std::snprintf(command.mDestinationPath, sizeof(command.mDestinationPath), "%s", GetName());
    command.mSourceParameter = kChannelMapperPortParameter;
    command.mDestinationParameter = PARAMETER_VSC_PORT;
    command.mSync = true;
    gSystemBuilder->AddLinkCommandToList(command, true);
}

void cImportDataManager::EntrypointMessage(cJVNetMessage& message)
{
    if (message.mMethod != PARAMETER_VSC_PORT)
    {
        cNetObject::EntrypointMessage(message);
        return;
    }
    if (message.GetLength() < 1)
    {
        DEBUG_ERR_TRACE("Virtual sound-check port message without its byte; ignored");
        return;
    }
    QMutexLocker lock(&mPortMutex);
    mPort = message.GetDataBufferUBYTE(0);
}

void cImportDataManager::SendNameColourData(const sChannelStripKey& key, const QString&, eRGBLEDColours)
{
    DEBUG_ERR_TRACE("No channel model: name and colour of strip %d/%u not set", int(key.mChannelStripType),
                    unsigned(key.mChannelStripTypeNumber));
}

void cImportDataManager::SendChannelInputPatch(const sChannelStripKey& key, const sAudioSource&, int, bool& overwritten)
{
    overwritten = false;
    DEBUG_ERR_TRACE("No patching model: input of strip %d/%u not patched", int(key.mChannelStripType),
                    unsigned(key.mChannelStripTypeNumber));
}

void cImportDataManager::SendOuputPatch(const sAudioTarget& target, const sAudioSource&)
{
    DEBUG_ERR_TRACE("No patching model: output %u/%u not patched", unsigned(target.mTargetType),
                    unsigned(target.mTargetNumber));
}

void cImportDataManager::SendVirtualSoundCheckPatch(unsigned channel, unsigned)
{
    DEBUG_ERR_TRACE("No patching model: virtual sound-check input of channel %u not patched", channel);
}

void cImportDataManager::SendVirtualSoundCheckPort(UBYTE port)
{
    cSyscallMessagesPollLocker pollLock;
    QMutexLocker lock(&mPortMutex);
    if (port == mPort)
    {
        return;
    }
    mPort = port;
    cJVNetMessage message(1);
    message.SetDataBufferUBYTE(port, 0);
    message.mMethod = PARAMETER_VSC_PORT;
    InformOtherObjects(message);
}

UBYTE cImportDataManager::GetVirtualSoundCheckPort() const
{
    QMutexLocker lock(&mPortMutex);
    return mPort;
}

int cImportDataManager::GetNumberOfAudioSourcePoints(UBYTE sourceType) const
{
    return nAudioSendReceivePoints::GetNumberOfSendPoints(sourceType);
}

int cImportDataManager::GetNumberOfAudioTargetPoints(UBYTE targetType) const
{
    return nAudioSendReceivePoints::GetNumberOfReceivePoints(targetType);
}

void cImportDataManager::AddChannelDataToObjectModel(QQmlObjectListModel<cCSVDataLineBase>*, QObject*)
{
    DEBUG_ERR_TRACE("No channel model: no channel lines exported");
}

void cImportDataManager::AddOutputDataToObjectModel(QQmlObjectListModel<cCSVDataLineBase>*, QObject*)
{
    DEBUG_ERR_TRACE("No patching model: no output lines exported");
}

void cImportDataManager::AddVirtualSoundCheckToDataToObjectModel(QQmlObjectListModel<cCSVDataLineBase>*, QObject*)
{
    DEBUG_ERR_TRACE("No patching model: no virtual sound-check lines exported");
}

void cImportDataManager::AddPreampDataToChannelData(QQmlObjectListModel<cCSVDataLineBase>* model, QObject*)
{
    for (int row = 0; model != nullptr && row < model->size(); ++row)
    {
        cChannelLine* line = qobject_cast<cChannelLine*>(model->at(row));
        if (line == nullptr || line->Preamp().mLocation == cSocket::NO_LOCATION)
        {
            continue;
        }
        sChannelPreamp& preamp = line->Preamp();
        const sPreampValues values = mPreampManager->FindPreampData({preamp.mLocation, preamp.mNumber});
        // Whole decibels, rounded toward zero.
        preamp.mGain = values.mGain != 0 ? UWORD(UWORDToGain(values.mGain) / 256) : 0;
        preamp.mPad = values.mPad;
        preamp.mPhantom = values.mPhantom;
    }
}

cImportPreampDataManager::sInsertResult cImportDataManager::InsertSocketIntoMap(cSocket::eSocketLocation location,
                                                                              UWORD number, UWORD gain,
                                                                              eTriStateBool pad, eTriStateBool phantom)
{
    sPreampValues values;
    values.mGain = gain;
    values.mPad = pad;
    values.mPhantom = phantom;
    return mPreampManager->InsertPreamp(location, number, values);
}

void cImportDataManager::Reset() { mPreampManager->Reset(); }

bool cImportDataManager::Busy() const { return mPreampManager->Busy(); }
