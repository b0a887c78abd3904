// The graphic-EQ graph's back end and its driver over a real registry: every band at every pixel
// column against scipy's freqz (the system's python3, a script of this test's own), the axes and
// pixel mappings, a burst of band messages and one redraw giving one path rebuild, unchanged bands
// announcing nothing, the bypass byte, refused bands and short messages with their traces, the size
// rules; and the lazy path wrapper asking its owner once per mark.
#include "QtGUIComponents/qml/GEQDriver.h"
#include "QtGUIComponents/qml/GEQGraphBackend.h"
#include "QtGUIComponents/qml/GEQNetObject.h"
#include "QtGUIComponents/qml/LazyQPainterPathWrapper.h"
#include "QtGUIComponents/qml/QPainterPathWrapper.h"
#include "QtGUIComponents/qml/QPainterPathWrapperParent.h"
#include "QtGUIComponents/QQmlVariantListModel.h"
#include "tests/QtGUIComponents/qml/GEQTestSupport.h"
#include "tests/Support/EventLoopWait.h"
#include "tests/Support/JVNetFixture.h"
#include "tests/Support/RecordingEventLogger.h"

#include "AES-Standards/GainConvert.h"
#include "JVNet/Core/EventLoggerInterface.h"

#include <QCoreApplication>
#include <QFile>
#include <QPainterPath>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>
#include <QTextStream>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace
{
using nGEQTest::Bell;
using nGEQTest::kUnity;

// Tight enough to tell a wrong formula from rounding: the coefficients and the range go to the
// script with 17 digits, so the text between the two programs costs no precision.
constexpr double kScipyToleranceDB = 1e-6;

// Each test gets a 28-band driver and a graph that are not yet joined; a test joins them with
// setDriver, because some check the graph without a driver. Deliver returns after the message and
// the driver's signals have gone through, so their effects can be checked straight after.
class cGEQGraphTest : public cRegistryFixture
{
protected:
    void SetUp() override
    {
        cRegistryFixture::SetUp();
        cEventLoggerInterface::SetInstance(&mLog);
        mDriver = std::make_unique<cGEQDriver>("GEQ Graph Test Driver", 28, nullptr);
        mGraph = std::make_unique<cGEQGraphBackend>();
    }
    void TearDown() override
    {
        // The graph goes before the driver it listens to, the driver before the logger it traces
        // to, and the registry last. The logger is taken out because mLog ends with the fixture.
        mGraph.reset();
        mDriver.reset();
        cEventLoggerInterface::SetInstance(nullptr);
        cRegistryFixture::TearDown();
    }

    // A message to the driver's net object from another unit's object, delivered with all it leads to.
    void Deliver(UWORD method, const std::vector<UBYTE>& data, cGEQDriver* driver = nullptr)
    {
        cJVNetMessage message;
        message.mConnectionId = kLocalConnection;
        message.mDestination = (driver != nullptr ? driver : mDriver.get())->GetNetObject()->GetHandle();
        message.mSource = 77;
        message.mMethod = method;
        if (!data.empty())
        {
            message.AppendDataBufferUBYTES(data.data(), UWORD(data.size()));
        }
        // What follows runs the queued calls only, not timers: a rebuild that a redraw has started
        // is still pending when this returns, and Settle lets it run.
        SyscallSendMessage(message);
        DeliverAll();
        // The driver tells of what came after the delivery, posted to its own thread.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    }
    void DeliverBand(UBYTE band, const sGEQBandCoefficients& r, cGEQDriver* driver = nullptr)
    {
        Deliver(cGEQNetObject::kBandDataParameter, nGEQTest::BandMessage(band, r), driver);
    }
    // A full refresh as the engine sends it.
    void DeliverAll28(const std::vector<sGEQBandCoefficients>& bands)
    {
        for (size_t band = 0; band < bands.size(); ++band)
        {
            DeliverBand(UBYTE(band), bands[band]);
        }
        Deliver(cGEQNetObject::kRedrawParameter, {0});
    }
    // The range is set before the size because the graph is ready once it has both width and
    // height; the other way round, the first calculation could use the old range.
    void Lay(double width, double height, double low, double high)
    {
        mGraph->setGraphMinFreq(low);
        mGraph->setGraphMaxFreq(high);
        mGraph->setWidth(width);
        mGraph->setHeight(height);
    }
    bool Settle() { return WaitUntil([&] { return !mGraph->IsTimerPending(); }); }

    cRecordingEventLogger mLog;
    std::unique_ptr<cGEQDriver> mDriver;
    std::unique_ptr<cGEQGraphBackend> mGraph;
};

// One point for each path element, whatever its kind: a path of one moveTo and 799 lineTo gives
// 800 points, so the count can be compared with the columns.
std::vector<QPointF> Elements(const QPainterPath& path)
{
    std::vector<QPointF> points;
    for (int i = 0; i < path.elementCount(); ++i)
    {
        points.emplace_back(path.elementAt(i).x, path.elementAt(i).y);
    }
    return points;
}

// ---------------------------------------------------------------- the response against scipy

TEST_F(cGEQGraphTest, EveryBandAtEveryColumnMatchesScipy)
{
    constexpr int kWidth = 800;
    constexpr double kLow = 22.9;
    constexpr double kHigh = 28000.0;
    Lay(kWidth, 150.0, kLow, kHigh);
    // Bells of every gain the faders reach and some between, one band silent and one flat.
    std::vector<sGEQBandCoefficients> bands;
    // Seven gains over 28 bands make four rounds: band 0 and band 7 get +12 dB, band 8 gets -12
    // dB.
    const double gains[] = {12.0, -12.0, 6.5, -3.25, 0.0, 9.0, -9.0};
    for (int band = 0; band < 28; ++band)
    {
        bands.push_back(Bell(band, gains[band % 7]));
    }
    // With all five coefficients zero the band passes nothing, so its response is the floor of -80
    // dB at every column. The next line's band passes everything at 0 dB.
    bands[3] = sGEQBandCoefficients{0, 0, 0, 0, 0};
    bands[5] = sGEQBandCoefficients{kUnity, 0, 0, 0, 0};
    mGraph->setDriver(mDriver.get());
    DeliverAll28(bands);
    ASSERT_TRUE(Settle());
    ASSERT_EQ(mGraph->GetColumnCount(), kWidth);

    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString parameters = folder.filePath(QStringLiteral("bands.txt"));
    const QString expected = folder.filePath(QStringLiteral("expected.txt"));
    {
        // The block ends the stream and the file before the script starts; otherwise part of the
        // text could still be in a buffer.
        QFile file(parameters);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Text));
        QTextStream out(&file);
        // Seventeen significant digits bring any double back unchanged.
        out.setRealNumberPrecision(17);
        out << kWidth << ' ' << kLow << ' ' << kHigh << '\n';
        for (const sGEQBandCoefficients& r : bands)
        {
            out << r.mA0 << ' ' << r.mA1 << ' ' << r.mA2 << ' ' << r.mB1 << ' ' << r.mB2 << '\n';
        }
    }
    QProcess python;
    python.start(QStringLiteral(OSTRAND_TEST_PYTHON3),
                 {QStringLiteral(OSTRAND_TEST_SOURCE_DIR "/geq_graph_responses.py"), parameters, expected});
    ASSERT_TRUE(python.waitForFinished(120000));
    ASSERT_EQ(python.exitCode(), 0) << python.readAllStandardOutput().toStdString()
                                    << python.readAllStandardError().toStdString();
    QFile file(expected);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    for (int row = 0; row <= 28; ++row)
    {
        const QStringList values = QString::fromLatin1(file.readLine()).split(' ', Qt::SkipEmptyParts);
        ASSERT_EQ(values.size(), kWidth) << "row " << row;
        const std::vector<double>& got = row < 28 ? mGraph->GetBandResponse(row) : mGraph->GetTotalResponse();
        int floors = 0;
        for (int column = 0; column < kWidth; ++column)
        {
            const double want = values[column].toDouble();
            // The floor is a fixed value and not a result of rounding, so it is compared exactly
            // and counted. The total is left out: it takes the tolerance like any other number.
            if (row < 28 && want == -80.0)
            {
                EXPECT_EQ(got[size_t(column)], -80.0) << "band " << row << " column " << column;
                ++floors;
                continue;
            }
            ASSERT_NEAR(got[size_t(column)], want, kScipyToleranceDB) << "row " << row << " column " << column;
        }
        // Band 3, the silent one, has to sit on the floor at all 800 columns; a single floor value
        // in another band is an error.
        EXPECT_EQ(floors, row == 3 ? kWidth : 0) << "band " << row;
    }
    // The curve is the total on the page's scale: 0 dB at 24 / 54 of the height.
    const std::vector<QPointF> points = Elements(mGraph->path()->painterPath());
    ASSERT_GE(points.size(), 2u);
    EXPECT_EQ(points.front().x(), 0.0);
    // 54 dB span the height, from +24 at the top to -30, and half a pixel is added: at 150 pixels
    // 0 dB lies at 24 * 150 / 54 + 0.5, about 67.17.
    EXPECT_DOUBLE_EQ(points.front().y(), (24.0 - mGraph->GetTotalResponse().front()) * 150.0 / 54.0 + 0.5);
    EXPECT_EQ(points.back().x(), kWidth - 1.0);
}

