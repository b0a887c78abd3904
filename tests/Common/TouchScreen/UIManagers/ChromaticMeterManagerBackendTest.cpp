// "Chromatic Meter Manager" linked by the system builder to the surface's
// "Chromatic Meter Settings" on one registry with real storage: the stored
// tables arrive and reach the GUI thread's lists, controls and band signals
// in order; panel changes reach the storage; tables of another size or from
// another object are refused; and the colours offered are checked by
// python3-colormath.
#include "Common/TouchScreen/UIManagers/ChromaticMeterManagerBackend.h"
#include "Surface/Core/ChromaticMeterSettings.h"
#include "tests/StageBox/Core/EngineNeighbourFixture.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QThread>

#include <memory>
#include <string>
#include <vector>

using namespace nEngineNeighbourTest;

namespace
{
typedef cChromaticMeterManagerBackend M;

// What the three band signals said, in order: "T1=33792", "C1=#ff0000", "I1=3".
class cBandSignals : public QObject
{
public:
    // `this` is passed as the context object, so Qt cuts the three connections when either the
    // manager or this recorder is destroyed. What the manager emits inside its own constructor
    // comes before these connections and is not recorded.
    explicit cBandSignals(M& manager)
    {
        connect(&manager, &M::meterThresholdChanged, this, [this](eChromaticMeterBands band, int value) {
            // The band and value are written in decimal, so band 1 with threshold 0x8400 is noted
            // as "T1=33792". Expected strings have to use the same form.
            Note("T" + std::to_string(band) + "=" + std::to_string(value));
        });
        connect(&manager, &M::meterColorChanged, this, [this](eChromaticMeterBands band, QColor colour) {
            Note("C" + std::to_string(band) + "=" + colour.name().toStdString());
        });
        connect(&manager, &M::meterIntensityChanged, this, [this](eChromaticMeterBands band, int value) {
            Note("I" + std::to_string(band) + "=" + std::to_string(value));
        });
    }
    void Note(const std::string& what)
    {
        mSeen.push_back(what);
        // The flag is sticky: one note taken on another thread turns it false, and later notes
        // cannot turn it back.
        mOnGuiThread = mOnGuiThread && QThread::currentThread() == QCoreApplication::instance()->thread();
    }
    std::vector<std::string> mSeen;
    bool mOnGuiThread = true;
};

// SetUp creates the settings object and the recording panel but no manager. A test may therefore
// call Store first and MakeManager afterwards, which makes the stored tables the source of what
// the manager shows after Settle. The fixture owns the manager and its signal recorder; the
// settings and panel pointers merely refer to objects created through Make.
class ChromaticMeterManagerBackendTest : public cEngineNeighbourFixture
{
protected:
    void SetUp() override
    {
        cEngineNeighbourFixture::SetUp();
        mSettings = &Make<cChromaticMeterSettings>(cChromaticMeterSettings::kName, *mStorage);
        mPanel = &Make<cRecordingObject>("Chromatic Test Panel");
        mPanel->mPassToBase = false;
    }
    void TearDown() override
    {
        // gtest also runs TearDown after a fatal failure in SetUp, when there is no manager yet.
        // When there is one, its drivers go first, then the manager, and the base fixture is torn
        // down last. The recorder outlives the manager here, as Qt has already dropped its
        // connections.
        if (mManager)
        {
            mManager->DestroyDrivers();
            mManager.reset();
        }
        cEngineNeighbourFixture::TearDown();
    }
    // Sets one band in the settings object as the manager would.
    void Store(UWORD method, UBYTE band, const QByteArray& value)
    {
        // The payload is the band byte followed by the value, so band 1 with 0x8400 travels as 01
        // 84 00. The value's width depends on the method: two bytes for 0x1000, four for 0x1001,
        // one for 0x1002.
        Deliver(kLocalConnection, mPanel->GetHandle(), mSettings->GetHandle(), method, QByteArray(1, char(band)) + value);
    }
    void MakeManager()
    {
        {
            // The inner scope holds the poll lock just for the construction and releases it before
            // the recorder is connected.
            cSyscallMessagesPollLocker pollLock;
            mManager = std::make_unique<M>("", nullptr);
        }
        mSignals = std::make_unique<cBandSignals>(*mManager);
    }
    // Ticks the builder until the three tables have been applied on this (the GUI) thread.
    void Settle()
    {
        // The number of rounds is fixed and nothing here checks that the tables have arrived; the
        // test's own expectations show that. Events are processed after each Tick, so work queued
        // to this thread by one round runs before the next.
        for (int i = 0; i < 200; ++i)
        {
            Tick();
            QCoreApplication::processEvents();
        }
    }
    std::vector<int> Thresholds() const
    {
        std::vector<int> values;
        for (const QVariant& value : mManager->GetMeterThresholds())
        {
            // toInt gives 0 for a variant that cannot be converted, so an entry of the wrong type
            // shows up as a 0 in the comparison.
            values.push_back(value.toInt());
        }
        return values;
    }

