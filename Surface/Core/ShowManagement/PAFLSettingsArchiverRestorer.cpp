/*
 * Keeps PAFL settings of the engine and the surface in mValues through links, writes them to a
 * show as one comma-separated line and sends them back on a recall. The constructor makes the
 * fixed links; the mix delays depend on the mixer configuration, so each store or recall links
 * them afresh. Archive and Restore therefore only start the work: EntrypointMessage counts the
 * delays, and when all have come, or ActionTick's wait runs out, CompleteShowArchive or
 * CompleteShowRestore does the file work and removes the delay links. mArchivePending says which
 * of the two is waiting; mWaitTicks is negative when neither is.
 */
#include "Surface/Core/ShowManagement/PAFLSettingsArchiverRestorer.h"

#include "Common/StageBox/MixerConfigurationSettings.h"
#include "Common/StageBoxDiscoveryObjectBase.h"
#include "JVNet/Core/Convert.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/SystemBuilder.h"
#include "JVNet/Core/Trace.h"
#include "Surface/Core/ShowManagement/ShowFolderFile.h"

#include <QStringList>
#include <QTextStream>

namespace
{
using cArchiver = cPAFLSettingsArchiverRestorer;

// The fixed links: the linked object (after the engine prefix), its parameter and this object's.
struct sStaticLink
{
    const char* mObject;
    UWORD mObjectMethod;
    UWORD mOwnMethod;
};
constexpr const char* kDCA = "DCA Levels and Mutes";
constexpr const char* kBankSwitcher = "Bank Switcher Manager";
constexpr const char* kTalk1 = "External Talk To PAFL Digital Attenuator 01";
constexpr const char* kTalk2 = "External Talk To PAFL Digital Attenuator 02";
constexpr const char* kMonitor = "Monitor Mixer";
constexpr const char* kMainGains = "Main PAFL Gains";
// Each row links both ways: a change of the DCA object's 4240 arrives here as 4100, and a value
// informed on 4100 goes back to 4240.
constexpr sStaticLink kStaticLinks[] = {
    {kDCA, 4240, 4100}, {kDCA, 4241, 4101}, {kDCA, 4246, 4102}, {kDCA, 4247, 4103}, {kDCA, 4248, 4104},
    {kDCA, 4249, 4105}, {kDCA, 4275, 4141},
    {kBankSwitcher, 4098, 4106}, {kBankSwitcher, 4097, 4107}, {kBankSwitcher, 4099, 4108},
    {kBankSwitcher, 4114, 4139},
    {kTalk1, 4098, 4096}, {kTalk1, 4096, 4098}, {kTalk2, 4098, 4097}, {kTalk2, 4096, 4099},
    {kMonitor, 4100, 4109}, {kMonitor, 4101, 4110},
};
// The main PAFL gains' parameters, each linked to this object's parameter 17 above it.
constexpr UWORD kMainGainMethods[] = {4096, 4097, 4098, 4110, 4100, 4112, 4102, 4114, 4104, 4116, 4106, 4118,
                                      4108, 4120, 4099, 4111, 4101, 4113, 4103, 4115, 4105, 4117, 4107, 4119,
                                      4109, 4121};
// The 26 gains fill 4096 to 4121 without a gap, so they arrive here as 4113 to 4138.
constexpr UWORD kMainGainsOffset = 17;
// The surface's bank switcher manager is sought without the engine's prefix.
bool IsSurfaceObject(const char* object)
{
    // The pointers are compared, not the text, so a row must name the kBankSwitcher constant
    // itself; an equal string written out need not match.
    return object == kBankSwitcher;
}
constexpr UWORD kDCASoloInPlaceState = 4274;
constexpr UWORD kDelayMethod = 4096;

// Text that is a flag or a number, as the file writes it.
QString Field(bool flag)
{
    return nLinkedFile::FlagText(flag);
}
QString Field(unsigned number)
{
    return QString::number(number);
}

// Reads the fields of one bus from pieces, starting at index.
void ReadBus(const QStringList& pieces, int& index, cArchiver::sBus& bus)
{
    // Each call takes one piece and moves index on, so the calls below must keep the order in
    // which SettingsLine writes the fields; the caller has checked that enough pieces are there.
    const auto flag = [&] { return nLinkedFile::Flag(pieces[index++]); };
    const auto word = [&] { return UWORD(nLinkedFile::Number(pieces[index++]) & 0xFFFF); };
    bus.mTalkToPAFLMute = flag();
    bus.mTalkToPAFLAttenuation = word();
    bus.mPAFLAddMode = flag();
    bus.mInputAFLMode = flag();
    bus.mOutputAFLMode = flag();
    bus.mPAFLMixDelay = word();
    bus.mPFLTrim = word();
    bus.mTargetType = ULONG(nLinkedFile::Number(pieces[index++]));
    bus.mTargetNumber = UBYTE(nLinkedFile::Number(pieces[index++]) & 0xFF);
    for (int main = 0; main < cArchiver::kNumberOfMains; ++main)
    {
        bus.mLeftGains[size_t(main)] = word();
        bus.mRightGains[size_t(main)] = word();
    }
}
} // namespace