TEST_F(cGEQGraphTest, UnityBandsDrawAFlatLineAtZeroDecibels)
{
    Lay(400, 270, 30, 22500);
    mGraph->setDriver(mDriver.get());
    DeliverAll28(std::vector<sGEQBandCoefficients>(28, sGEQBandCoefficients{kUnity, 0, 0, 0, 0}));
    ASSERT_TRUE(Settle());
    const std::vector<QPointF> points = Elements(mGraph->path()->painterPath());
    ASSERT_GE(points.size(), 2u);
    for (const QPointF& point : points)
    {
        // 270 pixels for 54 dB make 5 pixels per dB, so the line lies at 24 * 5 + 0.5 = 120.5.
        EXPECT_DOUBLE_EQ(point.y(), 24.0 * 270.0 / 54.0 + 0.5);
    }
    EXPECT_EQ(points.back().x(), 399.0);
}

// ---------------------------------------------------------------- axes and mappings

TEST_F(cGEQGraphTest, GainsAndFrequenciesMapToTheirPixels)
{
    Lay(800, 540, 20, 20000);
    struct sGain
    {
        double mGain;
        double mY;
    };
    // 540 / 54 = 10 pixels per dB; +24 dB at the top edge, -30 dB at the bottom.
    const sGain gains[] = {{24.0, 0.5}, {12.0, 120.5}, {0.0, 240.5}, {-12.0, 360.5}, {-30.0, 540.5}, {30.0, -59.5}};
    // The last row lies above the top edge: 30 dB gives (24 - 30) * 10 + 0.5 = -59.5, so gains off
    // the scale are not clamped.
    for (const sGain& g : gains)
    {
        EXPECT_DOUBLE_EQ(mGraph->getGraphPosFromGain(g.mGain), g.mY) << g.mGain << " dB";
    }
    struct sFrequency
    {
        double mHz;
        int mWord;
    };
    // The frequency words (truncated: 200 Hz is 26006.89).
    const sFrequency frequencies[] = {{20.0, 10699}, {200.0, 26006}, {2000.0, 41314}, {20000.0, 56621}};
    for (const sFrequency& f : frequencies)
    {
        ASSERT_EQ(FreqToUWORD(f.mHz), f.mWord);
        // The axis is linear in frequency words: 200 Hz gives (26006 - 10699) * 800 / 45922, about
        // 266.7 pixels. The division is done in single precision because the result is compared
        // for exact equality.
        const float want = float((f.mWord - 10699) * 800.0) / float(56621 - 10699);
        EXPECT_EQ(mGraph->getGraphPosFromFreq(f.mHz), double(want)) << f.mHz << " Hz";
    }
    EXPECT_EQ(mGraph->getGraphPosFromFreq(20.0), 0.0);
    EXPECT_EQ(mGraph->getGraphPosFromFreq(20000.0), 800.0);
    // The band frequencies QML places its scale at.
    QQmlVariantListModel* model = mGraph->bandFrequencies();
    // The bands are a third of an octave apart: three double the frequency, so band 15 is 31.25 *
    // 2^5 = 1000 Hz and band 27 is 31.25 * 2^9 = 16000 Hz.
    ASSERT_EQ(model->count(), 28);
    EXPECT_EQ(model->get(0).toDouble(), 31.25);
    EXPECT_EQ(model->get(15).toDouble(), 1000.0);
    EXPECT_EQ(model->get(27).toDouble(), 16000.0);
}