    cChromaticMeterSettings* mSettings = nullptr;
    cRecordingObject* mPanel = nullptr;
    std::unique_ptr<M> mManager;
    std::unique_ptr<cBandSignals> mSignals;
};
} // namespace

TEST_F(ChromaticMeterManagerBackendTest, TheStoredTablesArriveOnTheGuiThreadBandByBandInOrder)
{
    // Each table gets one change, in a different band and away from that band's default. A value
    // landing in the wrong band or table would therefore break one of the comparisons below.
    Store(0x1000, 1, Word(0x8400));
    Store(0x1001, 2, Bytes({0xFF, 0x12, 0x34, 0x56}));
    Store(0x1002, 4, Bytes({3}));
    MakeManager();
    // Before the links nothing but the defaults.
    EXPECT_EQ(Thresholds(), (std::vector<int>{0x8C00, 0x8300, 0x6C00, 0x5800, 0x4E00, 0x3800}));
    EXPECT_EQ(mManager->GetMeterColors(),
              (QStringList{"#ffa500", "#ffd700", "#008000", "#008080", "#0000ff", "#000000"}));
    Settle();

    EXPECT_EQ(Thresholds(), (std::vector<int>{0x8C00, 0x8400, 0x6C00, 0x5800, 0x4E00, 0x3800}));
    // The stored alpha byte is dropped.
    EXPECT_EQ(mManager->GetMeterColors(),
              (QStringList{"#ffa500", "#ffd700", "#123456", "#008080", "#0000ff", "#000000"}));
    EXPECT_EQ(mManager->GetMeterIntensitys(), (QVariantList{0, 0, 0, 0, 3, 0}));
    // The drivers are checked apart from the lists, because the panel's controls hold their own
    // copy of the value and both must follow the stored table.
    EXPECT_EQ(mManager->GetThresholdDrivers()->at(1)->GetNetworkValue(), 0x8400);
    EXPECT_EQ(mManager->GetIntensityDrivers()->at(4)->GetCurrentIndex(), 3);
    EXPECT_EQ(mManager->GetMeterLabels(), (QStringList{"Upper Nominal", "Nominal", "Lower Nominal",
                                                       "Signal Present", "Active 'Open Mic'", "Inactive"}));

    // Each announcement goes band by band: threshold, colour, profile; the last one says it all.
    ASSERT_GE(mSignals->mSeen.size(), 18u);
    // One announcement is 6 bands times 3 signals, 18 notes. Earlier announcements may still carry
    // defaults, so the last 18 are compared. The size assertion above has to stay fatal: with
    // fewer notes, end() - 18 would point before the start of the vector.
    const std::vector<std::string> last(mSignals->mSeen.end() - 18, mSignals->mSeen.end());
    const std::vector<std::string> expected = {
        "T0=35840", "C0=#ffa500", "I0=0", "T1=33792", "C1=#ffd700", "I1=0", "T2=27648", "C2=#123456", "I2=0",
        "T3=22528", "C3=#008080", "I3=0", "T4=19968", "C4=#0000ff", "I4=3", "T5=14336", "C5=#000000", "I5=0"};
    EXPECT_EQ(last, expected);
    // A remainder would mean that some announcement stopped partway or that a signal was emitted
    // outside a full round.
    EXPECT_EQ(mSignals->mSeen.size() % 18, 0u);
    EXPECT_TRUE(mSignals->mOnGuiThread);
}

