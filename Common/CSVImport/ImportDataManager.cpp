/*
 * Moves configuration data between CSV line objects and the running system. On import, the Send
 * methods look up the channel or patching model and turn a line's values into names, colours and
 * patch tasks; without a UI manager holder they do nothing. On export, the Add methods walk the
 * same models and append line objects. Preamp values take two passes: AddChannelDataToObjectModel
 * registers the sockets and starts the seek, and AddPreampDataToChannelData later copies the
 * fetched values into those same lines. The virtual sound-check port is handled apart from the
 * models, as a cached byte kept in step by messages.
 */
#include "Common/CSVImport/ImportDataManager.h"

#include "Common/CSVImport/CSVDataLines.h"
#include "Common/CSVImport/CSVImportProjectDefines.h"
#include "Common/CSVImport/CSVImportUtilities.h"
#include "Common/TouchScreen/UIManagers/AudioSendReceivePointManager.h"
#include "Common/TouchScreen/UIManagers/AudioSendReceivePoints.h"
#include "Common/TouchScreen/UIManagers/Channel.h"
#include "Common/TouchScreen/UIManagers/ChannelManager.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "JVNet/Core/Convert.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"
#include "TouchScreen/Core/NetObjectLinks.h"
#include "TouchScreen/Core/QQmlObjectListModel.h"

#include <QMutexLocker>


using namespace nCSVImportDefines;
using namespace CSVImportUtilities;
using CSVImportUtilities::cCSVImportProjectDefines::kNoSourceType;
using CSVImportUtilities::cCSVImportProjectDefines::kNoStripType;

cImportDataManager::cImportDataManager(const char* name, const std::string& stageBoxPrefix)
    : cNetObject(name, 1)
    , mStageBoxPrefix(stageBoxPrefix)
{
    // The port branch of EntrypointMessage uses just mPort and its mutex, so the link can be
    // queued before the preamp manager exists.
    CreateAssignments();
    mPreampManager = std::make_unique<cImportPreampDataManager>(stageBoxPrefix);
}

cImportDataManager::~cImportDataManager()
{
    // Busy, Reset and the preamp calls dereference this pointer unchecked, so none of them may run
    // from here on.
    mPreampManager.reset();
    Unregister();
}

void cImportDataManager::CreateAssignments()
{
    // Ties the mapper's parameter 0x1067 to the local PARAMETER_VSC_PORT (0x1000), which is the
    // method number EntrypointMessage tests for.
    nTouchScreenLinks::QueueLink(mStageBoxPrefix.c_str(),
                                 {"Channel Mapper", kChannelMapperPortParameter, PARAMETER_VSC_PORT, true, true},
                                 GetName());
}

// Stores a port reported over the link without informing other objects, so a received value is not
// sent out again from here. Other methods go to the base class.
void cImportDataManager::EntrypointMessage(cJVNetMessage& message)
{
    if (message.mMethod != PARAMETER_VSC_PORT)
    {
        cNetObject::EntrypointMessage(message);
        return;
    }
    // Must come before byte 0 is read. An empty message leaves the last known port in place.
    if (message.GetLength() < 1)
    {
        DEBUG_ERR_TRACE("Virtual sound-check port message without its byte; ignored");
        return;
    }
    QMutexLocker lock(&mPortMutex);
    mPort = message.GetDataBufferUBYTE(0);
}

namespace
{
// The touch screen's models, made on first use; null with a trace when no holder runs.
cUIManagerHolder* Holder()
{
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    if (holder == nullptr)
    {
        DEBUG_ERR_TRACE("No UI manager holder: the channel and patching models are not there");
    }
    return holder;
}

cChannelManager* Channels()
{
    cUIManagerHolder* const holder = Holder();
    return holder != nullptr ? holder->GetChannelManager() : nullptr;
}

cAudioSendReceivePointManager* Patching()
{
    cUIManagerHolder* const holder = Holder();
    return holder != nullptr ? holder->GetAudioSendReceivePointManager() : nullptr;
}

// A left-hand side channel of that key, or null (a right-hand side is passed over unreported).
cChannel* LeftChannel(cChannelManager* channels, const sChannelStripKey& key)
{
    // Both legs of a stereo channel are patched through its left side, so callers treat a
    // right-hand key like a missing channel and do nothing.
    cChannel* const channel = channels != nullptr ? channels->GetChannel(key) : nullptr;
    return channel != nullptr && channel->LeftHandSide() ? channel : nullptr;
}
} // namespace