TEST_F(cGEQGraphTest, StartsUnreadyAtThirtyHertzToTwentyTwoAndAHalfKilohertz)
{
    // Ready means having both a width and a height; no driver is needed, as the column count at
    // the end shows.
    EXPECT_FALSE(mGraph->IsReady());
    EXPECT_EQ(mGraph->graphMinFreq(), 30.0);
    EXPECT_EQ(mGraph->graphMaxFreq(), 22500.0);
    EXPECT_EQ(mGraph->driver(), nullptr);
    EXPECT_FALSE(mGraph->bypassed());
    EXPECT_TRUE(mGraph->path()->painterPath().isEmpty());
    mGraph->setWidth(100);
    EXPECT_FALSE(mGraph->IsReady()) << "no height yet";
    mGraph->setHeight(50);
    EXPECT_TRUE(mGraph->IsReady());
    EXPECT_EQ(mGraph->GetColumnCount(), 100);
}

// ---------------------------------------------------------------- the driver and the timer

TEST_F(cGEQGraphTest, TwentyEightBandsAndARedrawRebuildThePathOnce)
{
    Lay(600, 150, 22.9, 28000);
    mGraph->setDriver(mDriver.get());
    // Settled before the spies are made, so that a rebuild started by joining the driver is not
    // counted.
    ASSERT_TRUE(Settle());
    QSignalSpy rebuilt(mGraph->path(), &QPainterPathWrapperBase::painterPathChanged);
    QSignalSpy announced(mDriver.get(), &cGEQDriverInterface::BandDataChanged);
    QSignalSpy redraws(mDriver.get(), &cGEQDriverInterface::RedrawRequested);
    std::vector<sGEQBandCoefficients> bands;
    for (int band = 0; band < 28; ++band)
    {
        bands.push_back(Bell(band, band % 2 == 0 ? 6.0 : -6.0));
    }
    DeliverAll28(bands);
    // The driver starts with all coefficients zero, so each of the 28 bands is a change and is
    // announced.
    EXPECT_EQ(announced.count(), 28);
    EXPECT_EQ(redraws.count(), 1);
    EXPECT_TRUE(mGraph->IsTimerPending());
    ASSERT_TRUE(Settle());
    EXPECT_EQ(rebuilt.count(), 1);
    for (int band = 0; band < 28; ++band)
    {
        EXPECT_EQ(mDriver->GetBandData(UBYTE(band)), bands[size_t(band)]) << band;
    }

    // The same band again announces nothing; a changed one is stored and waits for the redraw.
    announced.clear();
    DeliverBand(4, bands[4]);
    EXPECT_EQ(announced.count(), 0);
    const std::vector<double> before = mGraph->GetTotalResponse();
    DeliverBand(4, Bell(4, 12.0));
    EXPECT_EQ(announced.count(), 1);
    // Storing a band and drawing it are separate steps: until the redraw comes, the response still
    // has the old band.
    EXPECT_FALSE(mGraph->IsTimerPending());
    EXPECT_EQ(mGraph->GetTotalResponse(), before);
    Deliver(cGEQNetObject::kRedrawParameter, {});
    ASSERT_TRUE(Settle());
    EXPECT_EQ(rebuilt.count(), 2);
    EXPECT_NE(mGraph->GetTotalResponse(), before);
}

