/*
 * Keeps the touch screen's copy of the auto mic mixer settings in step with the engine. Incoming
 * messages go through EntrypointMessage, whose table picks the handler that stores the value.
 * Changes from the pages are stored under mDataMutex, marked dirty and flagged by MarkFlush;
 * ActionTick later turns them into messages. Because both sides can change the count and the
 * assignments at once, mEngineCount, mCountAnswersDue and mTablesToSkip tell engine messages older
 * than a local change from newer ones. Channels learn their mixer through a call queued to the GUI
 * thread.
 */
#include "Common/TouchScreen/UIManagers/UIAutoMicMixerManager.h"

#include "Common/TouchScreen/UIManagers/Channel.h"
#include "Common/TouchScreen/UIManagers/ChannelManager.h"
#include "Common/TouchScreen/UIManagers/DiscoveryPrefixes.h"
#include "JVNet/Core/LinkedSender.h"
#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/Convert.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"

#include <QQmlEngine>

#include <string>
#include <vector>

namespace
{
void RegisterAutoMicMixerTypes()
{
    // A local static is initialised once, even with several managers, so the types are not
    // registered again.
    static const bool registered = [] {
        // Queued signal connections need the argument types known to the meta-object system by
        // name.
        qRegisterMetaType<UBYTE>("UBYTE");
        qRegisterMetaType<cUIAutoMicMixerManager::sInputToAMMAssignTask>("sInputToAMMAssignTask");
        qmlRegisterUncreatableType<cUIAutoMicMixerManager>("Trelon", 1, 0, "AutoMicMixerManager",
                                                           "AutoMicMixerManager owned by UIManager");
        qmlRegisterUncreatableType<cAMMInfo>("Trelon", 1, 0, "AMMInfo", "AMMInfo owned by AutoMicMixerManager");
        return true;
    }();
    (void)registered;
}
} // namespace

// A row gives the first method, how many consecutive methods it covers, the least payload in
// bytes, whether the message is passed on, the handler and the text for traces. The first matching
// row wins, so ranges must not overlap. In the rows of two methods the handler tells them apart by
// index: 0 is the high-pass or meter source, 1 the low-pass or PAFL source.
const cUIAutoMicMixerManager::sHandler cUIAutoMicMixerManager::kHandlers[] = {
    {OUTPUT_GAINS, 1, 2 * kNumberOfInputs, false, &cUIAutoMicMixerManager::UnpackAndForwardMeters, "output gains"},
    {INPUT_ON, kNumberOfInputs, 1, true, &cUIAutoMicMixerManager::NewBoolean, "input on"},
    {COUNT, 1, 1, false, &cUIAutoMicMixerManager::NewCount, "count"},
    {ASSIGNMENTS, 1, 2 * kNumberOfSlots, false, &cUIAutoMicMixerManager::SetAMMInputs, "assignments"},
    {GATE_DEPTH, 1, 2, true, &cUIAutoMicMixerManager::NewGain, "gate depth"},
    {HOLD_TIME, 1, 2, true, &cUIAutoMicMixerManager::NewHoldTime, "hold time"},
    {ATTENUATION, 1, 1, true, &cUIAutoMicMixerManager::NewByte, "attenuation"},
    {PRIORITY, kNumberOfInputs, 2, true, &cUIAutoMicMixerManager::NewGain, "priority"},
    {NOM_MODE, 1, 1, true, &cUIAutoMicMixerManager::NewNOMMode, "NOM mode"},
    {HIGH_PASS, 2, 2, true, &cUIAutoMicMixerManager::NewWord, "side-chain filter"},
    {SOLO, kNumberOfInputs, 1, true, &cUIAutoMicMixerManager::NewBoolean, "solo"},
    {CHAIR, kNumberOfInputs, 1, true, &cUIAutoMicMixerManager::NewBoolean, "chair"},
    {CHAIR_OVERRIDE, 1, 2, true, &cUIAutoMicMixerManager::NewGain, "chair override"},
    {BEST_MIC_ON, kNumberOfMixers, 1, true, &cUIAutoMicMixerManager::NewBoolean, "best mic on"},
    {CHAIR_THRESHOLD, 1, 2, true, &cUIAutoMicMixerManager::NewChairThreshold, "chair threshold"},
    {BYPASS, kNumberOfMixers, 1, true, &cUIAutoMicMixerManager::NewBypass, "bypass"},
    {FOLLOW_FADER, 1, 1, true, &cUIAutoMicMixerManager::NewBoolean, "follow fader"},
    {MUTE, kNumberOfInputs, 1, true, &cUIAutoMicMixerManager::NewBoolean, "mute"},
    {METER_SOURCE, 2, 1, false, &cUIAutoMicMixerManager::NewSourcePoint, "source point"},
};