void cImportDataManager::SendNameColourData(const sChannelStripKey& key, const QString& name, eRGBLEDColours colour)
{
    cChannelManager* const channels = Channels();
    cChannel* const channel = channels != nullptr ? channels->GetChannel(key) : nullptr;
    if (channel == nullptr)
    {
        return;
    }
    channel->SetName(name);
    // A colour value beyond white leaves the channel's present colour alone; the name has already
    // been set by then.
    if (colour <= RGB_LED_WHITE)
    {
        channel->SetColour(colour);
    }
}

// Patches a channel's input; for a stereo channel the one source given is widened to a pair. The
// flag is cleared first, so it is defined for the caller on the early return too.
void cImportDataManager::SendChannelInputPatch(const sChannelStripKey& key, const sAudioSource& source, int,
                                               bool& overwritten)
{
    overwritten = false;
    cChannel* const channel = LeftChannel(Channels(), key);
    cAudioSendReceivePointManager* const patching = channel != nullptr ? Patching() : nullptr;
    if (patching == nullptr)
    {
        return;
    }
    const UBYTE type = source.mSourceType;
    const UWORD n = source.mSourceNumber;
    const cAudioSendPoint* left = patching->GetSendPoint(type, n);
    const cAudioSendPoint* right = nullptr;
    if (channel->IsStereo())
    {
        // These two sources are not paired with a neighbouring number, so both legs take the same
        // send point.
        if (type == SOURCE_SIGNAL_GENERATOR || type == SOURCE_MUTED_CHANNEL)
        {
            right = left;
        }
        else
        {
            // Pairs start on an even number counted from 0, whichever half the line names: source
            // 4 and source 5 both give left 4 and right 5.
            const bool odd = n % 2 != 0;
            left = patching->GetSendPoint(type, odd ? UWORD(n - 1) : n);
            right = patching->GetSendPoint(type, odd ? n : UWORD(n + 1));
            // The partner socket takes the preamp values given for this one.
            unsigned socket = n;
            const cSocket::eSocketLocation location = SourceTypeToSocketLocation(type, socket);
            if (location != cSocket::NO_LOCATION)
            {
                // The step direction follows the parity of n: for an odd n with socket 5 the
                // partner is 4, for an even n with socket 4 it is 5.
                const UWORD partner = odd ? UWORD(socket - 1) : UWORD(socket + 1);
                mPreampManager->InsertOverwriteRHSPreamp(location, partner, UWORD(socket), overwritten);
            }
        }
    }
    patching->PerformTasks(channel->GetInputSourceTasks(left, right));
}

// Patches one target to one source exactly as numbered; unlike the channel inputs, no stereo
// partner is worked out.
void cImportDataManager::SendOuputPatch(const sAudioTarget& target, const sAudioSource& source)
{
    cAudioSendReceivePointManager* const patching = Patching();
    if (patching == nullptr)
    {
        return;
    }
    patching->PerformTask(patching->CreateTaskSetTargetToHaveSource(target.mTargetType, target.mTargetNumber,
                                                                    source.mSourceType, source.mSourceNumber));
}

