// Runs the QML tests in amm-pages-qml as qmltestrunner does, in an X server, against the real parts:
// the in-process engine in a temporary folder with its "AutoMicMixer", the UI manager holder logged
// in to it through the local stage-box discovery object (so the touch screen's real AMM manager and
// channel manager), the touch screen's registrations and the look's singletons. Each test file gets
// a fresh "ammFormBackend" for the left screen; "probe" reads the engine's mixer under the poll lock,
// sends it bytes as a peer's link would, counts the error traces and makes the objects bad input
// needs.
#include "Common/Discovery.h"
#include "Common/StageBox/InputStereoConfiguration.h"
#include "Common/TouchScreen/UIManagers/Channel.h"
#include "Common/TouchScreen/UIManagers/ChannelManager.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "Common/TouchScreen/UIManagers/UIUserProfileManager.h"
#include "JVNet/Core/EventLoggerInterface.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/SystemBuilder.h"
#include "QtGUIComponents/ControlData.h"
#include "QtGUIComponents/WidgetGraphicsGlobals.h"
#include "QtGUIComponents/qml/PEQDriver.h"
#include "StageBox/Core/AutoMicMixer.h"
#include "StageBox/Core/VXIdentification.h"
#include "TouchScreen/Core/TouchScreenFontManager.h"
#include "TouchScreen/Core/TouchScreenMetaTypes.h"
#include "TouchScreen/Forms/Setup/Audio/AMMqml/AMMFormBackend.h"
#include "tests/Common/TouchScreen/UIManagers/HolderStageBoxReports.h"
#include "tests/StageBox/Core/VXBoxTestSupport.h"
#include "tests/Support/GLDriverResidency.h"
#include "tests/Support/RecordingEventLogger.h"
#include "tests/Support/SendAsItsLink.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QPointer>
#include <QQmlContext>
#include <QQmlEngine>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QVariantMap>
#include <QtQuickTest>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace
{
// A step of the start that cannot go on: the run ends at once with the reason.
void Require(bool ok, const char* what)
{
    // The macro at the end of the file leaves the setup no way to report a failure, so the process
    // is ended. The text is flushed first because abort does not promise to do it.
    if (!ok)
    {
        std::fprintf(stderr, "AMM pages test: %s\n", what);
        std::fflush(stderr);
        std::abort();
    }
}

// Processes events until done holds or the time is up.
template <typename tDone>
bool Until(tDone done, int milliseconds = 60000)
{
    // The condition is tested before the time, so one that already holds returns at once without
    // running any event. A single slow handler can overrun the limit, as the clock is read only
    // between rounds.
    QElapsedTimer elapsed;
    elapsed.start();
    while (!done())
    {
        if (elapsed.elapsed() > milliseconds)
        {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

// The engine's mixer; the caller holds the poll lock.
const cAutoMicMixer* Mixer()
{
    // Null when the object is not registered or is of another type. The pointer is good only while
    // the lock is held, so callers must not keep it.
    return dynamic_cast<const cAutoMicMixer*>(nVXBoxTest::FindLocal(cAutoMicMixer::kName));
}
} // namespace

// The tests' way into the C++ side. Its invokables take and return plain numbers, booleans, lists
// and maps, because the engine's own types mean nothing to QML. One probe serves all test files,
// so recorded traces carry over from one file to the next until clearTraces is called.
class cAMMPagesProbe : public QObject
{
    Q_OBJECT
public:
    cRecordingEventLogger mTraces;
    cControlData mControlData;

    // Nothing queued on the builder and nothing being linked.
    Q_INVOKABLE bool linksSettled() const
    {
        // No builder at all also counts as settled, since nothing can be waiting then.
        return gSystemBuilder == nullptr || (!gSystemBuilder->IsBusy() && gSystemBuilder->GetQueued() == 0);
    }
    Q_INVOKABLE bool isRegistered(const QString& name) const
    {
        return nVXBoxTest::IsRegistered(name.toStdString());
    }

    // What the engine's mixer holds, read under the poll lock; undefined before it exists.
    Q_INVOKABLE QVariant engine() const
    {
        // Held for the whole reading, so that all values belong to the same moment and none
        // changes between two lines.
        cSyscallMessagesPollLocker pollLock;
        const cAutoMicMixer* const mixer = Mixer();
        // The shared data is reached through pointers; a null mMode is taken as the sign that they
        // are not set yet, and nothing is read through them.
        if (mixer == nullptr || mixer->GetShared().mMode == nullptr)
        {
            return QVariant();
        }
        const auto& shared = mixer->GetShared();
        QVariantMap values;
        // The casts turn the engine's small integer types into numbers that a QML test can compare
        // directly.
        values["count"] = int(*shared.mNumberOfAMMs);
        values["mode"] = int(*shared.mMode);
        values["followFader"] = int(*shared.mFollowFaderMode);
        values["hold"] = int(*shared.mHoldTime);
        values["depth"] = int(*shared.mGateDepth);
        values["attenuation"] = int(*shared.mAttenPerOpenMic);
        values["chairOverride"] = int(*shared.mChairOverrideGain);
        values["chairThreshold"] = int(*shared.mChairThreshold);
        values["hpf"] = int(mixer->GetHPFFrequency());
        values["lpf"] = int(mixer->GetLPFFrequency());
        values["paflSource"] = int(mixer->GetPAFLSource());
        QVariantList slotList, active, priority, chair, mute, bypass, bestMic, solo;
        // The lists have three different lengths: one entry per slot, one per input and one per
        // mixer. A test has to use the index that fits the list.
        for (int k = 0; k < nAMM::kNumberOfSlots; ++k)
        {
            slotList.append(int(shared.mAMMChannels[k]));
        }
        for (int k = 0; k < nAMM::kNumberOfInputs; ++k)
        {
            active.append(shared.mActiveInputs[k] != 0);
            priority.append(int(shared.mPriorityLevel[k]));
            chair.append(shared.mChairChannel[k] != 0);
            mute.append(shared.mChannelMute[k] != 0);
        }
        for (int k = 0; k < nAMM::kMaximumAMMs; ++k)
        {
            bypass.append(shared.mBypass[k] != 0);
            bestMic.append(shared.mBMO[k] != 0);
            // Kept as a number, unlike its two neighbours, because it names a channel and is not
            // just on or off.
            solo.append(int(shared.mSoloChannel[k]));
        }
        values["slots"] = slotList;
        values["active"] = active;
        values["priority"] = priority;
        values["chair"] = chair;
        values["mute"] = mute;
        values["bypass"] = bypass;
        values["bestMic"] = bestMic;
        values["solo"] = solo;
        return values;
    }

    // Bytes to the engine's mixer as a peer's link would deliver them.
    Q_INVOKABLE bool sendToEngine(int method, const QVariantList& bytes) const
    {
        QByteArray payload;
        for (const QVariant& byte : bytes)
        {
            // Only the low eight bits survive: 300 is sent as 44 and -1 as 255. Tests can use this
            // to send bytes out of range.
            payload.append(char(UBYTE(byte.toInt())));
        }
        // Taken only once the payload is ready, and needed because the message is handed straight
        // to the engine's object.
        cSyscallMessagesPollLocker pollLock;
        return SendAsItsLink(cAutoMicMixer::kName, UWORD(method), payload);
    }
    Q_INVOKABLE bool sendByte(int method, int value) const { return sendToEngine(method, {value}); }
    // High byte first: 300 goes out as 1 and 44.
    Q_INVOKABLE bool sendWord(int method, int value) const { return sendToEngine(method, {value >> 8, value & 0xFF}); }
    // The engine's output gains as the metering reports them: every input at gain, 1/256 dB.
    Q_INVOKABLE bool sendOutputGains(int input, int gain) const
    {
        QVariantList bytes;
        for (int k = 0; k < nAMM::kNumberOfInputs; ++k)
        {
            // Only the chosen input gets the gain; the others get -24576, which is -96 dB in steps
            // of 1/256. A gain of -256, or -1 dB, becomes 0xFF00 and is sent as 255 and 0. With an
            // input number out of range, such as -1, all stay at -96 dB.
            const UWORD word = UWORD(SWORD(k == input ? gain : -24576));
            bytes << (word >> 8) << (word & 0xFF);
        }
        return sendToEngine(cAutoMicMixer::OUTPUT_GAINS, bytes);
    }

    // The touch screen's channel of an input (0 to 95), or null.
    Q_INVOKABLE QObject* input(int number) const
    {
        cChannelManager* const channels = cUIManagerHolder::Instance()->GetChannelManager();
        return channels != nullptr ? channels->GetChannel(INPUT_CHANNEL, UBYTE(number)) : nullptr;
    }
    Q_INVOKABLE void makePairStereo(int pair, bool stereo) const
    {
        // The message describes all pairs at once, one byte each, so every pair but the given one
        // is sent as mono. Calling this for a second pair therefore does not keep the first one
        // stereo.
        cJVNetMessage message;
        for (int i = 0; i < sIPStereoConfigurationData::kNumberOfInputPairs; ++i)
        {
            message.AppendDataBufferUBYTE(i == pair && stereo ? 1 : 0);
        }
        message.AppendDataBufferUBYTE(0);
        cSyscallMessagesPollLocker pollLock;
        auto* const identification = dynamic_cast<cVXIdentification*>(nVXBoxTest::FindLocal(cVXIdentification::kName));
        // Without the engine's object the call does nothing, and the pair simply never turns
        // stereo.
        if (identification != nullptr)
        {
            identification->SetInputStereoConfiguration(message, false);
        }
    }
    Q_INVOKABLE bool isPairStereo(int pair) const
    {
        // Answers from the touch screen's channel manager, whereas makePairStereo acts on the
        // engine. A test should wait for the answer to change and not expect it at once.
        cChannelManager* const channels = cUIManagerHolder::Instance()->GetChannelManager();
        return channels != nullptr && channels->IsInputPairStereo(UBYTE(pair));
    }
    Q_INVOKABLE bool setPermission(const QString& which, bool allowed) const
    {
        cUIUserProfileManager* const profiles = cUIManagerHolder::Instance()->GetUserProfileManager();
        // False tells the test that no permission was set, as opposed to one that was set to not
        // allowed.
        if (profiles == nullptr)
        {
            return false;
        }
        // Any name other than "setup" means the controls permission, a misspelt one included.
        profiles->SetCurrentUserPermission(which == QLatin1String("setup") ? nPermissions::AMM_SETUP
                                                                           : nPermissions::AMM_CONTROLS,
                                           allowed);
        return true;
    }

    // Error traces that begin with message since the last clear.
    Q_INVOKABLE int errors(const QString& message) const { return mTraces.CountErrors(message.toStdString()); }
    Q_INVOKABLE int errorsContaining(const QString& part) const
    {
        int count = 0;
        for (const std::string& line : mTraces.Errors())
        {
            // Counts lines, not occurrences: a line that holds the text twice adds one. An empty
            // text matches every line.
            count += line.find(part.toStdString()) != std::string::npos ? 1 : 0;
        }
        return count;
    }
    Q_INVOKABLE void clearTraces() { mTraces.Clear(); }

    // The page's objects as a screen would make them with a bad argument; the test destroys them.
    Q_INVOKABLE QObject* makeChannelControls(int index)
    {
        // The index is cut to a byte, so -1 arrives as 255. The object has no parent, and QML
        // takes ownership of such an object when an invokable returns it; the test must keep a
        // reference to it until it calls destroyMade.
        return new cAMMChannelControls2(UBYTE(index), mControlData, nullptr);
    }
    Q_INVOKABLE QObject* makeBlock(int block) { return new cAMMChannelBlock(UBYTE(block), mControlData, nullptr); }
    Q_INVOKABLE QObject* makeControls(int mixer) { return new cAMMControls(UBYTE(mixer), mControlData, nullptr); }
    Q_INVOKABLE void destroyMade(QObject* object)
    {
        // The drivers go first, while the object is still whole, and then the object itself. An
        // object of none of the three types is just deleted, and a null one is harmless.
        if (auto* const controls = qobject_cast<cAMMChannelControls2*>(object))
        {
            controls->DestroyDrivers();
        }
        else if (auto* const block = qobject_cast<cAMMChannelBlock*>(object))
        {
            block->DestroyDrivers();
        }
        else if (auto* const mixer = qobject_cast<cAMMControls*>(object))
        {
            mixer->DestroyDrivers();
        }
        delete object;
    }
    Q_INVOKABLE int linkedInput(QObject* controls) const
    {
        auto* const channel = qobject_cast<cAMMChannelControls2*>(controls);
        // -2 means that the object passed in is null or not a channel's controls.
        return channel != nullptr ? channel->GetLinkedInput() : -2;
    }
    Q_INVOKABLE int linkedAMM(QObject* controls) const
    {
        auto* const channel = qobject_cast<cAMMChannelControls2*>(controls);
        return channel != nullptr ? channel->GetLinkedAMM() : -2;
    }
    Q_INVOKABLE bool setChannelIndex(QObject* controls, int index) const
    {
        auto* const channel = qobject_cast<cAMMChannelControls2*>(controls);
        // False stands both for a wrong object and for an index that the controls refuse; the
        // index is cut to a byte first.
        return channel != nullptr && channel->SetAMMChannelIndex(UBYTE(index));
    }
    Q_INVOKABLE bool nomModeOf(QObject* controls) const
    {
        auto* const channel = qobject_cast<cAMMChannelControls2*>(controls);
        return channel != nullptr && channel->IsNOMMode();
    }
    // What the input-assign back end does with an event delivered to it: {handled, accepted}.
    Q_INVOKABLE QVariantList deliver(QObject* target, const QString& kind) const
    {
        // Any kind other than "press" and "move" gives an enter event, which stands for the events
        // that are not mouse events.
        std::unique_ptr<QEvent> event;
        if (kind == QLatin1String("press"))
        {
            event = std::make_unique<QMouseEvent>(QEvent::MouseButtonPress, QPointF(5, 5), Qt::LeftButton,
                                                  Qt::LeftButton, Qt::NoModifier);
        }
        else if (kind == QLatin1String("move"))
        {
            event = std::make_unique<QMouseEvent>(QEvent::MouseMove, QPointF(6, 6), Qt::LeftButton, Qt::LeftButton,
                                                  Qt::NoModifier);
        }
        else
        {
            event = std::make_unique<QEvent>(QEvent::Enter);
        }
        // A new event starts out accepted, so it is cleared here; if it is accepted afterwards,
        // the target did that itself.
        event->ignore();
        // Calls the handler directly, so neither the event filters nor the application's own
        // delivery has a part in the result.
        const bool handled = target->event(event.get());
        return {handled, event->isAccepted()};
    }
    Q_INVOKABLE void emitGraphSelection(QObject* setup, QObject* driver) const
    {
        // Does nothing for an object that is not the setup back end.
        if (auto* const backend = qobject_cast<cAMMSetupFormBackend*>(setup))
        {
            backend->graphRepresentedSelected(driver, true);
        }
    }
    // What the graph driver holds of a band.
    Q_INVOKABLE QVariantMap band(QObject* driver, int band) const
    {
        QVariantMap values;
        auto* const peq = qobject_cast<cPEQDriver*>(driver);
        if (peq == nullptr)
        {
            // An empty map: every value read from it in QML is undefined, so a comparison fails
            // instead of passing by chance.
            return values;
        }
        const UBYTE b = UBYTE(band);
        values["freq"] = int(peq->ReadBandFreq(b));
        values["min"] = int(peq->ReadBandFreqRangeMin(b));
        values["max"] = int(peq->ReadBandFreqRangeMax(b));
        values["bypassed"] = peq->ReadBandBypassed(b);
        values["gain"] = int(peq->ReadBandGain(b));
        values["width"] = int(peq->ReadBandWidthIndex(b));
        values["type"] = int(peq->ReadBandEQType(b));
        // These two are read without a band number, so they are the same whichever band was asked
        // for.
        values["bandPass"] = peq->ReadBandPass();
        values["bandPassFreq"] = int(peq->ReadBandPassFreq());
        return values;
    }
    Q_INVOKABLE int pendingPAFLPoint() const
    {
        // Used without a null check because the start insists on an AMM manager before any test
        // runs.
        return int(cUIManagerHolder::Instance()->ammManager()->GetAMMInputPAFLSourcePoint());
    }
    Q_INVOKABLE void setPAFLPoint(int point) const
    {
        // Sets the point from the screen's side, as a choice by the user would. reportPAFLPoint
        // brings the same value in from the engine's side, as a message.
        cUIManagerHolder::Instance()->ammManager()->SetAMMInputPAFLSourcePoint(UBYTE(point));
    }
    // A point reported to the manager as its link to the engine's mixer delivers it.
    Q_INVOKABLE bool reportPAFLPoint(int point) const
    {
        cSyscallMessagesPollLocker pollLock;
        return SendAsItsLink(cUIAutoMicMixerManager::kName, cUIAutoMicMixerManager::PAFL_SOURCE,
                             QByteArray(1, char(UBYTE(point))));
    }
};

// Qt Quick Test finds these slots by name: applicationAvailable runs once before the tests,
// qmlEngineAvailable for each test file's engine before the file is loaded, and cleanupTestCase
// once at the end. Renaming a slot would not fail the build; it would just no longer be called.
class cAMMPagesQmlSetup : public QObject
{
    Q_OBJECT
public slots:
    void applicationAvailable()
    {
        // Sends the standard settings and data locations to test folders, so that a run leaves the
        // user's own files alone. It comes before anything could ask for such a path.
        QStandardPaths::setTestModeEnabled(true);
        Require(mFolder.isValid(), "no temporary folder");
        // The graphics start calls back at each of its steps; the touch screen's fonts are made at
        // the step meant for them, not before or after the whole start.
        InitWidgetGraphicsGlobals(1.0f, [](eGraphicsStartStep step) {
            if (step == eGraphicsStartStep::FONTS)
            {
                cTouchScreenFontManager::Init(1.0f);
            }
        });
        mEngine = std::make_unique<nVXBoxTest::cOfflineEngineApplication>(mFolder.path());
        mEngine->Start();
        // The engine's links have to be complete before the retry limit below drops to zero, or
        // those still waiting for their peer would give up too.
        Require(nVXBoxTest::WaitForLinks(), "the engine's links were never made");
        // No surface runs here: the links to its objects give up at once.
        gSystemBuilder->SetRetryTimeLimit(0);
        cUIManagerHolder::CreateInstance();
        cUIManagerHolder::RegisterQmlSingleton();
        RegisterTouchScreenMetaTypes();
        // The reports object is told of the answer, and the next line waits for its flag. It is a
        // member because the discovery keeps using it after this function returns.
        cDiscovery::Instance()->Connect(FORCE_LOCAL_CONNECTION, "", &mReports, false, ENABLE_LOCAL_OBJECTS);
        Require(Until([&] { return mReports.mEnquired.load(); }), "the engine never answered the enquiry");
        // The holder is taken through the same stages as in a real start: the enquiry first, then
        // the login. The two managers are checked only after the links that follow from the login
        // have settled.
        cUIManagerHolder::Instance()->InitialEnquiryComplete();
        cUIManagerHolder::Instance()->InitialUserLoginComplete(nullptr, nullptr);
        Require(Until([&] { return mProbe.linksSettled(); }), "the holder's links were never made");
        Require(cUIManagerHolder::Instance()->GetChannelManager() != nullptr, "no channel manager");
        Require(cUIManagerHolder::Instance()->ammManager() != nullptr, "no AMM manager");
        // Made here and handed to every back end and to the objects the probe makes. The inner
        // data is released by hand in cleanupTestCase, after its last user is gone.
        mProbe.mControlData =
            cControlData(new cControlData::cControlDataInternal(nullptr, {}, nTouchScreen::Left, nullptr, nullptr));
        // Installed last, so that errors traced during the start are not counted in the tests.
        cEventLoggerInterface::SetInstance(&mProbe.mTraces);
    }
    void qmlEngineAvailable(QQmlEngine* engine)
    {
        // One back end per test file; the screen's names are taken again only once the last one's
        // drivers are gone.
        ReleaseBackend();
        // Both names must be in the root context before the file is loaded. The context does not
        // take ownership of either object: the back end is deleted by ReleaseBackend, and the
        // probe is a member.
        mBackend = new cAMMFormBackend(mProbe.mControlData, nullptr);
        engine->rootContext()->setContextProperty(QStringLiteral("ammFormBackend"), mBackend);
        engine->rootContext()->setContextProperty(QStringLiteral("probe"), &mProbe);
    }
    void cleanupTestCase()
    {
        // Taken down in the reverse order of the start: the back end with its drivers, then
        // discovery and the holder, then the engine they were linked to, and at last the control
        // data, graphics and fonts. The logger goes early, so the traces of the shutdown are not
        // recorded.
        ReleaseBackend();
        cEventLoggerInterface::SetInstance(nullptr);
        cDiscovery::DeleteInstance();
        cUIManagerHolder::DeleteInstance();
        Settle();
        mEngine.reset();
        Settle();
        mProbe.mControlData.DestroyControlData();
        UnInitWidgetGraphicsGlobals();
        cTouchScreenFontManager::Cleanup();
        Settle();
        KeepGLDriversLoaded();
    }

private:
    static void Settle()
    {
        // processEvents alone does not deliver deferred deletions, so they are sent explicitly.
        // Three rounds, because deleting an object can post further events or deletions.
        for (int round = 0; round < 3; ++round)
        {
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
    void ReleaseBackend()
    {
        // Nothing to release before the first test file, so the call is allowed then.
        if (mBackend == nullptr)
        {
            return;
        }
        // The drivers give up their registered names before the back end goes. The events are then
        // run to the end, so that the next back end can register the same names.
        mBackend->DestroyDrivers();
        delete mBackend;
        mBackend = nullptr;
        Settle();
    }

    // Declared before the engine, so it is destroyed after it and the folder is still there while
    // the engine shuts down.
    QTemporaryDir mFolder;
    std::unique_ptr<nVXBoxTest::cOfflineEngineApplication> mEngine;
    cHolderReports mReports;
    cAMMPagesProbe mProbe;
    // A guarded pointer: should the back end be deleted from elsewhere, it turns null and
    // ReleaseBackend does not delete it twice.
    QPointer<cAMMFormBackend> mBackend;
};

// Supplies main and hands the setup object to Qt Quick Test. The moc file is included after it
// because the classes with Q_OBJECT are declared in this source file and not in a header.
QUICK_TEST_MAIN_WITH_SETUP(AMMPagesQml, cAMMPagesQmlSetup)

#include "AMMPagesQmlTest.moc"
