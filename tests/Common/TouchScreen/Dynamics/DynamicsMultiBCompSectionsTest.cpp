// The multiband graph's crossover sections against their transfer functions written out here:
// every section type of every slope mode at frequencies around the section's own, the
// half-power points, the recomputation flags, and the traces and fallbacks of unknown modes.
#include "Common/TouchScreen/Dynamics/DynamicsMultiBCompSPlanePEQBand.h"

#include "tests/Support/JVNetTestHelpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>

namespace
{
using tC = std::complex<double>;
constexpr double kPi = 3.14159265358979323846;

double Hz(UWORD code) { return 4.0 * std::pow(2.0, code / 4608.0); }

// The analogue prototypes from their textbook forms, with damping e (w0 or sqrt(2) w0).
tC Expected(int type, double w0, double e, double w)
{
    const tC s(0.0, w);
    switch (type)
    {
    case 1:
        return s * s / (s * s + e * s + w0 * w0);
    case 2:
        return 1.0;
    case 3:
        return s / (s + w0);
    case 4:
        return w0 / (s + w0);
    case 5:
        return w0 * w0 / (s * s + e * s + w0 * w0);
    default:
        return 1.0;
    }
}

// The type of each section position per slope mode, written from the slopes' definitions: 6 dB a
// first-order pair, 18 dB a first- and a second-order section, 24 dB two second-order sections.
constexpr int kTypes[3][4] = {{4, 2, 3, 2}, {4, 5, 3, 1}, {5, 5, 1, 1}};

tC Evaluate(const cDynamicsMultiBCompSPlanePEQBand& section, double w)
{
    return section.GetSPlaneStruct().SPlaneFunction(w, w * w);
}

class DynamicsMultiBCompSectionsTest : public cErrorRecorderFixture
{
};
} // namespace

TEST_F(DynamicsMultiBCompSectionsTest, EverySectionOfEveryModeMatchesItsTransferFunction)
{
    // 20 Hz, 1 kHz (by formula) and 18 kHz.
    const UWORD codes[] = {10699, 36706, 55921};
    const double ratios[] = {0.1, 0.5, 1.0, 2.0, 10.0};
    for (int mode = 0; mode < 3; ++mode)
    {
        for (UBYTE index = 0; index < 12; ++index)
        {
            for (UWORD code : codes)
            {
                cDynamicsMultiBCompSPlanePEQBand section(index, 0);
                section.SetFreq(code);
                section.UpdateSPlaneStruct(eZezovuMBCompSlopeMode(mode));
                const double w0 = 2.0 * kPi * Hz(code);
                const double e = mode == 2 ? std::sqrt(2.0) * w0 : w0;
                for (double r : ratios)
                {
                    SCOPED_TRACE(testing::Message() << "mode " << mode << " section " << int(index) << " code "
                                                    << code << " ratio " << r);
                    const tC want = Expected(kTypes[mode][index % 4], w0, e, r * w0);
                    const tC got = Evaluate(section, r * w0);
                    EXPECT_NEAR(got.real(), want.real(), 1e-8 * (1.0 + std::abs(want)));
                    EXPECT_NEAR(got.imag(), want.imag(), 1e-8 * (1.0 + std::abs(want)));
                }
            }
        }
    }
    EXPECT_EQ(mRecorder.Take(), "");
}

TEST_F(DynamicsMultiBCompSectionsTest, HalfPowerPointsAndThePassThroughAreExact)
{
    const UWORD code = 36707;
    const double w0 = 6.283185308 * Hz(code);
    const auto at = [&](UBYTE index, int mode)
    {
        cDynamicsMultiBCompSPlanePEQBand section(index, 0);
        section.SetFreq(code);
        section.UpdateSPlaneStruct(eZezovuMBCompSlopeMode(mode));
        return Evaluate(section, w0);
    };
    const tC low = at(0, 0);
    const tC high = at(2, 0);
    EXPECT_NEAR(low.real(), 0.5, 1e-12);
    EXPECT_NEAR(low.imag(), -0.5, 1e-12);
    EXPECT_NEAR(high.real(), 0.5, 1e-12);
    EXPECT_NEAR(high.imag(), 0.5, 1e-12);
    EXPECT_NEAR(std::abs(low + high - 1.0), 0.0, 1e-12);
    // The pass-through of "Slope 6" is exactly one everywhere.
    for (double w : {1.0, 100.0, w0, 1e5})
    {
        cDynamicsMultiBCompSPlanePEQBand pass(1, 0);
        pass.SetFreq(code);
        pass.UpdateSPlaneStruct(ZEZOVU_MBC_SLOPE_6);
        EXPECT_EQ(Evaluate(pass, w), tC(1.0, 0.0));
    }
    // The second-order low-pass at its own frequency: -3 dB at 24 dB per octave, 0 dB at 18.
    EXPECT_NEAR(std::abs(at(0, 2)), 1.0 / std::sqrt(2.0), 1e-9);
    EXPECT_NEAR(std::abs(at(1, 1)), 1.0, 1e-9);
}

