/*
 * Starts the in-process engine with a fixed mixer layout, then gives each test a shown form and
 * helpers that write through the UI managers and wait for the result. A write does not take effect
 * at once, so the setters poll with WaitUntil and pump Qt events until client and engine agree.
 * Engine settings are read through Engine(), which hands out a copy taken under the poll lock.
 * StartSourceSelectEngine has to succeed before SetUp runs, because the helpers use the shared
 * holder's managers without a null check.
 */
#include "tests/TouchScreen/Forms/Setup/Audio/SourceSelect/SourceSelectTestSupport.h"

#include "Common/Discovery.h"
#include "Common/StageBoxDiscoveryObjectBase.h"
#include "Common/TouchScreen/UIManagers/Channel.h"
#include "Common/TouchScreen/UIManagers/ChannelManager.h"
#include "Common/TouchScreen/UIManagers/SourceSelectorManager.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "JVNet/Core/SystemBuilder.h"
#include "QtGUIComponents/Widgets/FormHolder.h"
#include "StageBox/Core/AudioCoreDM.h"
#include "StageBox/Core/VXBox.h"
#include "StageBox/Core/VXIdentification.h"
#include "TouchScreen/Forms/Setup/Audio/SourceSelect/SourceSelectForm.h"
#include "tests/QtGUIComponents/HolderEngineBeside.h"
#include "tests/StageBox/Core/VXBoxTestSupport.h"

#include <QCoreApplication>

namespace
{
// Pair indices count from zero: pair 5 holds the zero-based inputs 10 and 11, which are inputs 11
// and 12.
constexpr UBYTE kStereoPair = 5;

void Send(const char* name, UWORD method, cJVNetMessage& message)
{
    {
        // The lock covers the lookup and the read of the handle, and the block ends it before the
        // send. Only the handle is used afterwards, not the object.
        cSyscallMessagesPollLocker pollLock;
        cNetObject* const object = nVXBoxTest::FindLocal(name);
        ASSERT_NE(object, nullptr) << name;
        message.mDestination = object->GetHandle();
    }
    message.mConnectionId = kLocalConnection;
    message.mSource = kNoHandle;
    message.mMethod = method;
    SyscallSendMessage(message);
}

void ApplyMixerConfiguration(const sMixerConfigurationSettings& configuration)
{
    cJVNetMessage message(cStageBoxDiscoveryObjectBase::kMixerConfigurationMessageLength);
    configuration.PackJVNetMessage(message, 0);
    message.SetDataBufferUBYTE(0, sMixerConfigurationSettings::kJVNetMessageLength);
    Send(cVXIdentification::kName, cVXIdentification::SET_MIXER_CONFIGURATION, message);
    // The manager is fetched anew in each poll and may still be null, so a missing manager counts
    // as not ready.
    ASSERT_TRUE(WaitUntil([&] {
        QCoreApplication::processEvents();
        cChannelManager* const channels = cUIManagerHolder::Instance()->GetChannelManager();
        return channels != nullptr && channels->GetMixerConfiguration() == configuration;
    }));
    ASSERT_TRUE(nVXBoxTest::WaitForLinks());
}
} // namespace

void StartSourceSelectEngine()
{
    // A fatal assertion returns only from the function it stands in. The wrapper makes a failed
    // start end this function too, before the manager is read.
    ASSERT_NO_FATAL_FAILURE(nHolderEngineBeside::StartAndEnquire());
    ASSERT_NO_FATAL_FAILURE(nHolderEngineBeside::LogIn());
    ASSERT_NE(cUIManagerHolder::Instance()->GetSourceSelectorManager(), nullptr);
    sMixerConfigurationSettings configuration;
    configuration.mNumberOfMonoGroups = 2;
    configuration.mNumberOfStereoGroups = 1;
    configuration.mNumberOfMonoAuxes = 3;
    configuration.mNumberOfStereoAuxes = 2;
    configuration.mNumberOfMonoFXSends = 1;
    configuration.mNumberOfStereoFXSends = 1;
    configuration.mNumberOfMonoMatrices = 2;
    configuration.mNumberOfStereoMatrices = 1;
    configuration.mMainMixMode = nMixerConfig::eMainMixMode(0);
    // Comes after the last field is set and before the settings are packed and compared.
    configuration.UpdateCache();
    ApplyMixerConfiguration(configuration);
    nHolderEngineBeside::MakeInputPairStereo(kStereoPair);
}

void StopSourceSelectEngine()
{
    nHolderEngineBeside::Stop();
}

void cSourceSelectTest::SetUp()
{
    cWidgetTest::SetUp();
    // Every test starts from empty selectors.
    for (int selector = 0; selector < 3; ++selector)
    {
        // Only selectors 0 to 2 are cleared, so a test that fills a higher one has to empty it
        // itself. This happens before the form is built, so the form never sees the sources of the
        // test before.
        SetSources(selector, {});
        SetOutput(selector, sChannelStripKey());
    }
    mForm = new cSourceSelectForm(cControlData(&mRecord), nullptr);
    mHolder = new cFormHolder(cControlData(&mRecord), mForm, QSize(1160, 892));
    // Qt deletes the holder together with its parent window, so mHolder must not be used once
    // mWindow is gone.
    mHolder->setParent(mWindow);
    mHolder->move(0, 0);
    mHolder->show();
    ShowWindow(QSize(1160, 892));
    mHolder->AboutToShowForm();
    Settle();
    TakeErrors();
}

void cSourceSelectTest::TearDown()
{
    cWidgetTest::TearDown();
    Settle();
}