void cImportDataManager::SendVirtualSoundCheckPatch(unsigned channelNumber, unsigned socket)
{
    sChannelStripKey key;
    key.mChannelStripType = INPUT_CHANNEL;
    key.mChannelStripTypeNumber = UBYTE(channelNumber);
    // The range test is needed because the key holds one byte: 256 would wrap to 0 and patch the
    // first channel instead.
    cChannel* const channel = channelNumber < 256 ? LeftChannel(Channels(), key) : nullptr;
    cAudioSendReceivePointManager* const patching = channel != nullptr ? Patching() : nullptr;
    if (patching == nullptr)
    {
        return;
    }
    const UWORD n = UWORD(socket);
    if (!channel->IsStereo())
    {
        patching->PerformTasks(channel->GetVirtualInputSourceTasks(
            patching->GetSendPoint(SOURCE_VIRTUAL_SOUND_CHECK, n), nullptr));
        return;
    }
    // Same even-odd pairing as for channel inputs: socket 7 gives left 6 and right 7. No preamp
    // values are involved here.
    const bool odd = n % 2 != 0;
    patching->PerformTasks(channel->GetVirtualInputSourceTasks(
        patching->GetSendPoint(SOURCE_VIRTUAL_SOUND_CHECK, odd ? UWORD(n - 1) : n),
        patching->GetSendPoint(SOURCE_VIRTUAL_SOUND_CHECK, odd ? n : UWORD(n + 1))));
}

void cImportDataManager::SendVirtualSoundCheckPort(UBYTE port)
{
    // The poll lock comes first because message delivery takes the port mutex in
    // EntrypointMessage; the reverse order could deadlock with it.
    cSyscallMessagesPollLocker pollLock;
    QMutexLocker lock(&mPortMutex);
    // An unchanged port sends no message. While mPort is still kPortUnknown (255), a request for
    // any port from 0 to 254 goes out.
    if (port == mPort)
    {
        return;
    }
    // Stored before the message goes out, so GetVirtualSoundCheckPort gives the new port without
    // waiting for an answer.
    mPort = port;
    cJVNetMessage message(1);
    message.SetDataBufferUBYTE(port, 0);
    message.mMethod = PARAMETER_VSC_PORT;
    InformOtherObjects(message);
}

// Gives kPortUnknown until a port has been received or sent.
UBYTE cImportDataManager::GetVirtualSoundCheckPort() const
{
    QMutexLocker lock(&mPortMutex);
    return mPort;
}

// Asks the point tables directly and not through Patching(), so there is no null model to handle.
int cImportDataManager::GetNumberOfAudioSourcePoints(UBYTE sourceType) const
{
    return nAudioSendReceivePoints::GetNumberOfSendPoints(sourceType);
}

int cImportDataManager::GetNumberOfAudioTargetPoints(UBYTE targetType) const
{
    return nAudioSendReceivePoints::GetNumberOfReceivePoints(targetType);
}

void cImportDataManager::AddChannelDataToObjectModel(QQmlObjectListModel<cCSVDataLineBase>* model, QObject* parent)
{
    cChannelManager* const channels = Channels();
    if (channels == nullptr || model == nullptr)
    {
        return;
    }
    for (const SLONG stripType : GetChannelTypeList())
    {
        // This entry names no strip type, so it must not reach the cast and lookup below.
        if (stripType == kNoStripType)
        {
            continue;
        }
        bool deleteLater = false;
        // The call reports through deleteLater whether the list was handed over; if so it is
        // released below, after its rows have been read.
        QQmlObjectListModel<cChannel>* const list = channels->GetChannels(eChannelStripType(stripType), deleteLater);
        for (int row = 0; row < list->size(); ++row)
        {
            // Right-hand sides are included, since SendNameColourData accepts them even though the
            // patching calls pass over them.
            model->append(ChannelLine(*list->at(row), parent));
        }
        if (deleteLater)
        {
            list->deleteLater();
        }
    }
    // Started once the loop has registered the sockets of all channels, so that the seek covers
    // the complete set.
    mPreampManager->StartSeeking(false);
}