// A receiver on the GUI thread that disconnects must never race an emission on the syscall thread
// (Qt then keeps the connection's slot object for ever): the driver's signals go out outside the
// delivery, on its own thread.
TEST_F(cGEQGraphTest, TheDriversSignalsGoOutOnItsThreadOutsideTheDelivery)
{
    std::vector<bool> insideDelivery;
    const auto record = [&] {
        // True means a signal went out in the wrong place: under the poll lock or on a thread
        // other than the driver's.
        insideDelivery.push_back(SyscallMessagesPollLockHeldByThisThread() ||
                                 QThread::currentThread() != mDriver->thread());
    };
    // A direct connection runs record inside the emission, so it sees the emitter's thread and
    // lock. A queued one would run later and see neither.
    QObject::connect(mDriver.get(), &cGEQDriverInterface::BandDataChanged, mGraph.get(), record, Qt::DirectConnection);
    QObject::connect(mDriver.get(), &cGEQDriverInterface::BypassedChanged, mGraph.get(), record, Qt::DirectConnection);
    QObject::connect(mDriver.get(), &cGEQDriverInterface::RedrawRequested, mGraph.get(), record, Qt::DirectConnection);
    DeliverBand(3, Bell(3, 6.0));
    Deliver(cGEQNetObject::kBypassParameter, {1});
    Deliver(cGEQNetObject::kRedrawParameter, {0});
    // Comparing with three entries also checks the number: a signal that did not come fails the
    // test too.
    EXPECT_EQ(insideDelivery, std::vector<bool>(3, false));
}