void cSourceSelectTest::Settle()
{
    nHolderEngineBeside::Settle();
}

cChannelManager* cSourceSelectTest::Channels()
{
    return cUIManagerHolder::Instance()->GetChannelManager();
}

cSourceSelectorManager* cSourceSelectTest::Manager()
{
    return cUIManagerHolder::Instance()->GetSourceSelectorManager();
}

QList<cChannel*> cSourceSelectTest::VisibleInputs()
{
    QList<cChannel*> list;
    for (cChannel* const channel : Channels()->GetVisibleInputChannels())
    {
        list.append(channel);
    }
    return list;
}

sSourceSelectorControllerSettings cSourceSelectTest::Engine(int selector)
{
    cSyscallMessagesPollLocker pollLock;
    // The return value is built before the lock is released, so the caller gets a consistent copy
    // and needs no lock to read it.
    return nHolderEngineBeside::Engine()->GetBox()->GetAudioCore()->GetSourceSelectorController(UBYTE(selector))->GetSettings();
}

bool cSourceSelectTest::WaitForEngine(int selector,
                                      const std::function<bool(const sSourceSelectorControllerSettings&)>& test)
{
    return WaitUntil([&] {
        QCoreApplication::processEvents();
        // Each poll tests a fresh copy, and the lock is no longer held while the test runs.
        return test(Engine(selector));
    });
}

std::vector<int> cSourceSelectTest::Flat(std::vector<sChannelStripKey> keys)
{
    // The list is taken by value because it is resized here: shorter lists gain default keys,
    // longer ones are cut to 20. Type 2 with number 7 becomes 2 * 256 + 7 = 519; numbers below 256
    // keep the values unique.
    keys.resize(20);
    std::vector<int> flat;
    for (const sChannelStripKey& key : keys)
    {
        flat.push_back(int(key.mChannelStripType) * 256 + key.mChannelStripTypeNumber);
    }
    return flat;
}

std::vector<int> cSourceSelectTest::EngineSources(int selector)
{
    // One copy serves both ends of the range; calling Engine twice would give pointers into two
    // different objects.
    const sSourceSelectorControllerSettings settings = Engine(selector);
    return Flat(std::vector<sChannelStripKey>(settings.mSources, settings.mSources + 20));
}

void cSourceSelectTest::SetSources(int selector, const std::vector<sChannelStripKey>& keys)
{
    // The client keeps the list gap-free: emptying slot 0 again and again empties the selector.
    for (int round = 0; round < 20 && Manager()->GetSourceChannelStripKey(UBYTE(selector), 0).mChannelStripType !=
                                        NO_CHANNEL;
         ++round)
    {
        // The old key tells when slot 0 has changed. With sources A and B, the first round waits
        // for B to move up, the second for the slot to become empty, and the loop ends.
        const sChannelStripKey first = Manager()->GetSourceChannelStripKey(UBYTE(selector), 0);
        Manager()->SetSourceChannelStripKey(UBYTE(selector), 0, sChannelStripKey(), false);
        ASSERT_TRUE(WaitUntil([&] {
            QCoreApplication::processEvents();
            return !IsSameStripKey(Manager()->GetSourceChannelStripKey(UBYTE(selector), 0), first);
        }));
    }
    for (UBYTE slot = 0; slot < keys.size(); ++slot)
    {
        Manager()->SetSourceChannelStripKey(UBYTE(selector), slot, keys[slot], false);
        ASSERT_TRUE(WaitUntil([&] {
            QCoreApplication::processEvents();
            return IsSameStripKey(Manager()->GetSourceChannelStripKey(UBYTE(selector), slot), keys[slot]);
        })) << "slot " << int(slot);
    }
    // Comparing all 20 slots also catches a source left over behind the new ones.
    ASSERT_TRUE(WaitUntil([&] {
        QCoreApplication::processEvents();
        return EngineSources(selector) == Flat(keys);
    }));
}

void cSourceSelectTest::SetOutput(int selector, sChannelStripKey key)
{
    Manager()->SetOutputChannelStripKey(UBYTE(selector), key);
    ASSERT_TRUE(WaitUntil([&] {
        QCoreApplication::processEvents();
        return IsSameStripKey(Manager()->GetOutputChannelStripKey(UBYTE(selector)), key) &&
               IsSameStripKey(Engine(selector).mOutputChannel, key);
    }));
}

void cSourceSelectTest::MouseDrag(QWidget* from, QPoint to)
{
    const QPoint start = At(from);
    QTest::mousePress(Window(), Qt::LeftButton, Qt::NoModifier, start);
    QTest::mouseMove(Window(), start + QPoint(1, 0));
    // The moves of 1 and then 12 pixels cross a drag threshold lying between them before the real
    // path starts.
    QTest::mouseMove(Window(), start + QPoint(12, 0));
    for (int step = 1; step <= 4; ++step)
    {
        // Four equal steps: from (100, 100) to (300, 200) the pointer passes (150, 125), (200,
        // 150) and (250, 175), and the last step lands exactly on the target.
        QTest::mouseMove(Window(), start + (to - start) * step / 4);
    }
    QTest::mouseRelease(Window(), Qt::LeftButton, Qt::NoModifier, to);
    Settle();
}

void cSourceSelectTest::Tap(QWidget* widget)
{
    // The point is taken once, so the release hits the same spot even if the press moves the
    // widget.
    const QPoint point = At(widget);
    QTest::mousePress(Window(), Qt::LeftButton, Qt::NoModifier, point);
    QTest::mouseRelease(Window(), Qt::LeftButton, Qt::NoModifier, point);
    Settle();
}