cPAFLSettingsArchiverRestorer::cPAFLSettingsArchiverRestorer(cShowFileManager* /*owner*/, const QString& enginePrefix)
    : cLinkedArchiverRestorer(kName, kNumberOfParameters, true), mEnginePrefix(enginePrefix)
{
    CreateAssignments();
}

void cPAFLSettingsArchiverRestorer::CreateAssignments()
{
    for (const sStaticLink& link : kStaticLinks)
    {
        Link((IsSurfaceObject(link.mObject) ? QString() : mEnginePrefix) + link.mObject, link.mObjectMethod,
             link.mOwnMethod);
    }
    for (UWORD method : kMainGainMethods)
    {
        Link(mEnginePrefix + kMainGains, method, UWORD(method + kMainGainsOffset));
    }
    // Only sent: what a restore switches the engine's solo in place to.
    LinkTo(SOLO_IN_PLACE_STATE, mEnginePrefix + kDCA, kDCASoloInPlaceState);
}

// ---------------------------------------------------------------- linked values

void cPAFLSettingsArchiverRestorer::EntrypointMessage(cJVNetMessage& message)
{
    // Solo in place is only sent from here, so a message on its parameter goes to the base class
    // like one out of range.
    if (message.mMethod < TALK_TO_PAFL_MUTE || message.mMethod > SOLO_IN_PLACE_PAFL_NUMBER ||
        message.mMethod == SOLO_IN_PLACE_STATE)
    {
        cNetObject::EntrypointMessage(message);
        return;
    }
    // The value is stored before the delays are counted, as the last delay starts the file work at
    // once and must be in mValues by then. A delay that was too short is not counted, so the wait
    // then ends by time-out.
    if (!StoreBusValue(message) && !StoreGlobalValue(message))
    {
        return;
    }
    if (message.mMethod >= PAFL_MIX_DELAY && message.mMethod < PAFL_MIX_DELAY + kNumberOfBuses)
    {
        DynamicLinkComplete();
    }
}