cUIAutoMicMixerManager::cUIAutoMicMixerManager(QObject* parent, Lazy<cChannelManager>* channels)
    : QObject(parent), cNetObject(kName, kNumberOfParameters, true, false), mChannels(channels)
{
    RegisterAutoMicMixerTypes();
    mAMMs = new QQmlObjectListModel<cAMMInfo>(this);
    for (int amm = 0; amm < kNumberOfMixers; ++amm)
    {
        // One item for each possible mixer, not just those in use, because NewBypass indexes the
        // model for any of them.
        mAMMs->append(new cAMMInfo(this));
    }
    CreateAssignments();
}

cUIAutoMicMixerManager::~cUIAutoMicMixerManager()
{
    // DestroyDrivers may have unregistered already; the test lets the destructor run with or
    // without it.
    if (IsRegistered())
    {
        Unregister();
    }
}

// Cuts the object off from messages while it still exists. A number list already queued then finds
// mChannels null in ApplyAMMNumbers and is dropped.
void cUIAutoMicMixerManager::DestroyDrivers()
{
    // The holder's channel slot may go before this object is deleted.
    mChannels = nullptr;
    if (IsRegistered())
    {
        Unregister();
    }
}

void cUIAutoMicMixerManager::CreateAssignments()
{
    const std::string prefix = nDiscoveryPrefixes::StageBox();
    const std::string metering = prefix + kMeteringSourcesName;
    const std::string engine = prefix + kEngineName;
    const char* const own = GetName();
    const auto link = [&](const std::string& source, UWORD from, UWORD to, bool bothWays) {
        cAudioDriver::QueueLinkCommand(source.c_str(), from, own, to, false, true, bothWays);
    };
    link(metering, 0x1002, METER_SOURCE, true);
    link(engine, OUTPUT_GAINS, OUTPUT_GAINS, false);
    // The engine's numbers run 0x60 below the manager's up to the chair override, the same after.
    for (UWORD method = INPUT_ON; method < CHAIR_OVERRIDE + 1 + kNumberOfMixers; ++method)
    {
        // The fixed offset holds for the whole run, so a method number inserted inside it would
        // pair all later ones with the wrong engine method.
        link(engine, UWORD(method - 0x60), method, true);
    }
    for (UWORD method = CHAIR_THRESHOLD; method < MUTE + kNumberOfInputs; ++method)
    {
        link(engine, method, method, true);
    }
    link(engine, 0x1375, PAFL_SOURCE, true);
}

bool cUIAutoMicMixerManager::IsLinkedSender(const cJVNetMessage& message) const
{
    return nLinkedSender::IsLinkedSender(message, *this);
}

void cUIAutoMicMixerManager::EntrypointMessage(cJVNetMessage& message)
{
    const UWORD method = message.mMethod;
    for (const sHandler& handler : kHandlers)
    {
        if (method < handler.mFirstMethod || method >= handler.mFirstMethod + handler.mCount)
        {
            continue;
        }
        if (!IsLinkedSender(message))
        {
            DEBUG_ERR_TRACE("%s: %s 0x%04X from connection %d handle %d, which no link put here; dropped", GetName(),
                            handler.mWhat, unsigned(method), int(message.mConnectionId), int(message.mSource));
            return;
        }
        // Handlers read at fixed offsets without a check of their own, so the row's length must
        // cover their furthest read. Longer messages are accepted.
        if (message.GetLength() < handler.mLength)
        {
            DEBUG_ERR_TRACE("%s: %s 0x%04X of %u bytes, %u needed; dropped", GetName(), handler.mWhat,
                            unsigned(method), unsigned(message.GetLength()), unsigned(handler.mLength));
            return;
        }
        (this->*handler.mHandler)(int(method - handler.mFirstMethod), message);
        // Passed on after the handler has run, so the value here is already up to date when others
        // hear of it. Output gains are not passed on whole, since their handler sends them one by
        // one.
        if (handler.mPassOn)
        {
            InformOtherObjects(message);
        }
        return;
    }
    // Reached only by methods that no row covers.
    cNetObject::EntrypointMessage(message);
}