TEST_F(cGEQGraphTest, AnyNonZeroBypassByteIsBypassed)
{
    mGraph->setDriver(mDriver.get());
    QSignalSpy changes(mDriver.get(), &cGEQDriverInterface::BypassedChanged);
    struct sCase
    {
        UBYTE mByte;
        bool mBypassed;
        // Counted since the start, not per row. 1, 2 and 0xFF are all bypassed, so they make one
        // change together; 0 is the second and 0x80 the third.
        int mChanges;
    };
    const sCase cases[] = {{1, true, 1}, {2, true, 1}, {0xFF, true, 1}, {0, false, 2}, {0, false, 2}, {0x80, true, 3}};
    for (const sCase& c : cases)
    {
        Deliver(cGEQNetObject::kBypassParameter, {c.mByte});
        EXPECT_EQ(mDriver->GetBypassed(), c.mBypassed) << int(c.mByte);
        EXPECT_EQ(mGraph->bypassed(), c.mBypassed) << int(c.mByte);
        EXPECT_EQ(changes.count(), c.mChanges) << int(c.mByte);
    }
    // No byte at all is dropped with a trace.
    Deliver(cGEQNetObject::kBypassParameter, {});
    // Still bypassed from the 0x80 before: a message without a byte is not read as 0.
    EXPECT_TRUE(mDriver->GetBypassed());
    EXPECT_EQ(mLog.Count("Short message 0x1000"), 1u);
}