// False when the method is no bus value or the message too short for it.
bool cPAFLSettingsArchiverRestorer::StoreBusValue(const cJVNetMessage& message)
{
    const UWORD method = message.mMethod;
    // The global parameters lie in two ranges, one just below the PFL trims and one from
    // PAFL_NUMBER up. For these and for short messages the false result sends the message on to
    // StoreGlobalValue, which has no case for a bus parameter and drops it.
    const bool isGlobal = (method >= LINK_INPUT_PAFL_TO_MIX && method < PFL_TRIM) || method >= PAFL_NUMBER;
    // The flags take one byte, the other bus values two; the target's two are its type and its
    // number.
    const bool isFlag = method < TALK_TO_PAFL_ATTENUATION || (method >= PAFL_ADD_MODE && method < LINK_INPUT_PAFL_TO_MIX);
    if (isGlobal || !HasBytes(message, isFlag ? 1 : 2))
    {
        return false;
    }
    if (method >= MAIN_LEFT_GAIN)
    {
        const bool left = method < MAIN_RIGHT_GAIN;
        // Left and right gains are two blocks in which the buses take turns: j = 5 is main 2 of
        // bus 1, as InformSettings sends it with 2 * 2 + 1.
        const int j = method - (left ? MAIN_LEFT_GAIN : MAIN_RIGHT_GAIN);
        sBus& bus = mValues.mBuses[size_t(j % 2)];
        (left ? bus.mLeftGains : bus.mRightGains)[size_t(j / 2)] = message.GetDataBufferUWORD(0);
        return true;
    }
    // Every other bus value is a pair of parameters, the first bus's first.
    sBus& bus = mValues.mBuses[size_t((method - TALK_TO_PAFL_MUTE) % 2)];
    // Only a flag's byte is a boolean: a level's or a trim's first byte is not.
    const bool flag = isFlag && UBYTEToBool(message.GetDataBufferUBYTE(0));
    // Rounding down to the pair's first parameter lets one case serve both buses: an offset of 3
    // becomes 2, the start of the second pair, and its remainder 1 has picked bus 1.
    switch ((method - TALK_TO_PAFL_MUTE) / 2 * 2 + TALK_TO_PAFL_MUTE)
    {
    case TALK_TO_PAFL_MUTE:
        bus.mTalkToPAFLMute = flag;
        return true;
    case TALK_TO_PAFL_ATTENUATION:
        bus.mTalkToPAFLAttenuation = message.GetDataBufferUWORD(0);
        return true;
    case PAFL_ADD_MODE:
        bus.mPAFLAddMode = flag;
        return true;
    case INPUT_AFL_MODE:
        bus.mInputAFLMode = flag;
        return true;
    case OUTPUT_AFL_MODE:
        bus.mOutputAFLMode = flag;
        return true;
    default:
        break;
    }
    // From the PFL trims on, the pairs begin at odd methods.
    sBus& odd = mValues.mBuses[size_t((method - PFL_TRIM) % 2)];
    switch ((method - PFL_TRIM) / 2 * 2 + PFL_TRIM)
    {
    case PFL_TRIM:
        odd.mPFLTrim = message.GetDataBufferUWORD(0);
        return true;
    case PAFL_MIX_DELAY:
        odd.mPAFLMixDelay = message.GetDataBufferUWORD(0);
        return true;
    case TARGET_PAFL_MIX:
        odd.mTargetType = message.GetDataBufferUBYTE(0);
        odd.mTargetNumber = message.GetDataBufferUBYTE(1);
        return true;
    default:
        return false;
    }
}

bool cPAFLSettingsArchiverRestorer::StoreGlobalValue(const cJVNetMessage& message)
{
    const UWORD method = message.mMethod;
    if (method == SOLO_IN_PLACE_PAFL_NUMBER)
    {
        // The comma expression makes the result true after the assignment; otherwise a stored 0
        // would read as a failure.
        return HasBytes(message, 2) && ((mValues.mSoloInPlacePAFLNumber = message.GetDataBufferUWORD(0)), true);
    }
    if (!HasBytes(message, 1))
    {
        return false;
    }
    const UBYTE byte = message.GetDataBufferUBYTE(0);
    switch (method)
    {
    case LINK_INPUT_PAFL_TO_MIX:
        mValues.mLinkInputPAFLToMix = UBYTEToBool(byte);
        return true;
    case LINK_PAFL_TO_SELECT:
        mValues.mLinkPAFLToSelect = UBYTEToBool(byte);
        return true;
    case LINK_MIX_PAFL_TO_MIX:
        mValues.mLinkMixPAFLToMix = UBYTEToBool(byte);
        return true;
    case PAFL_NUMBER:
        mValues.mPAFLNumber = byte;
        return true;
    default:
        return false;
    }
}