// Splits the engine's packed gains into one message per input and sends just those that changed,
// which spares the listeners the repeated values.
void cUIAutoMicMixerManager::UnpackAndForwardMeters(int, cJVNetMessage& message)
{
    cJVNetMessage gain;
    gain.SetLength(2);
    gain.mConnectionId = kNoConnection;
    gain.mDestination = kNoHandle;
    gain.mSource = GetHandle();
    for (int input = 0; input < kNumberOfInputs; ++input)
    {
        // Two bytes per input: input 3 is read at byte 6.
        const SWORD value = SWORD(message.GetDataBufferUWORD(2 * input));
        if (value == mOutputGains[size_t(input)])
        {
            continue;
        }
        mOutputGains[size_t(input)] = value;
        gain.mMethod = UWORD(OUTPUT_GAIN + input);
        // The same conversion as in UpdateNewObject, so a newly linked object and a running one
        // receive a gain in the same form.
        gain.SetDataBufferUWORD(GainToUWORD(value), 0);
        InformOtherObjects(gain);
    }
}

// Takes the engine's mixer count unless a local change outranks it. mCountAnswersDue is the number
// of tables still expected in answer to counts the tick sent; mTablesToSkip is how many of the
// coming tables are older than assignments sent from here.
void cUIAutoMicMixerManager::NewCount(int, cJVNetMessage& message)
{
    const UBYTE count = message.GetDataBufferUBYTE(0);
    // Refused before any state changes: the slots are divided by the count, so mCount must stay 1,
    // 2 or 4.
    if (!NumberOfAMMsIsValid(count))
    {
        return;
    }
    QList<QPair<sChannelStripKey, int>> numbers;
    {
        QMutexLocker data(&mDataMutex);
        if (mCountAnswersDue > 0)
        {
            // The engine tells a count only of another peer's change, and sends its table right after it.
            if (count != mEngineCount)
            {
                // Taken before the count the tick sent, so older than it; so is the table that follows,
                // which comes before the answer still due. With an assignment sent since, that table
                // would undo it and is passed over too; without one it is taken, and the answer follows.
                if (mTablesToSkip > 0)
                {
                    // Due 1 and skip 1 become 2 and 2, so SetAMMInputs passes over the other
                    // peer's table and then the answer to ours, both older than the assignments
                    // sent.
                    ++mCountAnswersDue;
                    ++mTablesToSkip;
                }
                return;
            }
            // The engine had that count already, from another peer: it answers nothing for ours, and the
            // table of that peer's change is the one to come, older than the assignments sent since.
            mCountAnswersDue = 1;
            mTablesToSkip = mTablesToSkip > 0 ? 1 : 0;
        }
        // Recorded even if the user's own count wins below, because ActionTick compares with it to
        // decide whether the engine will answer.
        mEngineCount = count;
        // A count the user chose and the next tick has yet to send wins over the engine's older one,
        // which would otherwise be sent back as the user's.
        if (mCountDirty)
        {
            return;
        }
        mCount = count;
        // Worked out while the lock is held, so the list fits the count just stored; queued and
        // signalled afterwards.
        numbers = InputAMMNumbers();
    }
    QueueAMMNumbers(numbers);
    // Emitted with the lock released, since a directly connected listener may call a getter that
    // takes mDataMutex.
    emit NumberOfAMMsChanged(count);
}

// Takes the engine's whole assignment table, or passes over one that is older than what was set
// here.
void cUIAutoMicMixerManager::SetAMMInputs(int, cJVNetMessage& message)
{
    QList<QPair<sChannelStripKey, int>> numbers;
    {
        QMutexLocker data(&mDataMutex);
        // Assignments made here and not yet sent stay: the engine's table predates them, and taking it
        // would lose them and send the old table as the user's. So does a count not yet sent, which
        // lays the table out differently. The engine's later tables carry what the tick sends.
        const bool answer = mCountAnswersDue > 0;
        // Counted down even if the table is then passed over, as it still was one of the answers
        // awaited.
        mCountAnswersDue = answer ? mCountAnswersDue - 1 : 0;
        if (answer && mTablesToSkip > 0)
        {
            --mTablesToSkip;
            return;
        }
        if (mAssignmentsDirty || mCountDirty)
        {
            return;
        }
        // The flat table is cut into equal shares, one per mixer: with a share of 8, slot 10 is
        // mixer 1, position 2.
        const int share = SlotsPerMixer();
        for (int slot = 0; slot < kNumberOfSlots; ++slot)
        {
            const UWORD input = message.GetDataBufferUWORD(2 * slot);
            // A default key means an empty position, and it stays so for kNoInput.
            sChannelStripKey key;
            if (input != kNoInput)
            {
                key.mChannelStripType = INPUT_CHANNEL;
                key.mChannelStripTypeNumber = UBYTE(input & 0xFF);
            }
            // Writes just the positions of the present layout; entries outside it keep their old
            // contents.
            mAssignments[slot / share][slot % share] = key;
        }
        numbers = InputAMMNumbers();
    }
    QueueAMMNumbers(numbers);
    emit AMMInputsChanged();
}