TEST_F(ChromaticMeterManagerBackendTest, PanelChangesReachTheStorageOnceEachAndResetRestoresTheDefaults)
{
    MakeManager();
    Settle();
    // A second subscriber sees what the manager sends.
    Subscribe(*mManager, kLocalConnection, mPanel->GetHandle(), 0x1000, 0x1000);
    Subscribe(*mManager, kLocalConnection, mPanel->GetHandle(), 0x1001, 0x1001);
    Subscribe(*mManager, kLocalConnection, mPanel->GetHandle(), 0x1002, 0x1002);
    // Whatever the panel received up to here is dropped, so the list compared below starts with
    // the first change made by this test.
    mPanel->mReceived.clear();

    mManager->setMeterThreshold(CHROMATIC_NOMINAL, 0x8500);
    mManager->setMeterColors(CHROMATIC_LOWER_NOMINAL, QColor("#abcdef"));
    mManager->setMeterColors(CHROMATIC_LOWER_NOMINAL, QColor("#abcdef"));
    mManager->setMeterIntensity(CHROMATIC_INACTIVE, 2);
    // This is the path of a panel control: the value is put into the driver, then the manager is
    // told to take it from there. The two calls together must produce one message, "4096:036000".
    mManager->GetThresholdDrivers()->at(3)->setNetworkValue(0x6000);
    mManager->setMeterThresholdFromDriver(CHROMATIC_SIGNAL_PRESENT);
    DeliverAll();
    EXPECT_EQ(mSettings->GetThreshold(1), 0x8500);
    // The colour is sent with an alpha byte in front, ff abcdef, and the mask leaves the three
    // colour bytes for the comparison.
    EXPECT_EQ(mSettings->GetColour(2) & 0xFFFFFF, 0xABCDEFu);
    EXPECT_EQ(mSettings->GetProfile(5), 2);
    EXPECT_EQ(mSettings->GetThreshold(3), 0x6000);
    std::vector<std::string> sent;
    for (const sReceivedMessage& message : Parameters(*mPanel))
    {
        // The method is printed in decimal and the data in hex: threshold 0x8500 for band 1
        // becomes "4096:018500", where 4096 is 0x1000, 01 the band and 8500 the value.
        sent.push_back(std::to_string(message.mMethod) + ":" + message.mData.toHex().toStdString());
    }
    // The colour already stored is not sent again.
    EXPECT_EQ(sent, (std::vector<std::string>{"4096:018500", "4097:02ffabcdef", "4098:0502", "4096:036000"}));

    // Out of range: a trace each, nothing stored or sent.
    mPanel->mReceived.clear();
    // Band 6 is one past the last band and profile 4 one past the highest profile accepted
    // elsewhere in these tests. DeliverAll runs inside the capture, so a message sent by mistake
    // would have reached the panel before the check for emptiness.
    const std::string errors = CaptureErrors([&] {
        mManager->setMeterThreshold(eChromaticMeterBands(6), 0x8000);
        mManager->setMeterIntensity(CHROMATIC_NOMINAL, 4);
        mManager->setMeterColors(CHROMATIC_NOMINAL, QColor());
        DeliverAll();
    });
    EXPECT_TRUE(Contains(errors, "setMeterThreshold: band 6 out of range; nothing set")) << errors;
    EXPECT_TRUE(Contains(errors, "setMeterIntensity: band 1 profile 4 is no profile; nothing set")) << errors;
    EXPECT_TRUE(Parameters(*mPanel).empty());

    mManager->resetToDefaults();
    DeliverAll();
    for (UBYTE band = 0; band < 6; ++band)
    {
        EXPECT_EQ(mSettings->GetThreshold(band), cChromaticMeterSettings::kDefaults[band].mThreshold) << int(band);
        EXPECT_EQ(mSettings->GetColour(band) & 0xFFFFFF, cChromaticMeterSettings::kDefaults[band].mColour) << int(band);
        EXPECT_EQ(mSettings->GetProfile(band), 0) << int(band);
    }
    // Band 3 was moved to 0x6000 and band 5 to profile 2 above, so these two lines show that the
    // reset reaches the controls as well as the storage.
    EXPECT_EQ(mManager->GetThresholdDrivers()->at(3)->GetNetworkValue(), 0x5800);
    EXPECT_EQ(mManager->GetIntensityDrivers()->at(5)->GetCurrentIndex(), 0);
}