cChannelLine* cImportDataManager::ChannelLine(const cChannel& channel, QObject* parent)
{
    cChannelLine* const line = new cChannelLine(parent, OK, 0, channel.GetKey(), channel.GetName(),
                                                UBYTE(channel.GetColour()), MakeAudioSource(kNoSourceType, 0));
    // NO_LOCATION marks a line without a preamp; AddPreampDataToChannelData skips lines that still
    // carry it.
    line->Preamp().mLocation = cSocket::NO_LOCATION;
    line->Preamp().mNumber = 0;
    // Such a channel exports its name and colour, with kNoSourceType left as its source.
    if (!channel.HasChannelTypeGotPreamp())
    {
        return line;
    }
    const sAudioSource source = channel.GetInputSource()->GetSource();
    line->SetSource(source);
    unsigned socket = source.mSourceNumber;
    const cSocket::eSocketLocation location = SourceTypeToSocketLocation(source.mSourceType, socket);
    if (location != cSocket::NO_LOCATION)
    {
        // Registers the socket without values. The location and number stored in the line are the
        // key by which its values are found later.
        mPreampManager->InsertPreamp(location, UWORD(socket));
        line->Preamp().mLocation = location;
        line->Preamp().mNumber = UWORD(socket);
    }
    return line;
}

void cImportDataManager::AddOutputDataToObjectModel(QQmlObjectListModel<cCSVDataLineBase>* model, QObject* parent)
{
    cAudioSendReceivePointManager* const patching = Patching();
    if (patching == nullptr || model == nullptr)
    {
        return;
    }
    for (const UBYTE targetType : GetAudioTargetList())
    {
        for (int number = 0; number < patching->GetNumberOfReceivePoints(targetType); ++number)
        {
            const cAudioReceivePoint* const point = patching->GetReceivePoint(targetType, UWORD(number));
            const sAudioSource source = point->GetPatchedSendPoint()->GetSource();
            // A muted source stands for an unpatched output, so the export leaves that target out.
            if (source.mSourceType != SOURCE_MUTED_CHANNEL)
            {
                model->append(new cOutputLine(parent, OK, 0, point->GetTarget(), source));
            }
        }
    }
}

void cImportDataManager::AddVirtualSoundCheckToDataToObjectModel(QQmlObjectListModel<cCSVDataLineBase>* model,
                                                                 QObject* parent)
{
    cChannelManager* const channels = Channels();
    if (channels == nullptr || model == nullptr)
    {
        return;
    }
    bool deleteLater = false;
    QQmlObjectListModel<cChannel>* const list = channels->GetChannels(INPUT_CHANNEL, deleteLater);
    for (int row = 0; row < list->size(); ++row)
    {
        const cChannel& channel = *list->at(row);
        const sAudioSource source = channel.GetVirtualInputSource()->GetSource();
        // One line per stereo pair is enough, as SendVirtualSoundCheckPatch works out both legs
        // from the left channel's socket.
        if (channel.LeftHandSide() && source.mSourceType != SOURCE_MUTED_CHANNEL)
        {
            model->append(new cVirtualSoundCheckLine(parent, OK, 0, channel.GetIndex(), source.mSourceNumber));
        }
    }
    if (deleteLater)
    {
        list->deleteLater();
    }
}

// Second pass of the export, to be run after the preamp values have been fetched. A null model
// ends the loop before its first row.
void cImportDataManager::AddPreampDataToChannelData(QQmlObjectListModel<cCSVDataLineBase>* model, QObject*)
{
    for (int row = 0; model != nullptr && row < model->size(); ++row)
    {
        // The cast gives null for output and sound-check lines, so a model of mixed lines can be
        // passed in.
        cChannelLine* line = qobject_cast<cChannelLine*>(model->at(row));
        if (line == nullptr || line->Preamp().mLocation == cSocket::NO_LOCATION)
        {
            continue;
        }
        sChannelPreamp& preamp = line->Preamp();
        // A raw gain of 0 stays 0 and is not converted. Otherwise the converted gain counts 1/256
        // dB: 2688, or 10.5 dB, is stored as 10.
        const sPreampValues values = mPreampManager->FindPreampData({preamp.mLocation, preamp.mNumber});
        // Whole decibels, rounded toward zero.
        preamp.mGain = values.mGain != 0 ? UWORD(UWORDToGain(values.mGain) / 256) : 0;
        preamp.mPad = values.mPad;
        preamp.mPhantom = values.mPhantom;
    }
}

// Import counterpart of the registration in ChannelLine: here the values come from the caller, and
// the preamp manager's verdict on the insertion is passed back unchanged.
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