// The caller must hold mDataMutex, as this reads the table and the count without locking. The
// result has an entry for each input, with NO_AMM for those in no mixer.
QList<QPair<sChannelStripKey, int>> cUIAutoMicMixerManager::InputAMMNumbers() const
{
    // An input that left every mixer is told so too, not only those that sit in one.
    std::array<int, kNumberOfInputs> mixers;
    mixers.fill(NO_AMM);
    const int share = SlotsPerMixer();
    for (int slot = 0; slot < kNumberOfSlots; ++slot)
    {
        const sChannelStripKey& key = mAssignments[slot / share][slot % share];
        // Keeps other strip types out, and keeps the number within the array it indexes.
        if (key.mChannelStripType == INPUT_CHANNEL && key.mChannelStripTypeNumber < kNumberOfInputs)
        {
            // An input found in two slots ends up with the mixer of the higher slot, because later
            // slots overwrite earlier ones.
            mixers[key.mChannelStripTypeNumber] = slot / share;
        }
    }
    QList<QPair<sChannelStripKey, int>> numbers;
    for (int input = 0; input < kNumberOfInputs; ++input)
    {
        numbers.append(qMakePair(sChannelStripKey{INPUT_CHANNEL, UBYTE(input)}, mixers[size_t(input)]));
    }
    return numbers;
}

// The list is captured by value, so later changes cannot alter it, and with this object as context
// the call is dropped if the object is deleted first.
void cUIAutoMicMixerManager::QueueAMMNumbers(const QList<QPair<sChannelStripKey, int>>& numbers)
{
    // The channels live on the GUI thread; they hear of their mixer there.
    QMetaObject::invokeMethod(
        this, [this, numbers] { ApplyAMMNumbers(numbers); }, Qt::QueuedConnection);
}

void cUIAutoMicMixerManager::ApplyAMMNumbers(const QList<QPair<sChannelStripKey, int>>& numbers)
{
    cChannelManager* const channels = mChannels != nullptr ? mChannels->Resolve() : nullptr;
    // Without a channel manager the list is dropped, not kept for later.
    if (channels == nullptr)
    {
        return;
    }
    for (const QPair<sChannelStripKey, int>& number : numbers)
    {
        cChannel* const channel = channels->GetChannel(number.first);
        if (channel != nullptr)
        {
            channel->setAMMNumber(number.second);
        }
    }
}

// Stores the engine's choice without setting a dirty flag, so the next tick does not send it back.
void cUIAutoMicMixerManager::NewSourcePoint(int index, cJVNetMessage& message)
{
    const UBYTE point = message.GetDataBufferUBYTE(0);
    {
        QMutexLocker data(&mDataMutex);
        if (index == 0)
        {
            mMeterSource = eMeterType(point);
        }
        else
        {
            mPAFLSource = point;
        }
    }
    if (index == 0)
    {
        emit AMMMeterSourceChanged(point);
    }
    else
    {
        emit AMMInputPAFLSourceChanged(point);
    }
}

void cUIAutoMicMixerManager::NewNOMMode(int, cJVNetMessage& message)
{
    const bool mode = UBYTEToBool(message.GetDataBufferUBYTE(0));
    {
        QMutexLocker data(&mDataMutex);
        mNOMMode = mode;
    }
    emit AMMNOMModeChanged(mode);
}

// Keeps the value twice: mBypass answers newly linked objects through BooleanOf, and the model
// item shows it to the pages.
void cUIAutoMicMixerManager::NewBypass(int index, cJVNetMessage& message)
{
    const bool bypass = UBYTEToBool(message.GetDataBufferUBYTE(0));
    mBypass[size_t(index)] = bypass;
    cAMMInfo* const item = mAMMs->at(index);
    // The item is changed on its own thread; using it as context also drops the call if it has
    // been deleted.
    QMetaObject::invokeMethod(
        item, [item, bypass] { item->setBypass(bypass); }, Qt::QueuedConnection);
}