TEST_F(ChromaticMeterManagerBackendTest, TablesNotOfTheirSizeOrNotFromTheLinkedSettingsAreRefused)
{
    MakeManager();
    Settle();
    const UWORD manager = mManager->GetHandle();
    struct sCase
    {
        const char* mWhat;
        UWORD mSource;
        UWORD mMethod;
        QByteArray mData;
        const char* mTrace;
    };
    // Six words of 0x9000 match no band's default, so a table taken by mistake would change the
    // thresholds compared in the loop.
    const QByteArray twelve = Word(0x9000) + Word(0x9000) + Word(0x9000) + Word(0x9000) + Word(0x9000) + Word(0x9000);
    // The first four rows come from the linked settings object, which leaves the size as the
    // reason to refuse. The last two have the full size and fail on their origin: one on the
    // source handle, the other on the connection.
    const sCase cases[] = {
        {"thresholds one byte short", mSettings->GetHandle(), 0x1000, twelve.chopped(1), "of 11 bytes, 12 expected"},
        {"thresholds one byte long", mSettings->GetHandle(), 0x1000, twelve + QByteArray(1, 0), "of 13 bytes, 12 expected"},
        {"colours short", mSettings->GetHandle(), 0x1001, QByteArray(20, 0), "of 20 bytes, 24 expected"},
        {"profiles empty", mSettings->GetHandle(), 0x1002, QByteArray(), "of 0 bytes, 6 expected"},
        {"whole thresholds from another object", mPanel->GetHandle(), 0x1000, twelve,
         "which no link put here (not Chromatic Meter Settings); not taken"},
        {"whole profiles from another connection", mSettings->GetHandle(), 0x1002, QByteArray(6, 1),
         "which no link put here (not Chromatic Meter Settings); not taken"},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.mWhat);
        // The row's label selects the connection: a label containing "connection" is delivered on
        // 7, the others on the local one. Using that word in another label would change what its
        // row tests.
        const UWORD connection = std::string(c.mWhat).find("connection") != std::string::npos ? 7 : kLocalConnection;
        const std::string errors = CaptureErrors([&] { Deliver(connection, c.mSource, manager, c.mMethod, c.mData); });
        // Work queued to this thread runs before the values are compared, so a table accepted by
        // mistake could not go unnoticed by still waiting in the queue. The rows share one
        // manager, and each must leave it at the defaults for the next.
        QCoreApplication::processEvents();
        EXPECT_TRUE(Contains(errors, c.mTrace)) << errors;
        EXPECT_EQ(Thresholds(), (std::vector<int>{0x8C00, 0x8300, 0x6C00, 0x5800, 0x4E00, 0x3800}));
        EXPECT_EQ(mManager->GetMeterIntensitys(), (QVariantList{0, 0, 0, 0, 0, 0}));
    }
    // A profile table holding no profile keeps that band's profile, with a trace; the rest are taken.
    const std::string errors = CaptureErrors([&] {
        // The table has the right size and source, so it is judged band by band: 9 in band 3 is
        // passed over and the old 0 stays, giving 1, 2, 3, 0, 0, 1.
        Deliver(kLocalConnection, mSettings->GetHandle(), manager, 0x1002, Bytes({1, 2, 3, 9, 0, 1}));
        QCoreApplication::processEvents();
    });
    EXPECT_TRUE(Contains(errors, "band 3 profile 9 is no profile; kept 0")) << errors;
    EXPECT_EQ(mManager->GetMeterIntensitys(), (QVariantList{1, 2, 3, 0, 0, 1}));
}

TEST_F(ChromaticMeterManagerBackendTest, TheColoursOfferedAgreeWithColormath)
{
    MakeManager();
    const QStringList offered = mManager->GetColorList();
    ASSERT_FALSE(offered.isEmpty());
    // White must appear exactly once, so a list that repeats it fails here.
    EXPECT_EQ(offered.count("#ffffff"), 1);
    QJsonArray names;
    for (const QString& name : QColor::colorNames())
    {
        names.append(QJsonArray{name, QColor(name).name()});
    }
    QJsonObject cases;
    cases["colorNames"] = names;
    cases["colorList"] = QJsonArray::fromStringList(offered);
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QFile file(folder.filePath("cases.json"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QJsonDocument(cases).toJson());
    // Closing flushes the buffered JSON to disk before the script opens the file. The temporary
    // folder is deleted when the test returns, so the script must have finished by then.
    file.close();
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral(OSTRAND_CHROMATIC_COLORMATH_SCRIPT), file.fileName()});
    // The limit is 60 seconds. waitForFinished also returns false when the interpreter cannot be
    // started, so that case fails the test and does not count as a skip.
    ASSERT_TRUE(python.waitForFinished(60000));
    const QByteArray output = python.readAllStandardOutput() + python.readAllStandardError();
    // Exit code 77 is treated as a skip, with the script's output as the reason; every other
    // non-zero code fails below.
    if (python.exitCode() == 77)
    {
        GTEST_SKIP() << output.toStdString();
    }
    EXPECT_EQ(python.exitCode(), 0) << output.toStdString();
}

int main(int argc, char** argv)
{
    // The application object must exist before the tests run, because they call processEvents and
    // compare threads through QCoreApplication::instance().
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
