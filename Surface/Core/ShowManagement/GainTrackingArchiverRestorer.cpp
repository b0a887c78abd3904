/*
 * Mirrors the gain-tracking flags of the engine's attenuators and stores or recalls them by
 * position. Each linked attenuator reports to a method number of its own, from which
 * EntrypointMessage derives the array index. While the state is WaitingForValues these messages
 * are also counted, and CheckState moves to Ready once both the input and the mix side are
 * complete. A Restore asked for earlier only notes its folder and runs at that point. A changed
 * mixer layout replaces the mix links and starts the wait for the mixes again, while the input
 * side keeps its progress.
 */
#include "Surface/Core/ShowManagement/GainTrackingArchiverRestorer.h"

#include "Common/StageBox/MixChannelType.h"
#include "Common/StageBoxDiscoveryObjectBase.h"
#include "JVNet/Core/Convert.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/Trace.h"
#include "Surface/Core/ShowManagement/ShowFolderFile.h"

#include <QSet>
#include <QTextStream>

namespace
{
// Without an engine object the default configuration stands in, so callers need no null test.
sMixerConfigurationSettings EngineMixerConfiguration()
{
    const cStageBoxDiscoveryObjectBase* const engine = StageBoxDiscoveryObject();
    return engine != nullptr ? engine->GetMixerConfiguration() : sMixerConfigurationSettings{};
}

// Groups, auxes, mains and matrices have an attenuator with gain tracking; FX sends and the rest have not.
bool HasGainTracking(eChannelStripType type)
{
    return IsMixBusType(type);
}
} // namespace

cGainTrackingArchiverRestorer::cGainTrackingArchiverRestorer(const QString& enginePrefix)
    : cLinkedArchiverRestorer(kName, kNumberOfInputs + kNumberOfMixes), mEnginePrefix(enginePrefix)
{
    SetCurrentState(WaitingForValues);
    CreateInputChannelAssignments();
    // Kept as the layout the links were made for; NewMixerConfiguration compares against it and
    // uses it to find the old links.
    mMixerConfiguration = EngineMixerConfiguration();
    CreateMixChannelAssignments(mMixerConfiguration);
    // With no mix linked no mix message will come to complete that side, so it is complete from
    // the start.
    mMixesComplete = mMixesNotLinked == kNumberOfMixes;
}

void cGainTrackingArchiverRestorer::CreateInputChannelAssignments()
{
    for (int i = 0; i < kNumberOfInputs; ++i)
    {
        // Names count from 1 and methods from 0: i = 0 links "Digital Attenuator Input Channel 01"
        // to method 4096, i = 95 links channel 96 to 4191.
        mInputLinked[size_t(i)] = true;
        Link(mEnginePrefix + QString::asprintf("Digital Attenuator Input Channel %02d", i + 1), kAttenuatorGainTracking,
             UWORD(kFirstInputMethod + i));
    }
}

// Linking and unlinking both build the name here, so an old link is found again under exactly the
// name it was made with. The type number counts from 0 and the name from 1; without a side name,
// the text ends in a space.
QString cGainTrackingArchiverRestorer::MixAttenuatorName(const sMixerConfigurationSettings& configuration, int n)
{
    const UBYTE mix = UBYTE(n);
    // The right side of a stereo mix follows its left and is not linked.
    if (!HasGainTracking(configuration.GetChannelStripTypeFromMixNumber(mix)) ||
        (configuration.IsMixChannelStereo(mix) && !configuration.IsMixChannelStereoLHS(mix)))
    {
        return QString();
    }
    const char* const type = configuration.GetChannelStripTypeNameFromMixNumber(mix);
    const char* const side = configuration.GetChannelStripStereoSideNameFromMixNumber(mix);
    return QString::asprintf("Digital Attenuator, %s Channel %02d %s", type != nullptr ? type : "",
                             int(configuration.GetChannelStripKeyFromMixNumber(mix).mChannelStripTypeNumber) + 1,
                             side != nullptr ? side : "");
}

void cGainTrackingArchiverRestorer::CreateMixChannelAssignments(const sMixerConfigurationSettings& configuration)
{
    for (int n = 0; n < kNumberOfMixes; ++n)
    {
        const QString name = MixAttenuatorName(configuration, n);
        if (name.isEmpty())
        {
            // Counted so that CheckState does not wait for a flag from this mix.
            ++mMixesNotLinked;
            // A stereo mix's right side keeps its flag; a mix without gain tracking has none.
            if (!HasGainTracking(configuration.GetChannelStripTypeFromMixNumber(UBYTE(n))))
            {
                mMixGainTracking[size_t(n)] = false;
            }
            continue;
        }
        mMixLinked[size_t(n)] = true;
        Link(mEnginePrefix + name, kAttenuatorGainTracking, UWORD(kFirstMixMethod + n));
    }
}