TEST_F(cGEQGraphTest, BandMessagesBeyondTheCountOrShortAreDroppedWithATrace)
{
    // A driver of six bands shows that the limit is the driver's own count: band 6 would fit among
    // 28 but is refused here.
    auto six = std::make_unique<cGEQDriver>("GEQ Graph Test Six", 6, nullptr);
    QSignalSpy announced(mDriver.get(), &cGEQDriverInterface::BandDataChanged);
    QSignalSpy sixAnnounced(six.get(), &cGEQDriverInterface::BandDataChanged);
    const sGEQBandCoefficients record = Bell(2, 3.0);
    struct sCase
    {
        const char* mName;
        std::vector<UBYTE> mData;
        cGEQDriver* mDriver;
        const char* mTrace;
    };
    std::vector<UBYTE> shortOne = nGEQTest::BandMessage(1, record);
    shortOne.pop_back();
    const sCase cases[] = {
        {"band 28 of 28", nGEQTest::BandMessage(28, record), mDriver.get(), "band 28 of 28 dropped"},
        {"band 255 of 28", nGEQTest::BandMessage(255, record), mDriver.get(), "band 255 of 28 dropped"},
        {"band 6 of 6", nGEQTest::BandMessage(6, record), six.get(), "band 6 of 6 dropped"},
        {"20 bytes", shortOne, mDriver.get(), "Short message 0x1001"},
        {"no bytes", {}, mDriver.get(), "Short message 0x1001"},
    };
    for (const sCase& c : cases)
    {
        // The two short cases leave the same trace, so the count is compared with the one before
        // and not with 1.
        const size_t traces = mLog.Count(c.mTrace);
        Deliver(cGEQNetObject::kBandDataParameter, c.mData, c.mDriver);
        EXPECT_EQ(mLog.Count(c.mTrace), traces + 1) << c.mName;
    }
    EXPECT_EQ(announced.count(), 0);
    EXPECT_EQ(sixAnnounced.count(), 0);
    for (int band = 0; band < 28; ++band)
    {
        EXPECT_EQ(mDriver->GetBandData(UBYTE(band)), sGEQBandCoefficients{}) << band;
    }
    // The last band of each is taken.
    DeliverBand(5, record, six.get());
    DeliverBand(27, record);
    EXPECT_EQ(six->GetBandData(5), record);
    EXPECT_EQ(mDriver->GetBandData(27), record);
    // A band outside the count reads as zeros instead of reaching past the stored bands.
    EXPECT_EQ(mDriver->GetBandData(28), sGEQBandCoefficients{});
    six->DestroyDriver();
}

TEST_F(cGEQGraphTest, GraphRefusesBandsOutsideZeroToTwentySeven)
{
    Lay(300, 108, 30, 22500);
    mGraph->setDriver(mDriver.get());
    DeliverAll28(std::vector<sGEQBandCoefficients>(28, sGEQBandCoefficients{kUnity, 0, 0, 0, 0}));
    ASSERT_TRUE(Settle());
    const std::vector<double> before = mGraph->GetTotalResponse();
    const int bad[] = {28, -1, 1000};
    for (int band : bad)
    {
        mGraph->SetBandData(band, 0, 0, 0, 0, 0);
        mGraph->CalculateBiQuad(band, 0, 0, 0, 0, 0, true);
    }
    EXPECT_EQ(mLog.Count("refused for band"), 6u);
    // The refused coefficients were all zero, which would have pulled the band to the floor, so an
    // unchanged total shows that none was taken.
    EXPECT_EQ(mGraph->GetTotalResponse(), before);
    EXPECT_FALSE(mGraph->IsTimerPending());
}

