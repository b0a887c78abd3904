/*
 * Brings up the in-process engine for the channel strip tests and gives each test its helpers.
 * StartChannelStripsEngine has to succeed before a fixture is set up, because SetUp needs the
 * holder's bank switcher manager to register the test's listener. What the manager then reports
 * gathers in mListener until a test takes it, and SameEvent and Describe compare and print it. The
 * remaining helpers look up and name channels, measure the colours of grabbed widgets and search
 * the error traces.
 */
#include "tests/QtGUIComponents/Widgets/ChannelStrips/ChannelStripsTestSupport.h"

#include "Common/Discovery.h"
#include "Common/TouchScreen/UIManagers/Channel.h"
#include "Common/TouchScreen/UIManagers/ChannelManager.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "Common/TouchScreen/UIManagers/UINameColourManager.h"
#include "JVNet/Core/SystemBuilder.h"
#include "StageBox/Core/VXIdentification.h"
#include "tests/QtGUIComponents/HolderEngineBeside.h"

#include <QCoreApplication>

#include <sstream>

namespace
{
// Pairs count from zero: pair 5 is inputs 2 * 5 + 1 = 11 and 12.
constexpr UBYTE kStereoPair = 5;
} // namespace

void StartChannelStripsEngine()
{
    // A fatal failure inside a called function returns only from that function, so the wrapper is
    // what stops the start here.
    ASSERT_NO_FATAL_FAILURE(nHolderEngineBeside::StartAndEnquire());
    // The channels find the name and colour manager there from their first synchronisation.
    ASSERT_NE(cUIManagerHolder::Instance()->GetUINameColourManager(), nullptr);
    ASSERT_NO_FATAL_FAILURE(nHolderEngineBeside::LogIn());
    // The bank switcher is required only from here on, after the login.
    ASSERT_NE(cUIManagerHolder::Instance()->bankSwitcher(), nullptr);
    ASSERT_NE(cUIManagerHolder::Instance()->GetUINameColourManager(), nullptr);
    nHolderEngineBeside::MakeInputPairStereo(kStereoPair);
}

void StopChannelStripsEngine()
{
    nHolderEngineBeside::Stop();
}

void cChannelStripsTest::SetUp()
{
    cWidgetTest::SetUp();
    ASSERT_NE(BankSwitcher(), nullptr);
    BankSwitcher()->ListenToBankConfigurationChanges(&mListener);
}

// GoogleTest calls this even when SetUp failed fatally, hence the null check. The listener is a
// member of the fixture, so the manager must drop its address before the test object dies.
// Settling last runs the deletions that the base teardown leaves queued.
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

// May return null while the channel does not exist; Name polls for that case.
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
    // Each poll runs pending events, so that the name can reach the channel. On a timeout the
    // assertion leaves only Name, and the calling test goes on.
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
        // A key's position is its strip: {kA, kB} fills strips 0 and 1. The cast wraps after 255,
        // so longer lists would start again at strip 0.
        events.append({bank, layer, UBYTE(strip), keys[strip]});
    }
    BankSwitcher()->PerformStripAssignTasks(events, &mListener);
    Settle();
    // Taken after settling, so that queued notifications are dropped too.
    mListener.Take();
}

void cChannelStripsTest::Settle()
{
    nHolderEngineBeside::Settle();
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
            // All bounds are strict: (200, 100, 100) counts, while (200, 150, 100) does not, as
            // 200 is not above 210.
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
            // Blue must lie more than 60 below green: (200, 180, 100) counts, white does not.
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
    // Red beside grey gives (255 + 0) / 2 = 127.5. A null image has no pixels, and the check
    // avoids dividing zero by zero.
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
        // The casts print numbers, where an unsigned char would be written as a character.
        text << "{bank " << int(event.mBank) << " layer " << int(event.mLayer) << " strip " << int(event.mStrip)
             << " key " << int(event.mKey.mChannelStripType) << "/" << int(event.mKey.mChannelStripTypeNumber) << "} ";
    }
    return text.str();
}

bool HasTrace(const std::string& traces, const std::string& text)
{
    // The closing tab makes the whole message match: "strip (2" does not find "strip (20)".
    return traces.find("ERROR: " + text + "\t") != std::string::npos;
}
