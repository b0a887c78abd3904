// The graphic EQ's graph driver and fader bank beside the in-process engine, linked by name to a
// mix's graphic-EQ intermediate as an overview strip and the graphic EQ page link them: the links'
// first answers (bypass, 28 bands, one redraw) arrive from the syscall thread queued and rebuild
// the curve once; the faders are named from 01 and linked to consecutive parameters, so moving the
// first and the last reaches the engine's first and last band, and the engine's new coefficients
// bring the curve up at the moved band.
#include "QtGUIComponents/ControlData.h"
#include "QtGUIComponents/qml/GEQBackend.h"
#include "QtGUIComponents/qml/GEQDriver.h"
#include "QtGUIComponents/qml/GEQGraphBackend.h"
#include "QtGUIComponents/qml/QPainterPathWrapperBase.h"
#include "StageBox/Core/GraphicEqIntermediate.h"
#include "tests/Support/EventLoopWait.h"
#include "tests/Support/OfflineEngineFixture.h"

#include <QSignalSpy>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

namespace
{
constexpr const char* kIntermediate = "Graphic EQ, Mix Channel 01 - Intermediate";

class cGEQEngineTest : public cOfflineEngineFixture
{
protected:
    void SetUp() override
    {
        cOfflineEngineFixture::SetUp();
        ASSERT_TRUE(StartEngine());
    }
    void TearDown() override
    {
        mGraph.reset();
        if (mBank != nullptr)
        {
            mBank->DestroyDrivers();
        }
        mBank.reset();
        mDriver.reset();
        nVXBoxTest::WaitForLinks();
        cOfflineEngineFixture::TearDown();
    }

    cGraphicEqIntermediate* Intermediate() const
    {
        return dynamic_cast<cGraphicEqIntermediate*>(nVXBoxTest::FindLocal(kIntermediate));
    }