// The wire value is sixteenths around 0x8000: 0x8018 is 24 above it and stores 1, while 0x7FF8 is
// 8 below and stores 0. The remainder is lost, so UpdateNewObject answers 0x8010 for the first.
void cUIAutoMicMixerManager::NewChairThreshold(int, cJVNetMessage& message)
{
    // Signed division, toward zero.
    mChairThreshold = SWORD((int(message.GetDataBufferUWORD(0)) - 0x8000) / 16);
}

void cUIAutoMicMixerManager::NewHoldTime(int, cJVNetMessage& message)
{
    // The wire carries twice the stored value; an odd one loses its last bit, so 101 is stored as
    // 50 and reported as 100.
    mHoldTime = UWORD(message.GetDataBufferUWORD(0) >> 1);
}

// Finds the field behind a method number, for storing as well as for replying, or null if the
// method is not a boolean. The position comes from the method itself, which is why UpdateNewObject
// can pass index 0.
bool* cUIAutoMicMixerManager::BooleanOf(UWORD method, int index)
{
    struct sRow
    {
        UWORD mFirst;
        int mCount;
        bool* mValues;
    };
    // Built on each call because the rows point into this object's own arrays.
    const sRow rows[] = {{INPUT_ON, kNumberOfInputs, mOn.data()},       {SOLO, kNumberOfInputs, mSolo.data()},
                         {CHAIR, kNumberOfInputs, mChair.data()},       {MUTE, kNumberOfInputs, mMute.data()},
                         {BEST_MIC_ON, kNumberOfMixers, mBestMicOn.data()}, {BYPASS, kNumberOfMixers, mBypass.data()},
                         {FOLLOW_FADER, 1, &mFollowFader}};
    for (const sRow& row : rows)
    {
        if (method >= row.mFirst && method < row.mFirst + row.mCount)
        {
            // The distance from the row's first method is the element: MUTE + 3 gives the fourth
            // mute.
            return row.mValues + (method - row.mFirst);
        }
    }
    (void)index;
    return nullptr;
}

// The counterpart of BooleanOf for signed gains; again the method number alone selects the
// element.
SWORD* cUIAutoMicMixerManager::GainOf(UWORD method, int index)
{
    if (method >= PRIORITY && method < PRIORITY + kNumberOfInputs)
    {
        return &mPriority[size_t(method - PRIORITY)];
    }
    // Used for replies to new objects; incoming output gains arrive packed and are stored by
    // UnpackAndForwardMeters.
    if (method >= OUTPUT_GAIN && method < OUTPUT_GAIN + kNumberOfInputs)
    {
        return &mOutputGains[size_t(method - OUTPUT_GAIN)];
    }
    (void)index;
    // Null lets UpdateNewObject go on to the next kind of value.
    return method == GATE_DEPTH ? &mGateDepth : method == CHAIR_OVERRIDE ? &mChairOverride : nullptr;
}

// Serves several rows of the table, since BooleanOf finds the field from the method number.
void cUIAutoMicMixerManager::NewBoolean(int index, cJVNetMessage& message)
{
    if (bool* const value = BooleanOf(message.mMethod, index))
    {
        *value = UBYTEToBool(message.GetDataBufferUBYTE(0));
    }
}

void cUIAutoMicMixerManager::NewGain(int index, cJVNetMessage& message)
{
    if (SWORD* const value = GainOf(message.mMethod, index))
    {
        *value = UWORDToGain(message.GetDataBufferUWORD(0));
    }
}

void cUIAutoMicMixerManager::NewWord(int index, cJVNetMessage& message)
{
    (index == 0 ? mHighPass : mLowPass) = message.GetDataBufferUWORD(0);
}

void cUIAutoMicMixerManager::NewByte(int, cJVNetMessage& message)
{
    mAttenuation = message.GetDataBufferUBYTE(0);
}