// ---------------------------------------------------------------- store and recall

void cPAFLSettingsArchiverRestorer::Archive(QDir showFolder)
{
    mShowFolder = showFolder;
    mArchiveComplete = false;
    mArchivePending = true;
    mRestorePending = false;
    CreateDynamicMixerConfigAssignements(0);
}

void cPAFLSettingsArchiverRestorer::Restore(QDir showFolder, UBYTE /*showVersion*/)
{
    mShowFolder = showFolder;
    mRestoreComplete = false;
    mArchivePending = false;
    mRestorePending = true;
    // A recall needs the delay links as well: through them the file's delays reach the engine.
    CreateDynamicMixerConfigAssignements(0);
}

// With remove 0 this links the delays and starts the wait; another value, 255 from the completion
// methods, takes the links away.
void cPAFLSettingsArchiverRestorer::CreateDynamicMixerConfigAssignements(UBYTE remove)
{
    mDynamicLinksCompleted = 0;
    if (remove != 0)
    {
        RemoveDynamicLinks();
        return;
    }
    const cStageBoxDiscoveryObjectBase* const engine = StageBoxDiscoveryObject();
    const sMixerConfigurationSettings configuration =
        engine != nullptr ? engine->GetMixerConfiguration() : sMixerConfigurationSettings{};
    // A layout with more PAFL buses than kNumberOfBuses has the rest left out, as this object has
    // no values for them.
    const UBYTE buses = configuration.mNumberOfPAFLs < kNumberOfBuses ? configuration.mNumberOfPAFLs : UBYTE(kNumberOfBuses);
    for (UBYTE i = 0; i < buses; ++i)
    {
        // The left side of PAFL bus i, counted from 1, after the mono and stereo buses before it.
        const UBYTE mix = UBYTE(configuration.mNumberOfMonoGroups + configuration.mNumberOfMonoFXSends +
                                configuration.mNumberOfMonoAuxes + configuration.GetNumberOfMainMixChannels() +
                                2 * (configuration.mNumberOfStereoGroups + configuration.mNumberOfStereoFXSends +
                                     configuration.mNumberOfStereoAuxes + i) +
                                1);
        // With 8 mono groups, 4 mono auxes, 2 main channels, 2 stereo groups, 1 stereo FX send and
        // 1 stereo aux, bus 0 is at 14 + 2 * 4 + 1 = 23 and bus 1 at 25, since a stereo bus takes
        // two channels.
        const QString path = mEnginePrefix + QString::asprintf("Delay, Mix Channel %02d - Intermediate", int(mix));
        // Only accepted links are counted, as a refused one would never answer and would hold up
        // the count.
        if (Link(path, kDelayMethod, UWORD(PAFL_MIX_DELAY + i)))
        {
            mDynamicLinkPaths.push_back(path);
            ++mDynamicLinksToBeMade;
        }
    }
    if (mDynamicLinksToBeMade == 0)
    {
        // No PAFL bus: no delay will answer, so the store or recall goes on at once with what is held.
        DEBUG_ERR_TRACE("Expected links! mDynamicLinksToBeMade: %d", int(mDynamicLinksToBeMade));
        // Completion calls this method again with 255, which finds nothing to remove and sets
        // mWaitTicks to -1.
        mArchivePending ? CompleteShowArchive() : CompleteShowRestore();
        return;
    }
    mWaitTicks = 0;
    // Read after the links above were queued, so the builder has reached them once GetMade gets to
    // this number.
    mLinksRequestedAt = gSystemBuilder != nullptr ? gSystemBuilder->GetRequested() : 0;
    mLinksMadeSeen = gSystemBuilder != nullptr ? gSystemBuilder->GetMade() : 0;
}

