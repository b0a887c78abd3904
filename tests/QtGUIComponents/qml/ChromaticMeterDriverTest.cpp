// The chromatic lamp's driver over a real meter driver: the band a level falls
// in, each shading profile, the interpolated and shaded colours (checked by
// python3-colormath on its own), the joined colour ranges, what its band slots
// ignore, and the manager's band changes reaching it.
#include "Common/TouchScreen/UIManagers/ChromaticMeterManagerBackend.h"
#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/Core/Syscall.h"
#include "QtGUIComponents/Drivers/QtSignalSlotMeterDriver.h"
#include "QtGUIComponents/qml/ChromaticMeterDriver.h"
#include "tests/Support/SilentEventLogger.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <memory>

namespace
{
// The raw meter value of a lamp level in dB (the lamp adds 18 dB).
SWORD At(double db)
{
    return SWORD((db - 18.0) * 256.0);
}

class ChromaticMeterDriverTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        cEventLoggerInterface::SetInstance(&mLogger);
        InitialiseSyscall();
        gRegistryRouter->SetSyscallPollCanRun(true);
        mMeter = std::make_unique<cQtSignalSlotMeterDriver>(nullptr, -32767, 0, 10240, -384, false,
                                                            BALLISTICS_NONE, nullptr);
        mLamp = std::make_unique<cChromaticMeterDriver>(nullptr, mMeter.get(), nullptr);
    }
    void TearDown() override
    {
        mLamp.reset();
        mMeter.reset();
        if (mManager)
        {
            mManager->DestroyDrivers();
            mManager.reset();
        }
        UninitialiseSyscall();
        cEventLoggerInterface::SetInstance(nullptr);
    }
    void Level(SWORD value)
    {
        mMeter->NewMeterValueLog(value, value);
        QCoreApplication::processEvents();
    }
    // Runs the colormath check on what was collected; skipped without colormath.
    void CheckWithColormath()
    {
        QJsonObject cases;
        cases["blends"] = mBlends;
        cases["shades"] = mShades;
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        QFile file(folder.filePath("cases.json"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QJsonDocument(cases).toJson());
        file.close();
        QProcess python;
        python.start(QStringLiteral("/usr/bin/python3"),
                     {QStringLiteral(OSTRAND_CHROMATIC_COLORMATH_SCRIPT), file.fileName()});
        ASSERT_TRUE(python.waitForFinished(60000));
        const QByteArray output = python.readAllStandardOutput() + python.readAllStandardError();
        if (python.exitCode() == 77)
        {
            GTEST_SKIP() << output.toStdString();
        }
        EXPECT_EQ(python.exitCode(), 0) << output.toStdString();
    }
    void Shade(const char* what, const QColor& colour, int factor)
    {
        mShades.append(QJsonObject{{"what", what}, {"colour", colour.name()}, {"factor", factor},
                                   {"got", mLamp->GetMeterColor().name()}});
    }

    cSilentEventLogger mLogger;
    std::unique_ptr<cQtSignalSlotMeterDriver> mMeter;
    std::unique_ptr<cChromaticMeterDriver> mLamp;
    std::unique_ptr<cChromaticMeterManagerBackend> mManager;
    QJsonArray mBlends;
    QJsonArray mShades;
};
} // namespace

TEST_F(ChromaticMeterDriverTest, ALevelLightsItsBandShadedByTheBandsProfile)
{
    EXPECT_EQ(mLamp->GetMeterColor(), QColor(Qt::black));
    EXPECT_FLOAT_EQ(mLamp->GetMeterIntensity(), 0.5f);
    struct sCase
    {
        const char* mWhat;
        SWORD mValue;
        QRgb mBand;
        int mFactor; // the lightness factor of profile 0: (v - 14336) * 150 / 23040, as a byte
        float mIntensity;
    };
    const sCase cases[] = {
        {"v = 0 (18 dB) is the top band", 0, 0xFFA500, 163, 0.81f},
        {"v = -9216 (-18 dB) is band 2", -9216, 0x008000, 103, 0.51f},
        {"exactly on band 1's threshold is band 1", At(3), 0xFFD700, 138, 0.69f},
        {"just below it is band 2", SWORD(At(3) - 1), 0x008000, 138, 0.69f},
        {"on the lowest threshold is band 5", At(-72), 0x000000, 13, 0.06f},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.mWhat);
        Level(c.mValue);
        const QColor band(c.mBand);
        EXPECT_EQ(mLamp->GetMeterColor().name(), band.lighter(c.mFactor).name());
        EXPECT_FLOAT_EQ(mLamp->GetMeterIntensity(), c.mIntensity);
        EXPECT_EQ(mLamp->GetColorIntensity(0, float(c.mValue)), UBYTE(c.mFactor));
        Shade(c.mWhat, band, c.mFactor);
    }
    // Below every threshold: the last band's colour, the glow left as it was.
    Level(At(3));
    Level(At(-80));
    EXPECT_EQ(mLamp->GetMeterColor(), QColor(Qt::black));
    EXPECT_FLOAT_EQ(mLamp->GetMeterIntensity(), 0.69f);

    // Profile 2: the band colour itself, at half glow.
    mLamp->SetIntensityForMeterBand(2, 2);
    Level(-9216);
    EXPECT_EQ(mLamp->GetMeterColor(), QColor(0x008000));
    EXPECT_FLOAT_EQ(mLamp->GetMeterIntensity(), 0.5f);

    // Profile 1 at the bottom of its range: factor 50, a quarter glow (a grey, to see it darken).
    mLamp->SetColorForMeterBand(5, QColor("#808080"));
    mLamp->SetIntensityForMeterBand(5, 1);
    Level(At(-72));
    EXPECT_EQ(mLamp->GetColorIntensity(5, float(At(-72))), 50);
    EXPECT_FLOAT_EQ(mLamp->GetMeterIntensity(), 0.25f);
    Shade("profile 1 at the bottom of the range", QColor("#808080"), 50);
    CheckWithColormath();
}