void cGainTrackingArchiverRestorer::RemoveMixChannelAssignments(const sMixerConfigurationSettings& previous,
                                                                const sMixerConfigurationSettings& next)
{
    QSet<QString> kept;
    for (int n = 0; n < kNumberOfMixes; ++n)
    {
        // Mixes that are not linked add an empty name to the set; the test for a non-empty name
        // below keeps that from matching.
        kept.insert(MixAttenuatorName(next, n));
    }
    for (int n = 0; n < kNumberOfMixes; ++n)
    {
        const QString name = MixAttenuatorName(previous, n);
        // An attenuator the new layout does not have went with the old one, and its links with it.
        if (mMixLinked[size_t(n)] && !name.isEmpty() && kept.contains(name))
        {
            Link(mEnginePrefix + name, kAttenuatorGainTracking, UWORD(kFirstMixMethod + n), true, false, true);
        }
    }
}

// ---------------------------------------------------------------- linked values

void cGainTrackingArchiverRestorer::EntrypointMessage(cJVNetMessage& message)
{
    const UWORD method = message.mMethod;
    // Inputs take methods 4096 to 4191 and mixes 4192 to 4247, so method 4200 is mix index 8. The
    // attenuators' own parameter, 4099, belongs to another object; arriving here, that number
    // means input index 3.
    const bool input = method >= kFirstInputMethod && method < kFirstMixMethod;
    const bool mix = method >= kFirstMixMethod && method < kFirstMixMethod + kNumberOfMixes;
    if (!input && !mix)
    {
        cNetObject::EntrypointMessage(message);
        return;
    }
    // A message without its flag byte is dropped before it can change a flag or be counted.
    if (!HasBytes(message, 1))
    {
        return;
    }
    const bool flag = UBYTEToBool(message.GetDataBufferUBYTE(0));
    if (input)
    {
        mInputGainTracking[size_t(method - kFirstInputMethod)] = flag;
    }
    else
    {
        mMixGainTracking[size_t(method - kFirstMixMethod)] = flag;
    }
    // The flag is stored in every state, but counts towards completion only during the wait.
    if (mCurrentState != WaitingForValues)
    {
        return;
    }
    if (input)
    {
        ++mInputsReceived;
        CheckState(InputChannelComplete);
    }
    else
    {
        ++mMixesReceived;
        CheckState(MixChannelComplete);
    }
}

void cGainTrackingArchiverRestorer::CheckState(RestorerCurrentState which)
{
    if (which == InputChannelComplete && mInputsReceived >= kNumberOfInputs)
    {
        mInputsComplete = true;
    }
    // Mixes without a link count as already answered: with 20 of the 56 not linked, 36 messages
    // complete this side.
    if (which == MixChannelComplete && mMixesReceived + mMixesNotLinked >= kNumberOfMixes)
    {
        mMixesComplete = true;
        // The mix side stays marked complete, so the input message that completes the other side
        // still leads to Ready.
        if (!mInputsComplete)
        {
            DEBUG_ERR_TRACE("MixChannelComplete was received before InputChannelComplete");
            return;
        }
    }
    if (!mInputsComplete || !mMixesComplete)
    {
        return;
    }
    SetCurrentState(Ready);
    // Whichever side completed last, a restore held back runs now.
    if (mRestorePending)
    {
        PerformRestore();
    }
}

void cGainTrackingArchiverRestorer::NewMixerConfiguration()
{
    const sMixerConfigurationSettings configuration = EngineMixerConfiguration();
    if (!(configuration != mMixerConfiguration))
    {
        return;
    }
    // Links of the old layout would feed a flag to the wrong mix number: they go first.
    RemoveMixChannelAssignments(mMixerConfiguration, configuration);
    // The order matters: removing the links reads mMixLinked, which the reset clears, and creating
    // the new ones adds to mMixesNotLinked, which must start from 0.
    ResetMixChannelCounters();
    ResetMixChannelValues();
    CreateMixChannelAssignments(configuration);
    mMixerConfiguration = configuration;
    if (mMixesNotLinked != kNumberOfMixes)
    {
        // A Restore from here on is held back until the new layout's mixes have reported; inputs
        // already complete are not waited for again.
        SetCurrentState(WaitingForValues);
    }
    else
    {
        mMixesComplete = true;
    }
}