// Tells whether the builder has got as far as the delay links. The signed difference holds when
// the counters wrap: with 2 made and the mark at the highest ULONG, it is 3.
bool cPAFLSettingsArchiverRestorer::DelayLinksReached() const
{
    // Commands are taken in order; nothing queued means nothing of ours is either.
    return gSystemBuilder == nullptr || gSystemBuilder->GetQueued() == 0 ||
           SLONG(gSystemBuilder->GetMade() - mLinksRequestedAt) >= 0;
}

// Exactly the links that were made, whatever the layout is now.
void cPAFLSettingsArchiverRestorer::RemoveDynamicLinks()
{
    for (int i = 0; i < mDynamicLinkPaths.size(); ++i)
    {
        Link(mDynamicLinkPaths[i], kDelayMethod, UWORD(PAFL_MIX_DELAY + i), true, true, true);
        --mDynamicLinksToBeMade;
    }
    mDynamicLinkPaths.clear();
    // The count goes down by one per link removed and should end at 0; a rest is traced and
    // cleared so that the next store or recall starts from none.
    if (mDynamicLinksToBeMade != 0)
    {
        DEBUG_ERR_TRACE("No links expected! mDynamicLinksToBeMade: %d", int(mDynamicLinksToBeMade));
        mDynamicLinksToBeMade = 0;
    }
    mWaitTicks = -1;
}

void cPAFLSettingsArchiverRestorer::DynamicLinkComplete()
{
    ++mDynamicLinksCompleted;
    // A delay that comes late, when the links are gone, counts up from 0 against a target of 0 and
    // so starts nothing.
    if (mDynamicLinksCompleted != mDynamicLinksToBeMade)
    {
        return;
    }
    if (mWaitTicks < 0)
    {
        DEBUG_ERR_TRACE("Link with nothing to complete!");
        return;
    }
    mArchivePending ? CompleteShowArchive() : CompleteShowRestore();
}

void cPAFLSettingsArchiverRestorer::ActionTick()
{
    if (mWaitTicks < 0)
    {
        return;
    }
    // A store queues every component's links at once: behind them the ticks would run out before
    // the delays were even asked. The bound starts again at each step of the builder until it has
    // reached the delay links, and runs on while it stands still.
    if (!DelayLinksReached())
    {
        // DelayLinksReached is true without a builder, so gSystemBuilder is set here.
        const ULONG made = gSystemBuilder->GetMade();
        if (made != mLinksMadeSeen)
        {
            mLinksMadeSeen = made;
            mWaitTicks = 0;
            return;
        }
    }
    if (++mWaitTicks < mDelayTimeOutTicks)
    {
        return;
    }
    DEBUG_ERR_TRACE("%d of %d PAFL mix delays answered within %d ticks: the %s goes on with the delays held",
                    int(mDynamicLinksCompleted), int(mDynamicLinksToBeMade), mDelayTimeOutTicks,
                    mArchivePending ? "store" : "recall");
    mArchivePending ? CompleteShowArchive() : CompleteShowRestore();
}

void cPAFLSettingsArchiverRestorer::CompleteShowArchive()
{
    ShowArchive();
    CreateDynamicMixerConfigAssignements(255);
    mWaitTicks = -1;
    // The flag is set last, and also when the file could not be opened, so that the store still
    // ends.
    mArchiveComplete = true;
}

void cPAFLSettingsArchiverRestorer::CompleteShowRestore()
{
    // The delay links must still stand while the recall informs, or the delays would not reach the
    // engine.
    ShowRestore();
    CreateDynamicMixerConfigAssignements(255);
    mWaitTicks = -1;
    mRestoreComplete = true;
}

// ---------------------------------------------------------------- the file