// Sends the present value to an object that has just been linked. sourceMethod selects the value
// here, and destinationMethod is the number under which the receiver expects it. The value kinds
// are tried in turn: booleans, gains, words, then bytes.
void cUIAutoMicMixerManager::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod,
                                             UWORD sourceMethod)
{
    cJVNetMessage reply;
    const UWORD method = sourceMethod;
    if (bool* const value = BooleanOf(method, 0))
    {
        reply.SetLength(1);
        reply.SetDataBufferUBYTE(BoolToUBYTE(*value), 0);
    }
    else if (SWORD* const gain = GainOf(method, 0))
    {
        reply.SetLength(2);
        reply.SetDataBufferUWORD(GainToUWORD(*gain), 0);
    }
    else if (method == HOLD_TIME || method == CHAIR_THRESHOLD || method == HIGH_PASS || method == LOW_PASS)
    {
        // Undoes the scaling of the handlers: a hold time of 50 goes out as 100, and a chair
        // threshold of -3 as 0x7FD0, which is 48 below 0x8000.
        const UWORD word = method == HOLD_TIME         ? UWORD(2 * mHoldTime)
                           : method == CHAIR_THRESHOLD ? UWORD(16 * mChairThreshold + 0x8000)
                           : method == HIGH_PASS       ? mHighPass
                                                       : mLowPass;
        reply.SetLength(2);
        reply.SetDataBufferUWORD(word, 0);
    }
    else if (method == ATTENUATION || method == METER_SOURCE || method == PAFL_SOURCE || method == NOM_MODE)
    {
        UBYTE byte = mAttenuation;
        {
            // Three of these four values are also read or written by the getters and setters under
            // this lock.
            QMutexLocker data(&mDataMutex);
            byte = method == METER_SOURCE ? UBYTE(mMeterSource)
                   : method == PAFL_SOURCE ? mPAFLSource
                   : method == NOM_MODE    ? BoolToUBYTE(mNOMMode)
                                           : mAttenuation;
        }
        reply.SetLength(1);
        reply.SetDataBufferUBYTE(byte, 0);
    }
    else
    {
        // Methods of no kind above, such as the count and the assignments, are left to the base
        // class.
        cNetObject::UpdateNewObject(connectionId, handle, destinationMethod, sourceMethod);
        return;
    }
    // Addressed to the one new object, unlike the tick's messages, which name no connection or
    // handle.
    reply.mConnectionId = connectionId;
    reply.mDestination = handle;
    reply.mSource = GetHandle();
    reply.mMethod = destinationMethod;
    SyscallSendMessage(reply);
}

// Sends what the pages changed since the last flush. Several changes of one setting between two
// ticks go out as one message with the latest value.
void cUIAutoMicMixerManager::ActionTick()
{
    // An atomic look first, so that an idle tick takes no lock.
    if (!mFlushHint.load())
    {
        return;
    }
    // Does not wait for a busy lock: the hint stays set and the next tick tries again.
    if (!mTickMutex.tryLock())
    {
        return;
    }
    // Collected under the locks and sent after both are released, so no send runs while a page
    // waits for them.
    std::vector<cJVNetMessage> messages;
    // The returned reference is into the vector and is good only until the next add, so each
    // message must be filled before another is begun.
    const auto add = [&](UWORD method, UWORD length) -> cJVNetMessage& {
        messages.emplace_back();
        cJVNetMessage& message = messages.back();
        message.SetLength(length);
        message.mConnectionId = kNoConnection;
        message.mDestination = kNoHandle;
        message.mSource = GetHandle();
        message.mMethod = method;
        return message;
    };
    if (mFlush)
    {
        QMutexLocker data(&mDataMutex);
        if (mCountDirty)
        {
            // The count goes ahead of the assignments, because it decides how the table that
            // follows is divided.
            add(COUNT, 1).SetDataBufferUBYTE(mCount, 0);
            mCountDirty = false;
            // The engine answers only a count that differs from its own; expecting an answer
            // otherwise would leave mCountAnswersDue too high and misjudge a later table.
            if (mCount != mEngineCount)
            {
                mEngineCount = mCount;
                ++mCountAnswersDue;
            }
        }
        if (mMeterSourceDirty)
        {
            add(METER_SOURCE, 1).SetDataBufferUBYTE(UBYTE(mMeterSource), 0);
            mMeterSourceDirty = false;
        }
        if (mPAFLSourceDirty)
        {
            add(PAFL_SOURCE, 1).SetDataBufferUBYTE(mPAFLSource, 0);
            mPAFLSourceDirty = false;
        }
        if (mAssignmentsDirty)
        {
            cJVNetMessage& message = add(ASSIGNMENTS, 2 * kNumberOfSlots);
            const int share = SlotsPerMixer();
            for (int slot = 0; slot < kNumberOfSlots; ++slot)
            {
                const sChannelStripKey key = mAssignments[slot / share][slot % share];
                // Empty positions and keys that are not inputs both go out as kNoInput.
                message.SetDataBufferUWORD(
                    key.mChannelStripType == INPUT_CHANNEL ? UWORD(key.mChannelStripTypeNumber) : kNoInput, 2 * slot);
            }
            mAssignmentsDirty = false;
            // All answers still due were asked for before this table goes out, so their tables
            // lack these assignments. With one count just sent, due is 1 and the next table is
            // passed over.
            mTablesToSkip = mCountAnswersDue;
        }
    }
    // Cleared before the lock is released: a MarkFlush waiting for it then sets both flags again
    // and is not lost.
    mFlush = false;
    mFlushHint = false;
    mTickMutex.unlock();
    for (const cJVNetMessage& message : messages)
    {
        InformOtherObjects(message);
    }
}