TEST_F(ChromaticMeterDriverTest, InterpolateBlendsTowardsTheBandAboveInLCh)
{
    mLamp->SetIntensityForMeterBand(2, 3);
    // Half way between band 2's threshold (-20 dB) and band 1's (3 dB).
    Level(At(-8.5));
    EXPECT_FLOAT_EQ(mLamp->GetMeterIntensity(), 0.75f);
    mBlends.append(QJsonObject{{"what", "half way in band 2"}, {"from", "#008000"}, {"to", "#ffd700"}, {"factor", 0.5},
                               {"got", mLamp->GetMeterColor().name()}});
    Level(At(-20));
    EXPECT_EQ(mLamp->GetMeterColor().name(), QColor(0x008000).name());
    Level(At(-14.25));
    mBlends.append(QJsonObject{{"what", "a quarter of the way"}, {"from", "#008000"}, {"to", "#ffd700"},
                               {"factor", 0.25}, {"got", mLamp->GetMeterColor().name()}});
    // The top band interpolates to nothing: its own colour at three quarters.
    mLamp->SetIntensityForMeterBand(0, 3);
    Level(0);
    EXPECT_EQ(mLamp->GetMeterColor(), QColor(0xFFA500));
    EXPECT_FLOAT_EQ(mLamp->GetMeterIntensity(), 0.75f);
    CheckWithColormath();
}

TEST_F(ChromaticMeterDriverTest, NeighbourBandsOfOneColourFormOneRange)
{
    float low = 0;
    float high = 0;
    mLamp->GetMinMaxLevelRange(3, &low, &high);
    EXPECT_FLOAT_EQ(low, -49.0f);
    EXPECT_FLOAT_EQ(high, -21.0f);
    mLamp->SetColorForMeterBand(4, QColor(0x008080));
    for (UBYTE band : {3, 4})
    {
        mLamp->GetMinMaxLevelRange(band, &low, &high);
        EXPECT_FLOAT_EQ(low, -71.0f) << int(band);
        EXPECT_FLOAT_EQ(high, -21.0f) << int(band);
    }
    mLamp->GetMinMaxLevelRange(0, &low, &high);
    EXPECT_FLOAT_EQ(high, 18.0f);
    mLamp->GetMinMaxLevelRange(5, &low, &high);
    EXPECT_FLOAT_EQ(low, -72.0f);
}

TEST_F(ChromaticMeterDriverTest, ARangeOfNoWidthShadesAtItsBottom)
{
    // Band 1 two dB above band 3, band 2 between: band 2's range runs from t(3) + 1 to t(1) - 1,
    // the same level.
    mLamp->SetThresholdForMeterBand(1, 0x5800 + 2 * 256);
    mLamp->SetThresholdForMeterBand(2, 0x5800 + 256);
    mLamp->SetIntensityForMeterBand(2, 1);
    float low = 0;
    float high = 0;
    mLamp->GetMinMaxLevelRange(2, &low, &high);
    EXPECT_FLOAT_EQ(low, high);
    EXPECT_EQ(mLamp->GetColorIntensity(2, float(At(-38.5))), 50);
    Level(At(-38.5));
    EXPECT_FLOAT_EQ(mLamp->GetMeterIntensity(), 0.25f);
}

TEST_F(ChromaticMeterDriverTest, TheBandSlotsIgnoreWhatIsNoBandOrProfile)
{
    mLamp->SetIntensityForMeterBand(0, 4);
    EXPECT_EQ(mLamp->GetProfile(0), 0);
    mLamp->SetIntensityForMeterBand(6, 1);
    mLamp->SetThresholdForMeterBand(6, 0x9000);
    mLamp->SetColorForMeterBand(7, QColor(Qt::red));
    mLamp->SetColorForMeterBand(1, QColor());
    EXPECT_EQ(mLamp->GetColour(1), QColor(0xFFD700));
    mLamp->SetThresholdForMeterBand(1, 0x8600);
    EXPECT_EQ(mLamp->GetThreshold(1), 0x8600);
}

TEST_F(ChromaticMeterDriverTest, ALampWithAManagerFollowsItsBands)
{
    {
        cSyscallMessagesPollLocker pollLock;
        mManager = std::make_unique<cChromaticMeterManagerBackend>("", nullptr);
    }
    mManager->setMeterColors(CHROMATIC_NOMINAL, QColor(0x00FF00));
    auto lamp = std::make_unique<cChromaticMeterDriver>(nullptr, mMeter.get(), mManager.get());
    EXPECT_EQ(lamp->GetColour(1), QColor(0x00FF00));
    mManager->setMeterThreshold(CHROMATIC_NOMINAL, 0x8000);
    mManager->setMeterIntensity(CHROMATIC_NOMINAL, 2);
    mManager->setMeterColors(CHROMATIC_NOMINAL, QColor(0xFF0000));
    QCoreApplication::processEvents();
    EXPECT_EQ(lamp->GetThreshold(1), 0x8000);
    EXPECT_EQ(lamp->GetProfile(1), 2);
    EXPECT_EQ(lamp->GetColour(1), QColor(0xFF0000));
    // 0 dB is now band 1's threshold: its colour, unshaded.
    Level(At(0));
    EXPECT_EQ(lamp->GetMeterColor(), QColor(0xFF0000));
    EXPECT_FLOAT_EQ(lamp->GetMeterIntensity(), 0.5f);
}

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