void cGainTrackingArchiverRestorer::ResetInputChannelCounters()
{
    mInputsReceived = 0;
    mInputsComplete = false;
}

void cGainTrackingArchiverRestorer::ResetMixChannelCounters()
{
    mMixesNotLinked = 0;
    mMixesReceived = 0;
    mMixesComplete = false;
}

void cGainTrackingArchiverRestorer::ResetMixChannelValues()
{
    mMixGainTracking.fill(false);
    mMixLinked.fill(false);
}

// ---------------------------------------------------------------- store and recall

void cGainTrackingArchiverRestorer::Archive(QDir showFolder)
{
    nShowFileWriter::cPendingFile file;
    if (!nLinkedFile::OpenForWritingTraced(showFolder, GAIN_TRACKING_SUBDIRECTORY, GAIN_TRACKING_FILE_NAME, file))
    {
        return;
    }
    QTextStream stream(&file);
    // The version line is followed by 96 input and 56 mix lines, 153 in all. Mixes without a link
    // are written too, since a line's position alone tells which channel it belongs to.
    stream << 1 << "\n";
    for (bool flag : mInputGainTracking)
    {
        stream << nLinkedFile::FlagText(flag) << "\n";
    }
    for (bool flag : mMixGainTracking)
    {
        stream << nLinkedFile::FlagText(flag) << "\n";
    }
}

void cGainTrackingArchiverRestorer::Restore(QDir showFolder, UBYTE /*showVersion*/)
{
    // Kept in a member because the restore may run later, from CheckState. A second call during
    // the wait replaces the folder, so only the latest recall is carried out.
    mShowFolder = showFolder;
    if (mCurrentState != Ready)
    {
        mRestorePending = true;
        return;
    }
    SetCurrentState(Restoring);
    PerformRestore();
    SetCurrentState(Ready);
}

bool cGainTrackingArchiverRestorer::ReadFile(QTextStream& stream, tInputFlags& inputs, tMixFlags& mixes)
{
    // Only the low byte of the version is compared, and text for another version is refused before
    // any flag is touched.
    if ((nLinkedFile::Number(nLinkedFile::NextLine(stream)) & 0xFF) != 1)
    {
        return false;
    }
    for (bool& flag : inputs)
    {
        flag = nLinkedFile::Flag(nLinkedFile::NextLine(stream));
    }
    for (bool& flag : mixes)
    {
        flag = nLinkedFile::Flag(nLinkedFile::NextLine(stream));
    }
    return true;
}

void cGainTrackingArchiverRestorer::PerformRestore()
{
    mRestorePending = false;
    cShowFolderFile file(nLinkedFile::FilePath(mShowFolder, GAIN_TRACKING_SUBDIRECTORY, GAIN_TRACKING_FILE_NAME));
    // A show without the file turns gain tracking off everywhere, whereas a file that exists but
    // cannot be opened leaves the present flags alone.
    if (!file.exists())
    {
        InitialiseGainTracking();
        return;
    }
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
    {
        DEBUG_ERR_TRACE("Could not read from file %s", qPrintable(file.fileName()));
        return;
    }
    QTextStream stream(&file);
    tInputFlags inputs{};
    tMixFlags mixes{};
    if (!ReadFile(stream, inputs, mixes))
    {
        InitialiseGainTracking();
        return;
    }
    // All the flags are taken over, but InformLinked sends only those whose channel has a link.
    mInputGainTracking = inputs;
    mMixGainTracking = mixes;
    InformLinked();
}

void cGainTrackingArchiverRestorer::InitialiseGainTracking()
{
    mInputGainTracking.fill(false);
    mMixGainTracking.fill(false);
    InformLinked();
}

void cGainTrackingArchiverRestorer::InformLinked()
{
    for (int i = 0; i < kNumberOfInputs; ++i)
    {
        if (mInputLinked[size_t(i)])
        {
            InformOtherObjectsOfNewSetting(BoolToUBYTE(mInputGainTracking[size_t(i)]), UWORD(kFirstInputMethod + i));
        }
    }
    for (int n = 0; n < kNumberOfMixes; ++n)
    {
        // A mix without a link has no attenuator listening on its method, so its flag stays in the
        // array only.
        if (mMixLinked[size_t(n)])
        {
            InformOtherObjectsOfNewSetting(BoolToUBYTE(mMixGainTracking[size_t(n)]), UWORD(kFirstMixMethod + n));
        }
    }
}

void cGainTrackingArchiverRestorer::InformOtherObjectsOfNewSetting(UBYTE value, UWORD method)
{
    InformByte(method, value);
}