QString cPAFLSettingsArchiverRestorer::SettingsLine(const sValues& values)
{
    QString line;
    // Each field ends with a comma, the last one too, so splitting the line gives one empty piece
    // more than there are fields.
    const auto add = [&](const QString& field) { line += field + ","; };
    for (const sBus& bus : values.mBuses)
    {
        add(Field(bus.mTalkToPAFLMute));
        add(Field(unsigned(bus.mTalkToPAFLAttenuation)));
        add(Field(bus.mPAFLAddMode));
        add(Field(bus.mInputAFLMode));
        add(Field(bus.mOutputAFLMode));
        add(Field(unsigned(bus.mPAFLMixDelay)));
        add(Field(unsigned(bus.mPFLTrim)));
        add(Field(unsigned(bus.mTargetType & 0xFF)));
        add(Field(unsigned(bus.mTargetNumber)));
        for (int main = 0; main < kNumberOfMains; ++main)
        {
            add(Field(unsigned(bus.mLeftGains[size_t(main)])));
            add(Field(unsigned(bus.mRightGains[size_t(main)])));
        }
    }
    // These are written in another order than InformSettings sends them; ReadFile has to read them
    // in this one.
    add(Field(values.mLinkInputPAFLToMix));
    add(Field(values.mLinkMixPAFLToMix));
    add(Field(values.mLinkPAFLToSelect));
    add(Field(unsigned(values.mPAFLNumber)));
    add(Field(unsigned(values.mSoloInPlacePAFLNumber)));
    return line;
}

cPAFLSettingsArchiverRestorer::eReadResult cPAFLSettingsArchiverRestorer::ReadFile(QTextStream& stream,
                                                                                   sValues& values)
{
    const int version = nLinkedFile::Number(nLinkedFile::NextLine(stream)) & 0xFF;
    if (version > 1)
    {
        DEBUG_ERR_TRACE("Invalid Version: %d", version);
        return READ_BAD_VERSION;
    }
    const QStringList pieces = nLinkedFile::NextLine(stream).split(",", Qt::KeepEmptyParts);
    // With fewer pieces the reads below would run past the end of the list; surplus ones are
    // ignored, such as the empty one after the last comma.
    if (pieces.size() < kNumberOfFields)
    {
        DEBUG_ERR_TRACE("PAFL settings line has %d fields, %d needed: not applied", int(pieces.size()),
                        kNumberOfFields);
        return READ_SHORT_LINE;
    }
    sValues read = values;
    int index = 0;
    for (sBus& bus : read.mBuses)
    {
        ReadBus(pieces, index, bus);
    }
    read.mLinkInputPAFLToMix = nLinkedFile::Flag(pieces[index++]);
    read.mLinkMixPAFLToMix = nLinkedFile::Flag(pieces[index++]);
    read.mLinkPAFLToSelect = nLinkedFile::Flag(pieces[index++]);
    read.mPAFLNumber = UBYTE(nLinkedFile::Number(pieces[index++]) & 0xFF);
    read.mSoloInPlacePAFLNumber = UWORD(nLinkedFile::Number(pieces[index++]) & 0xFFFF);
    values = read;
    return READ_OK;
}

void cPAFLSettingsArchiverRestorer::ShowArchive()
{
    nShowFileWriter::cPendingFile file;
    if (!nLinkedFile::OpenForWritingTraced(mShowFolder, PAFL_SETTINGS_SUBDIRECTORY, PAFL_SETTINGS_FILENAME, file))
    {
        return;
    }
    // The stream goes out of scope first and flushes into file, which is then passed on for
    // writing to disk.
    QTextStream stream(&file);
    stream << 1 << "\n" << SettingsLine(mValues) << "\n";
}

void cPAFLSettingsArchiverRestorer::ShowRestore()
{
    cShowFolderFile file(nLinkedFile::FilePath(mShowFolder, PAFL_SETTINGS_SUBDIRECTORY, PAFL_SETTINGS_FILENAME));
    // A missing file sends none of the stored settings but still goes on to switch solo in place
    // off.
    if (!file.exists())
    {
        DEBUG_ERR_TRACE("Error in reading file");
    }
    else if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
    {
        DEBUG_ERR_TRACE("Could not open file %s", qPrintable(file.fileName()));
        return;
    }
    else
    {
        QTextStream stream(&file);
        if (ReadFile(stream, mValues) == READ_OK)
        {
            InformSettings();
        }
    }
    // Solo in place is switched off after every recall of these settings.
    InformOtherObjectsOfNewPAFLSetting(UBYTE(0), SOLO_IN_PLACE_STATE);
}