// Call this without holding mDataMutex. ActionTick takes mTickMutex first and mDataMutex second,
// so the reverse order here could deadlock. It comes after the change is stored, so the tick it
// triggers finds the dirty flag set.
void cUIAutoMicMixerManager::MarkFlush()
{
    QMutexLocker tick(&mTickMutex);
    mFlush = true;
    mFlushHint = true;
}

void cUIAutoMicMixerManager::FlushChangesToNetwork()
{
    MarkFlush();
}

void cUIAutoMicMixerManager::SetAMMInput(eAMMNumber amm, UBYTE position, sChannelStripKey key)
{
    // A list of one, so single and grouped assignments follow the same rules.
    PerformInputToAMMAssignTasks({sInputToAMMAssignTask{amm, position, key}});
}

// Applies a group under one lock, with one flush and one signal, so listeners do not see a
// half-finished move.
void cUIAutoMicMixerManager::PerformInputToAMMAssignTasks(const QList<sInputToAMMAssignTask>& tasks)
{
    bool stored = false;
    QList<QPair<sChannelStripKey, int>> numbers;
    {
        QMutexLocker data(&mDataMutex);
        const int share = SlotsPerMixer();
        for (const sInputToAMMAssignTask& task : tasks)
        {
            // Checked against the present layout, not the array's size. A task that does not fit
            // is skipped and the rest still apply.
            if (task.mAMM >= ULONG(mCount) || task.mPosition >= share)
            {
                DEBUG_ERR_TRACE("%s: no position %d on mixer %d with %d mixers; not assigned", GetName(),
                                int(task.mPosition), int(task.mAMM), int(mCount));
                continue;
            }
            // Writes this position alone; the same key elsewhere stays until another task replaces
            // it.
            mAssignments[task.mAMM][task.mPosition] = task.mKey;
            stored = true;
        }
        // Keeps a mark left by an earlier call even when nothing was stored this time.
        mAssignmentsDirty = mAssignmentsDirty || stored;
        if (stored)
        {
            numbers = InputAMMNumbers();
        }
    }
    if (!stored)
    {
        return;
    }
    MarkFlush();
    QueueAMMNumbers(numbers);
    emit AMMInputsChanged();
}

void cUIAutoMicMixerManager::SetNumberOfAMMs(int count)
{
    if (!NumberOfAMMsIsValid(count))
    {
        return;
    }
    QList<QPair<sChannelStripKey, int>> numbers;
    {
        QMutexLocker data(&mDataMutex);
        // Also stops a needless send when the chosen count is the one in use.
        if (mCount == count)
        {
            return;
        }
        // The table is not rearranged; the new share alone decides which entries are seen. Going
        // from 1 mixer to 2 hides the upper half of mixer 0's positions.
        mCount = UBYTE(count);
        // While this is set, NewCount and SetAMMInputs do not let engine messages replace the
        // user's choice.
        mCountDirty = true;
        numbers = InputAMMNumbers();
    }
    MarkFlush();
    QueueAMMNumbers(numbers);
    emit NumberOfAMMsChanged(UBYTE(count));
}

void cUIAutoMicMixerManager::SetAMMMeterSourcePoint(eMeterType point)
{
    {
        QMutexLocker data(&mDataMutex);
        // An unchanged choice causes no message and no signal.
        if (mMeterSource == point)
        {
            return;
        }
        mMeterSource = point;
        mMeterSourceDirty = true;
    }
    MarkFlush();
    emit AMMMeterSourceChanged(UBYTE(point));
}

void cUIAutoMicMixerManager::SetAMMInputPAFLSourcePoint(UBYTE point)
{
    // Just these four values are accepted; others are traced and leave the setting as it was.
    if (point != 0 && point != 3 && point != 4 && point != 7)
    {
        DEBUG_ERR_TRACE("Unhandled PAFL Source Point %d", int(point));
        return;
    }
    {
        QMutexLocker data(&mDataMutex);
        if (mPAFLSource == point)
        {
            return;
        }
        mPAFLSource = point;
        mPAFLSourceDirty = true;
    }
    MarkFlush();
    emit AMMInputPAFLSourceChanged(point);
}