TEST_F(cGEQGraphTest, TheSameSizeAgainRecalculatesNothing)
{
    Lay(500, 200, 30, 22500);
    mGraph->setDriver(mDriver.get());
    DeliverAll28(std::vector<sGEQBandCoefficients>(28, Bell(10, 6.0)));
    ASSERT_TRUE(Settle());
    QSignalSpy widths(mGraph.get(), &cGEQGraphBackend::widthChanged);
    QSignalSpy rebuilt(mGraph->path(), &QPainterPathWrapperBase::painterPathChanged);
    const std::vector<double> before = mGraph->GetTotalResponse();
    // A difference this small counts as the same size, so a layout's rounding does not set off a
    // recalculation.
    mGraph->setWidth(500.0 + 1e-10);
    mGraph->setHeight(200.0);
    mGraph->setGraphMinFreq(30.0);
    EXPECT_EQ(widths.count(), 0);
    EXPECT_FALSE(mGraph->IsTimerPending());
    EXPECT_EQ(mGraph->GetTotalResponse(), before);
    // A new width starts again from the driver's bands.
    mGraph->setWidth(501);
    EXPECT_EQ(widths.count(), 1);
    // No redraw message is needed for this one: the resize itself starts the timer.
    EXPECT_TRUE(mGraph->IsTimerPending());
    ASSERT_TRUE(Settle());
    EXPECT_EQ(mGraph->GetColumnCount(), 501);
    EXPECT_EQ(rebuilt.count(), 1);
}

TEST_F(cGEQGraphTest, WidthsBelowTwoPixelsDrawNoColumns)
{
    struct sCase
    {
        double mWidth;
        int mColumns;
    };
    // The columns are the whole pixels of the width, and below two there are none: 1.99 gives 0
    // and 2.5 gives 2.
    const sCase cases[] = {{0.5, 0}, {1.0, 0}, {1.99, 0}, {2.0, 2}, {2.5, 2}};
    mGraph->setHeight(100);
    mGraph->setDriver(mDriver.get());
    for (const sCase& c : cases)
    {
        mGraph->setWidth(c.mWidth);
        DeliverAll28(std::vector<sGEQBandCoefficients>(28, Bell(20, 9.0)));
        ASSERT_TRUE(Settle());
        EXPECT_EQ(mGraph->GetColumnCount(), c.mColumns) << c.mWidth;
        const std::vector<QPointF> points = Elements(mGraph->path()->painterPath());
        EXPECT_EQ(points.size(), size_t(c.mColumns)) << c.mWidth;
        for (const QPointF& point : points)
        {
            EXPECT_TRUE(std::isfinite(point.y())) << c.mWidth;
        }
    }
}

TEST_F(cGEQGraphTest, RangesThatAreNotPositiveFrequenciesAreRefused)
{
    Lay(300, 100, 30, 22500);
    QSignalSpy lows(mGraph.get(), &cGEQGraphBackend::graphMinFreqChanged);
    QSignalSpy highs(mGraph.get(), &cGEQGraphBackend::graphMaxFreqChanged);
    // Zero and negative values have no place on a logarithmic axis, and NaN or infinity would
    // leave the columns without usable frequencies.
    const double bad[] = {0.0, -20.0, std::nan(""), HUGE_VAL};
    for (double freq : bad)
    {
        mGraph->setGraphMinFreq(freq);
        mGraph->setGraphMaxFreq(freq);
    }
    EXPECT_EQ(lows.count(), 0);
    EXPECT_EQ(highs.count(), 0);
    EXPECT_EQ(mLog.Count("refused, not a positive frequency"), 8u);
    EXPECT_EQ(mGraph->graphMinFreq(), 30.0);
    EXPECT_EQ(mGraph->graphMaxFreq(), 22500.0);
    mGraph->setDriver(mDriver.get());
    DeliverAll28(std::vector<sGEQBandCoefficients>(28, Bell(12, 6.0)));
    ASSERT_TRUE(Settle());
    for (double dB : mGraph->GetTotalResponse())
    {
        ASSERT_TRUE(std::isfinite(dB));
    }
}

