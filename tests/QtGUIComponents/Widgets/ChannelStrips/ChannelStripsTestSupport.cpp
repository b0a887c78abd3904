#include "tests/QtGUIComponents/Widgets/ChannelStrips/ChannelStripsTestSupport.h"

#include "Common/Discovery.h"
#include "Common/TouchScreen/UIManagers/Channel.h"
#include "Common/TouchScreen/UIManagers/ChannelManager.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "Common/TouchScreen/UIManagers/UINameColourManager.h"
#include "JVNet/Core/SystemBuilder.h"
#include "StageBox/Core/VXIdentification.h"
#include "tests/Common/TouchScreen/UIManagers/HolderStageBoxReports.h"
#include "tests/StageBox/Core/VXBoxTestSupport.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <memory>
#include <sstream>

namespace
{
constexpr UBYTE kStereoPair = 5;

struct sSuite
{
    QTemporaryDir mFolder;
    std::unique_ptr<nVXBoxTest::cOfflineEngineApplication> mEngine;
    cHolderReports mReports;
};
sSuite* gSuite = nullptr;

void MakeInputPairStereo(UBYTE pair)
{
    cJVNetMessage message;
    for (int i = 0; i < sIPStereoConfigurationData::kNumberOfInputPairs; ++i)
    {
        message.AppendDataBufferUBYTE(i == pair ? 1 : 0);
    }
    message.AppendDataBufferUBYTE(0);
    {
        cSyscallMessagesPollLocker pollLock;
        auto* const identification = dynamic_cast<cVXIdentification*>(nVXBoxTest::FindLocal(cVXIdentification::kName));
        ASSERT_NE(identification, nullptr);
        identification->SetInputStereoConfiguration(message, false);
    }
    // The discovery object reports the new configuration to the holder, which passes it on.
    ASSERT_TRUE(WaitUntil([&] {
        QCoreApplication::processEvents();
        cChannelManager* const channels = cUIManagerHolder::Instance()->GetChannelManager();
        return channels != nullptr && channels->IsInputPairStereo(pair);
    }));
    ASSERT_TRUE(nVXBoxTest::WaitForLinks());
}
} // namespace

sChannelStripKey Key(eChannelStripType type, UBYTE number)
{
    sChannelStripKey key;
    key.mChannelStripType = type;
    key.mChannelStripTypeNumber = number;
    return key;
}

void StartChannelStripsEngine()
{
    gSuite = new sSuite();
    ASSERT_TRUE(gSuite->mFolder.isValid());
    gSuite->mEngine = std::make_unique<nVXBoxTest::cOfflineEngineApplication>(gSuite->mFolder.path());
    gSuite->mEngine->Start();
    ASSERT_TRUE(nVXBoxTest::WaitForLinks());
    // No surface runs here: the links to its objects give up at once.
    gSystemBuilder->SetRetryTimeLimit(0);
    cUIManagerHolder::CreateInstance();
    cDiscovery::Instance()->Connect(FORCE_LOCAL_CONNECTION, "", &gSuite->mReports, false, ENABLE_LOCAL_OBJECTS);
    ASSERT_TRUE(WaitUntil([] { return gSuite->mReports.mEnquired.load(); }));
    // The channels find the name and colour manager there from their first synchronisation.
    ASSERT_NE(cUIManagerHolder::Instance()->GetUINameColourManager(), nullptr);
    cUIManagerHolder::Instance()->InitialEnquiryComplete();
    cUIManagerHolder::Instance()->InitialUserLoginComplete(nullptr, nullptr);
    cChannelStripsTest::Settle();
    ASSERT_TRUE(nVXBoxTest::WaitForLinks());
    ASSERT_NE(cUIManagerHolder::Instance()->GetChannelManager(), nullptr);
    ASSERT_NE(cUIManagerHolder::Instance()->bankSwitcher(), nullptr);
    ASSERT_NE(cUIManagerHolder::Instance()->GetUINameColourManager(), nullptr);
    MakeInputPairStereo(kStereoPair);
}

void StopChannelStripsEngine()
{
    cDiscovery::DeleteInstance();
    cUIManagerHolder::DeleteInstance();
    cChannelStripsTest::Settle();
    delete gSuite;
    gSuite = nullptr;
    cChannelStripsTest::Settle();
}