TEST_F(DynamicsMultiBCompSectionsTest, CoefficientsAreRecomputedOnlyWhenMarked)
{
    cDynamicsMultiBCompSPlanePEQBand section(0, 0);
    EXPECT_TRUE(section.IsSPlaneStructDirty());
    section.SetFreq(20000);
    section.UpdateSPlaneStruct(ZEZOVU_MBC_SLOPE_6);
    EXPECT_FALSE(section.IsSPlaneStructDirty());
    EXPECT_TRUE(section.IsFunctionDirty());
    section.SetFunctionDirty(false);
    const double a0 = section.GetSPlaneStruct().mA0;

    // The same code again marks nothing; a mode change alone is not seen until marked.
    section.SetFreq(20000);
    EXPECT_FALSE(section.IsSPlaneStructDirty());
    section.UpdateSPlaneStruct(ZEZOVU_MBC_SLOPE_24);
    EXPECT_EQ(section.GetSPlaneStruct().mB2, 0.0);
    EXPECT_FALSE(section.IsFunctionDirty());

    section.SetSPlaneStructDirty();
    section.UpdateSPlaneStruct(ZEZOVU_MBC_SLOPE_24);
    EXPECT_EQ(section.GetSPlaneStruct().mB2, 1.0);
    EXPECT_NEAR(section.GetSPlaneStruct().mA0, a0 * a0, 1e-6 * a0 * a0);
    EXPECT_TRUE(section.IsFunctionDirty());

    section.SetPixelWidth(7);
    EXPECT_EQ(section.GetPixelWidth(), 7);
    for (int i = 0; i < 7; ++i)
    {
        EXPECT_EQ(section.GetFunction()[i], tC(0.0, 0.0));
    }
    EXPECT_TRUE(section.IsFunctionDirty());
}

TEST_F(DynamicsMultiBCompSectionsTest, SlopeModesCarryTheirNamesAndAnUnknownOneFallsBackToSlope6)
{
    const char* const names[] = {"Slope 6", "Slope 18", "Slope 24"};
    for (int mode = 0; mode < 3; ++mode)
    {
        const sDynamicsMBCompSlopeMode& entry = sDynamicsMBCompSlopeMode::GetStruct(eZezovuMBCompSlopeMode(mode));
        EXPECT_EQ(entry.mSlopeMode, mode);
        EXPECT_EQ(entry.mName, QString::fromLatin1(names[mode]));
        for (int i = 0; i < 12; ++i)
        {
            EXPECT_EQ(int(entry.mBiquadTypes[i]), kTypes[mode][i % 4]) << "mode " << mode << " section " << i;
        }
    }
    EXPECT_EQ(mRecorder.Take(), "");

    const sDynamicsMBCompSlopeMode& fallback = sDynamicsMBCompSlopeMode::GetStruct(eZezovuMBCompSlopeMode(7));
    EXPECT_EQ(fallback.mName, QStringLiteral("Slope 6"));
    EXPECT_NE(mRecorder.Take().find("Unhandled eZezovuMBCompSlopeMode: 7"), std::string::npos);

    // Through a section: traced once, and the section is the 6 dB one.
    cDynamicsMultiBCompSPlanePEQBand section(0, 0);
    section.SetFreq(36707);
    section.UpdateSPlaneStruct(eZezovuMBCompSlopeMode(3));
    EXPECT_EQ(mRecorder.Count("Unhandled eZezovuMBCompSlopeMode: 3"), 1);
    EXPECT_EQ(section.GetSPlaneStruct().mB2, 0.0);
    EXPECT_EQ(section.GetSPlaneStruct().mA0, section.GetSPlaneStruct().mB0);
}

TEST_F(DynamicsMultiBCompSectionsTest, AnUnknownTypeIsFlat)
{
    const eZezovuBiquadType types[12] = {eZezovuBiquadType(0), eZezovuBiquadType(6), eZezovuBiquadType(200)};
    const sDynamicsMBCompSlopeMode odd(ZEZOVU_MBC_SLOPE_6, QStringLiteral("odd"), types);
    for (UBYTE index = 0; index < 3; ++index)
    {
        cDynamicsMultiBCompSPlanePEQBand section(index, 0);
        section.SetFreq(30000);
        const sDynamicsMBCompSPlaneStruct s(&section, &odd);
        for (double c : {s.mA2, s.mA1, s.mA0, s.mB2, s.mB1, s.mB0})
        {
            EXPECT_EQ(c, 1.0);
        }
        EXPECT_EQ(s.SPlaneFunction(5000.0, 25e6), tC(1.0, 0.0));
    }
    // A section past the twelve positions has no type either.
    cDynamicsMultiBCompSPlanePEQBand stray(12, 0);
    stray.SetFreq(30000);
    const sDynamicsMBCompSPlaneStruct s(&stray, &sDynamicsMBCompSlopeMode::GetStruct(ZEZOVU_MBC_SLOPE_24));
    EXPECT_EQ(s.SPlaneFunction(5000.0, 25e6), tC(1.0, 0.0));
}