TEST_F(cGEQGraphTest, ATimerWithNoDirtyBandLeavesThePathAlone)
{
    Lay(200, 100, 30, 22500);
    mGraph->setDriver(mDriver.get());
    ASSERT_TRUE(Settle());
    QSignalSpy rebuilt(mGraph->path(), &QPainterPathWrapperBase::painterPathChanged);
    // Reloading marks every band and starts the timer; a resize without a driver then clears them.
    mGraph->UpdateGraph();
    ASSERT_TRUE(mGraph->IsTimerPending());
    // The driver has to go before the resize. With one, the new width would load its bands again
    // and the timer would rebuild the path.
    mGraph->setDriver(nullptr);
    mGraph->setWidth(201);
    ASSERT_TRUE(mGraph->IsTimerPending());
    ASSERT_TRUE(Settle());
    EXPECT_EQ(rebuilt.count(), 0);
    // Without a driver a reload is nothing.
    mGraph->UpdateGraph();
    EXPECT_FALSE(mGraph->IsTimerPending());
}

TEST_F(cGEQGraphTest, ANewDriverReloadsAndTheOldOneIsNoLongerHeard)
{
    Lay(200, 100, 30, 22500);
    auto other = std::make_unique<cGEQDriver>("GEQ Graph Test Other", 28, nullptr);
    QSignalSpy drivers(mGraph.get(), &cGEQGraphBackend::driverChanged);
    mGraph->setDriver(mDriver.get());
    mGraph->setDriver(mDriver.get());
    EXPECT_EQ(drivers.count(), 1);
    // Sent before the graph knows this driver, so the graph can only learn of the bypass by asking
    // when the driver is set.
    Deliver(cGEQNetObject::kBypassParameter, {1}, other.get());
    mGraph->setDriver(other.get());
    EXPECT_TRUE(mGraph->bypassed()) << "taken from the new driver";
    Deliver(cGEQNetObject::kBypassParameter, {0});
    EXPECT_TRUE(mGraph->bypassed()) << "the old driver is not heard";
    // A driver that goes first leaves the graph without one.
    other.reset();
    // The graph must not keep the address of a deleted driver; UpdateGraph then finds none and
    // does nothing.
    EXPECT_EQ(mGraph->driver(), nullptr);
    mGraph->UpdateGraph();
    // Counts mDriver and other; setting the same driver twice adds nothing, and neither does a
    // driver's end.
    EXPECT_EQ(drivers.count(), 2);
}

// ---------------------------------------------------------------- the lazy wrapper

class cCountingPathOwner : public QPainterPathWrapperParent
{
public:
    // Each call draws its line at a height equal to the call count, so paths from two different
    // calls never compare equal.
    QPainterPath GetPainterPath() override
    {
        ++mCalls;
        QPainterPath path;
        path.moveTo(0, mCalls);
        path.lineTo(10, mCalls);
        return path;
    }
    int mCalls = 0;
};

TEST(cLazyPathWrapperTest, AsksItsOwnerOncePerMark)
{
    // Declared before parent, so it outlives the wrappers: parent deletes them as its children,
    // and lazy points to this owner.
    cCountingPathOwner owner;
    QObject parent;
    auto* lazy = new cLazyQPainterPathWrapper(&owner, &parent);
    auto* plain = new QPainterPathWrapper(&parent);
    EXPECT_TRUE(lazy->painterPath().isEmpty());
    EXPECT_TRUE(plain->painterPath().isEmpty());
    EXPECT_EQ(owner.mCalls, 0) << "a clean wrapper keeps its path";
    QSignalSpy changed(lazy, &QPainterPathWrapperBase::painterPathChanged);
    // Two marks give two signals but one build: the path is made at the next read, whatever the
    // number of marks.
    lazy->markDirty();
    lazy->markDirty();
    EXPECT_EQ(changed.count(), 2);
    EXPECT_EQ(owner.mCalls, 0) << "nothing is built on a mark";
    const QPainterPath first = lazy->painterPath();
    EXPECT_EQ(owner.mCalls, 1);
    EXPECT_EQ(lazy->painterPath(), first);
    EXPECT_EQ(owner.mCalls, 1);
    lazy->markDirty();
    EXPECT_NE(lazy->painterPath(), first);
    EXPECT_EQ(owner.mCalls, 2);
}
} // namespace