void cPAFLSettingsArchiverRestorer::InformSettings()
{
    for (int b = 0; b < kNumberOfBuses; ++b)
    {
        const sBus& bus = mValues.mBuses[size_t(b)];
        // The value's type picks the overload and so the size sent: flags are turned into a UBYTE,
        // while the UWORD levels go as two bytes, the sizes StoreBusValue asks for.
        InformOtherObjectsOfNewPAFLSetting(BoolToUBYTE(bus.mTalkToPAFLMute), UWORD(TALK_TO_PAFL_MUTE + b));
        InformOtherObjectsOfNewPAFLSetting(bus.mTalkToPAFLAttenuation, UWORD(TALK_TO_PAFL_ATTENUATION + b));
        InformOtherObjectsOfNewPAFLSetting(BoolToUBYTE(bus.mPAFLAddMode), UWORD(PAFL_ADD_MODE + b));
        InformOtherObjectsOfNewPAFLSetting(BoolToUBYTE(bus.mInputAFLMode), UWORD(INPUT_AFL_MODE + b));
        InformOtherObjectsOfNewPAFLSetting(BoolToUBYTE(bus.mOutputAFLMode), UWORD(OUTPUT_AFL_MODE + b));
        InformOtherObjectsOfNewPAFLSetting(bus.mPAFLMixDelay, UWORD(PAFL_MIX_DELAY + b));
        InformOtherObjectsOfNewPAFLSetting(bus.mPFLTrim, UWORD(PFL_TRIM + b));
    }
    for (int b = 0; b < kNumberOfBuses; ++b)
    {
        const sBus& bus = mValues.mBuses[size_t(b)];
        // Sent as two single bytes, type then number, as StoreBusValue takes them apart; a type of
        // 258 would go out as 2.
        const UBYTE target[2] = {UBYTE(bus.mTargetType & 0xFF), bus.mTargetNumber};
        InformBytes(UWORD(TARGET_PAFL_MIX + b), target, 2);
        for (int main = 0; main < kNumberOfMains; ++main)
        {
            // The reverse of the split in StoreBusValue: main 2 of bus 1 goes to parameter 5 of
            // its block.
            InformOtherObjectsOfNewPAFLSetting(bus.mLeftGains[size_t(main)], UWORD(MAIN_LEFT_GAIN + 2 * main + b));
            InformOtherObjectsOfNewPAFLSetting(bus.mRightGains[size_t(main)], UWORD(MAIN_RIGHT_GAIN + 2 * main + b));
        }
    }
    InformOtherObjectsOfNewPAFLSetting(BoolToUBYTE(mValues.mLinkInputPAFLToMix), LINK_INPUT_PAFL_TO_MIX);
    InformOtherObjectsOfNewPAFLSetting(BoolToUBYTE(mValues.mLinkPAFLToSelect), LINK_PAFL_TO_SELECT);
    InformOtherObjectsOfNewPAFLSetting(BoolToUBYTE(mValues.mLinkMixPAFLToMix), LINK_MIX_PAFL_TO_MIX);
    InformOtherObjectsOfNewPAFLSetting(mValues.mPAFLNumber, PAFL_NUMBER);
    InformOtherObjectsOfNewPAFLSetting(mValues.mSoloInPlacePAFLNumber, SOLO_IN_PLACE_PAFL_NUMBER);
}

void cPAFLSettingsArchiverRestorer::InformOtherObjectsOfNewPAFLSetting(UBYTE value, UWORD method)
{
    InformByte(method, value);
}

void cPAFLSettingsArchiverRestorer::InformOtherObjectsOfNewPAFLSetting(UWORD value, UWORD method)
{
    InformWord(method, value);
}