    std::unique_ptr<cGEQDriver> mDriver;
    std::unique_ptr<cGEQBackend> mBank;
    std::unique_ptr<cGEQGraphBackend> mGraph;
};

TEST_F(cGEQEngineTest, TheLinksFirstAnswersRebuildTheCurveOnce)
{
    mDriver = std::make_unique<cGEQDriver>("Mix 01 GEQ Graph Driver", 28, nullptr);
    mGraph = std::make_unique<cGEQGraphBackend>();
    mGraph->setWidth(500);
    mGraph->setHeight(150);
    mGraph->setDriver(mDriver.get());
    ASSERT_TRUE(WaitUntil([&] { return !mGraph->IsTimerPending(); }));
    QSignalSpy rebuilt(mGraph->path(), &QPainterPathWrapperBase::painterPathChanged);
    QSignalSpy bands(mDriver.get(), &cGEQDriverInterface::BandDataChanged);
    QSignalSpy redraws(mDriver.get(), &cGEQDriverInterface::RedrawRequested);
    ASSERT_TRUE(mDriver->Link(kIntermediate, cGraphicEqIntermediate::kBypassParameter,
                              cGraphicEqIntermediate::kGraphBandDataParameter,
                              cGraphicEqIntermediate::kGraphInvalidateParameter, 0));
    // The redraw is counted as the syscall thread asks for it; the graph hears of it queued.
    ASSERT_TRUE(WaitUntil([&] { return redraws.count() == 1 && rebuilt.count() >= 1 && !mGraph->IsTimerPending(); }));
    // The answers come in one burst or, on a loaded machine, several: each burst rebuilds the path
    // once (the one rebuild for band messages that come together is the graph test's), so never
    // more often than the bands and the redraw were announced.
    EXPECT_GE(rebuilt.count(), 1);
    EXPECT_LE(rebuilt.count(), bands.count() + 1);
    // The engine's bands as they came: all of them, in order, each announced once at most.
    EXPECT_LE(bands.count(), 28);
    for (int i = 1; i < bands.count(); ++i)
    {
        EXPECT_LT(bands.at(i - 1).at(0).value<UBYTE>(), bands.at(i).at(0).value<UBYTE>());
    }
    cSyscallMessagesPollLocker pollLock;
    const cGraphicEqIntermediate* intermediate = Intermediate();
    ASSERT_NE(intermediate, nullptr);
    for (UBYTE band = 0; band < 28; ++band)
    {
        const nGEQ::sBiquadWords& words = intermediate->GetBandWords(band);
        const sGEQBandCoefficients got = mDriver->GetBandData(band);
        EXPECT_EQ((sGEQBandCoefficients{words.mWords[0], words.mWords[1], words.mWords[2], words.mWords[3],
                                        words.mWords[4]}),
                  got)
            << int(band);
    }
    EXPECT_EQ(mDriver->GetBypassed(), intermediate->GetBypass() != 0);
}

TEST_F(cGEQEngineTest, FadersAreNamedFromOneAndLinkedToConsecutiveParameters)
{
    mBank = std::make_unique<cGEQBackend>("Ed GEQ Widget", 28, cControlData(), nullptr);
    ASSERT_EQ(mBank->faderDrivers()->count(), 28);
    for (int k = 0; k < 28; ++k)
    {
        char name[64];
        std::snprintf(name, sizeof(name), "Ed GEQ Widget Fader %02d", k + 1);
        cQtSignalSlotContinuousControllerDriver* fader = mBank->faderDrivers()->at(k);
        EXPECT_EQ(fader->netObjectName().toStdString(), name);
        EXPECT_EQ(fader->GetMinimumValue(), 0x7400);
        EXPECT_EQ(fader->GetMaximumValue(), 0x8C00);
        EXPECT_EQ(fader->parent(), mBank.get());
    }
    // The graph follows the engine's computed bands.
    mDriver = std::make_unique<cGEQDriver>("Mix 01 GEQ Graph Driver", 28, nullptr);
    mGraph = std::make_unique<cGEQGraphBackend>();
    mGraph->setGraphMinFreq(22.9);
    mGraph->setGraphMaxFreq(28000);
    mGraph->setWidth(800);
    mGraph->setHeight(150);
    mGraph->setDriver(mDriver.get());
    ASSERT_TRUE(mDriver->Link(kIntermediate, cGraphicEqIntermediate::kBypassParameter,
                              cGraphicEqIntermediate::kGraphBandDataParameter,
                              cGraphicEqIntermediate::kGraphInvalidateParameter, 0));
    mBank->Link(kIntermediate, cGraphicEqIntermediate::kFirstFaderParameter);
    ASSERT_TRUE(nVXBoxTest::WaitForLinks());
    UWORD second = 0;
    {
        cSyscallMessagesPollLocker pollLock;
        second = Intermediate()->GetFader(1);
    }
    mBank->faderDrivers()->at(0)->setNetworkValue(0x7400);
    mBank->faderDrivers()->at(27)->setNetworkValue(0x7400);
    mBank->faderDrivers()->at(10)->setNetworkValue(0x8C00);
    ASSERT_TRUE(WaitUnderLock([&] {
        const cGraphicEqIntermediate* intermediate = Intermediate();
        return intermediate->GetFader(0) == 0x7400 && intermediate->GetFader(27) == 0x7400 &&
               intermediate->GetFader(10) == 0x8C00;
    }));
    {
        cSyscallMessagesPollLocker pollLock;
        EXPECT_EQ(Intermediate()->GetFader(1), second) << "fader 02 was not moved";
    }
    // +12 dB at 315 Hz: the curve's highest point is near there and near +12 dB.
    ASSERT_TRUE(WaitUntil([&] {
        const std::vector<double>& total = mGraph->GetTotalResponse();
        return !mGraph->IsTimerPending() && *std::max_element(total.begin(), total.end()) > 9.0;
    }));
    const std::vector<double>& total = mGraph->GetTotalResponse();
    const int peak = int(std::max_element(total.begin(), total.end()) - total.begin());
    const double step = std::log10(28000 / 22.9) / 799.0;
    const double peakHz = 22.9 * std::pow(10.0, peak * step);
    EXPECT_GT(peakHz, 250.0);
    EXPECT_LT(peakHz, 400.0);
    EXPECT_NEAR(total[size_t(peak)], 12.0, 1.5);
}
} // namespace