void cChannelStripsTest::SetUp()
{
    cWidgetTest::SetUp();
    ASSERT_NE(BankSwitcher(), nullptr);
    BankSwitcher()->ListenToBankConfigurationChanges(&mListener);
}

void cChannelStripsTest::TearDown()
{
    if (BankSwitcher() != nullptr)
    {
        BankSwitcher()->StopListeningToBankConfigurationChanges(&mListener);
    }
    cWidgetTest::TearDown();
    Settle();
}

cChannelManager* cChannelStripsTest::Channels()
{
    return cUIManagerHolder::Instance()->GetChannelManager();
}

cChannel* cChannelStripsTest::Channel(sChannelStripKey key)
{
    return Channels()->GetChannel(key);
}

cUIBankSwitcherManager* cChannelStripsTest::BankSwitcher()
{
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    return holder != nullptr ? holder->bankSwitcher() : nullptr;
}

void cChannelStripsTest::Name(sChannelStripKey key, const QString& name)
{
    cUIManagerHolder::Instance()->GetUINameColourManager()->SetName(key, name);
    ASSERT_TRUE(WaitUntil([&] {
        QCoreApplication::processEvents();
        return Channel(key) != nullptr && Channel(key)->GetName() == name;
    })) << name.toStdString();
}

void cChannelStripsTest::Prime(eBank bank, UBYTE layer, const std::vector<sChannelStripKey>& keys)
{
    QList<cUIBankSwitcherManager::sUIStripAssignmentEvent> events;
    for (size_t strip = 0; strip < keys.size(); ++strip)
    {
        events.append({bank, layer, UBYTE(strip), keys[strip]});
    }
    BankSwitcher()->PerformStripAssignTasks(events, &mListener);
    Settle();
    mListener.Take();
}

void cChannelStripsTest::Settle()
{
    for (int round = 0; round < 3; ++round)
    {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

QImage cChannelStripsTest::Grab(QWidget* widget)
{
    Settle();
    return widget->grab().toImage().convertToFormat(QImage::Format_ARGB32);
}

int cChannelStripsTest::ReddishPixels(const QImage& image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
    {
        for (int x = 0; x < image.width(); ++x)
        {
            const QColor c = image.pixelColor(x, y);
            count += c.red() > 100 && c.red() > c.green() + 60 && c.red() > c.blue() + 60 ? 1 : 0;
        }
    }
    return count;
}

int cChannelStripsTest::YellowishPixels(const QImage& image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
    {
        for (int x = 0; x < image.width(); ++x)
        {
            const QColor c = image.pixelColor(x, y);
            count += c.red() > 120 && c.green() > 120 && c.blue() + 60 < c.green() ? 1 : 0;
        }
    }
    return count;
}

double cChannelStripsTest::RedShift(const QImage& image)
{
    double sum = 0;
    for (int y = 0; y < image.height(); ++y)
    {
        for (int x = 0; x < image.width(); ++x)
        {
            const QColor c = image.pixelColor(x, y);
            sum += c.red() - c.green();
        }
    }
    return image.isNull() ? 0 : sum / (image.width() * image.height());
}

bool SameEvent(const cUIBankSwitcherManager::sUIStripAssignmentEvent& a,
               const cUIBankSwitcherManager::sUIStripAssignmentEvent& b)
{
    return a.mBank == b.mBank && a.mLayer == b.mLayer && a.mStrip == b.mStrip && IsSameStripKey(a.mKey, b.mKey);
}

std::string Describe(const std::vector<cUIBankSwitcherManager::sUIStripAssignmentEvent>& events)
{
    std::ostringstream text;
    for (const cUIBankSwitcherManager::sUIStripAssignmentEvent& event : events)
    {
        text << "{bank " << int(event.mBank) << " layer " << int(event.mLayer) << " strip " << int(event.mStrip)
             << " key " << int(event.mKey.mChannelStripType) << "/" << int(event.mKey.mChannelStripTypeNumber) << "} ";
    }
    return text.str();
}

bool HasTrace(const std::string& traces, const std::string& text)
{
    return traces.find("ERROR: " + text + "\t") != std::string::npos;
}