int cUIAutoMicMixerManager::GetNumberOfAMMs() const
{
    QMutexLocker data(&mDataMutex);
    return mCount;
}

eMeterType cUIAutoMicMixerManager::GetAMMMeterSourcePoint() const
{
    QMutexLocker data(&mDataMutex);
    return mMeterSource;
}

UBYTE cUIAutoMicMixerManager::GetAMMInputPAFLSourcePoint() const
{
    QMutexLocker data(&mDataMutex);
    return mPAFLSource;
}

bool cUIAutoMicMixerManager::GetIsNOMMode() const
{
    QMutexLocker data(&mDataMutex);
    return mNOMMode;
}

sChannelStripKey cUIAutoMicMixerManager::GetChannelStripKeyFromAMMChannel(eAMMNumber amm, UBYTE position) const
{
    QMutexLocker data(&mDataMutex);
    // The limits are those of the array, so a position beyond the present share is accepted and
    // returns what is stored there.
    if (amm >= ULONG(kNumberOfMixers) || position >= kNumberOfSlots)
    {
        DEBUG_ERR_TRACE("%s: no position %d on mixer %d", GetName(), int(position), int(amm));
        return sChannelStripKey{};
    }
    return mAssignments[amm][position];
}

sChannelStripKey cUIAutoMicMixerManager::GetChannelStripKeyFromIndex(UBYTE index) const
{
    if (index >= kNumberOfSlots)
    {
        DEBUG_ERR_TRACE("Invalid AMM channel index: %d", int(index));
        return sChannelStripKey{};
    }
    QMutexLocker data(&mDataMutex);
    // The share is read under the lock together with the table, so a change of count cannot come
    // between them.
    const int share = SlotsPerMixer();
    return mAssignments[index / share][index % share];
}

cUIAutoMicMixerManager::eAMMNumber cUIAutoMicMixerManager::GetAMMNumberFromIndex(UBYTE index) const
{
    if (index >= kNumberOfSlots)
    {
        DEBUG_ERR_TRACE("Invalid AMM channel index: %d", int(index));
        return NO_AMM;
    }
    QMutexLocker data(&mDataMutex);
    // Depends on the layout alone: an empty slot still reports the mixer it belongs to.
    return eAMMNumber(index / SlotsPerMixer());
}

// Searches the present layout from the lowest slot, so the first match decides if a key appears
// twice.
cUIAutoMicMixerManager::eAMMNumber cUIAutoMicMixerManager::GetAMMNumberFromChannelStrip(sChannelStripKey key) const
{
    QMutexLocker data(&mDataMutex);
    const int share = SlotsPerMixer();
    for (int slot = 0; slot < kNumberOfSlots; ++slot)
    {
        if (IsSameStripKey(mAssignments[slot / share][slot % share], key))
        {
            return eAMMNumber(slot / share);
        }
    }
    return NO_AMM;
}

// Traces a refusal itself, so callers can simply return.
bool cUIAutoMicMixerManager::NumberOfAMMsIsValid(int count)
{
    if (count == 1 || count == 2 || count == 4)
    {
        return true;
    }
    DEBUG_ERR_TRACE("Invalid number of AMMs: %d", count);
    return false;
}

// Tells a page beforehand whether a new count would push assigned strips out of the layout; it
// changes nothing.
bool cUIAutoMicMixerManager::NumberOfAMMsWillUnassignInputs(int newCount) const
{
    QMutexLocker data(&mDataMutex);
    if (newCount == mCount)
    {
        return false;
    }
    if (!NumberOfAMMsIsValid(newCount))
    {
        DEBUG_ERR_TRACE("Invalid number of AMMs: %d", newCount);
        return true;
    }
    const int share = kNumberOfSlots / mCount;
    const int newShare = kNumberOfSlots / newCount;
    const auto used = [](const sChannelStripKey& key) {
        // A key is empty only when both its type and its number are unset.
        return key.mChannelStripType != NO_CHANNEL || key.mChannelStripTypeNumber != 0;
    };
    for (int amm = 0; amm < mCount; ++amm)
    {
        // More mixers shrink each share, so the tail is checked: from a share of 16 to 8,
        // positions 8 to 15. Fewer mixers drop whole ones: from 4 to 2, mixers 2 and 3 are checked
        // from position 0, while 0 and 1 start at the end and are skipped.
        const int first = newCount > mCount ? newShare : (amm >= newCount ? 0 : share);
        for (int position = first; position < share; ++position)
        {
            if (used(mAssignments[amm][position]))
            {
                return true;
            }
        }
    }
    return false;
}
