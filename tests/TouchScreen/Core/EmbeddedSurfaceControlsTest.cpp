// The on-screen surface controls' drivers: each registered under the surface control's name that
// the pages and the links use, both banks on the full-size console and one on the others, the
// custom rotaries numbered from the outside in, and all of them gone after DestroyDrivers.
#include "TouchScreen/Core/EmbeddedSurfaceControls.h"

#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/RegistryRouter.h"
#include "tests/TouchScreen/Core/ClientFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace
{
// Checks the on-screen surface controls from two sides: the drivers that Qt properties hand out,
// and the names the registry holds for them. The helpers join the two: a property gives a model or
// a driver, its net-object name is read from it, and that name is looked up in the registry's name
// table. The tests build either the whole set of controls for a unit type or one strip alone, so
// the names, the bank sizes and the teardown are each checked on real registrations.
class cEmbeddedSurfaceControlsTest : public cClientFixture
{
protected:
    static bool Registered(const std::string& name) { return gRegistryRouter->GetNameTable().Find(name.c_str()) != nullptr; }
    // Null when the model is missing or of another type, as qobject_cast passes a null pointer
    // through.
    static QObject* Item(QObject* model, int row)
    {
        auto* const list = qobject_cast<QQmlObjectListModelBase*>(model);
        return list != nullptr ? list->get(row) : nullptr;
    }
    // Gives -1 for a missing or foreign model, so that it can't pass for an empty one, whose count
    // is 0.
    static int Count(QObject* model)
    {
        auto* const list = qobject_cast<QQmlObjectListModelBase*>(model);
        return list != nullptr ? list->count() : -1;
    }
    // Read through the property system, so it works on a plain QObject pointer whatever the
    // driver's class; a driver without the property gives an empty string.
    static QString NetName(QObject* driver) { return driver->property("netObjectName").toString(); }
};

// One list model: the property that holds it, its size, and the names at its two ends, which also
// fix the direction of its numbering.
struct sModelCase
{
    const char* mProperty;
    int mCount;
    // The net-object names of the first and last items.
    const char* mFirst;
    // The name at row mCount - 1; for the left custom rotaries that is row 2, "Left Custom Rotary
    // 1", as they run from 3 down to 1.
    const char* mLast;
};

TEST_F(cEmbeddedSurfaceControlsTest, EveryModelHoldsItsDriversUnderTheirNames)
{
    cEmbeddedSurfaceControls controls(nullptr, TRELON_FULL);
    const std::vector<sModelCase> cases{
        {"rotaryModeSwitchDrivers", 6, "Rotary Mode Switch 1", "Rotary Mode Switch 6"},
        {"rotaryModeLEDDrivers", 6, "Rotary Mode LED 1", "Rotary Mode LED 6"},
        {"softkeySwitchDrivers", 24, "Softkey Switch 1", "Softkey Switch 24"},
        {"softkeyLEDDrivers", 24, "Softkey LED 1", "Softkey LED 24"},
        {"leftCustomRotaryDrivers", 3, "Left Custom Rotary 3", "Left Custom Rotary 1"},
        {"leftCustomRotaryColourDrivers", 3, "Left Custom Rotary Colour 3", "Left Custom Rotary Colour 1"},
        {"rightCustomRotaryDrivers", 3, "Right Custom Rotary 3", "Right Custom Rotary 1"},
        {"rightCustomRotaryColourDrivers", 3, "Right Custom Rotary Colour 3", "Right Custom Rotary Colour 1"},
        {"leftLayerSwitchDrivers", 6, "Left Switch for Layer 1", "Left Switch for Layer 6"},
        {"leftLayerLEDDrivers", 6, "Left LED for Layer 1", "Left LED for Layer 6"},
        {"rightLayerSwitchDrivers", 6, "Right Switch for Layer 1", "Right Switch for Layer 6"},
        {"rightLayerLEDDrivers", 6, "Right LED for Layer 1", "Right LED for Layer 6"},
        {"leftLayerPeakLEDDrivers", 6, "Left Peak LED for Layer 1", "Left Peak LED for Layer 6"},
        {"rightLayerPeakLEDDrivers", 6, "Right Peak LED for Layer 1", "Right Peak LED for Layer 6"},
    };
    for (const sModelCase& modelCase : cases)
    {
        QObject* const model = controls.property(modelCase.mProperty).value<QObject*>();
        // Ends the test on a wrong count, since the rows read below rely on it.
        ASSERT_EQ(Count(model), modelCase.mCount) << modelCase.mProperty;
        for (int row = 0; row < modelCase.mCount; ++row)
        {
            QObject* const driver = Item(model, row);
            ASSERT_NE(driver, nullptr);
            // Inner rows have no literal name in the table: they must agree with their own
            // net-object name and be found in the registry under it.
            EXPECT_EQ(driver->objectName(), NetName(driver)) << modelCase.mProperty << " " << row;
            EXPECT_TRUE(Registered(NetName(driver).toStdString())) << NetName(driver).toStdString();
        }
        EXPECT_EQ(NetName(Item(model, 0)).toStdString(), modelCase.mFirst);
        EXPECT_EQ(NetName(Item(model, modelCase.mCount - 1)).toStdString(), modelCase.mLast);
    }
}

TEST_F(cEmbeddedSurfaceControlsTest, TheSingleDriversHaveTheirNamesAndTheTouchAndTurnOnesNoObjectName)
{
    // The half-size console is enough here: these drivers belong to the surface and not to a
    // strip.
    cEmbeddedSurfaceControls controls(nullptr, TRELON_HALF);
    const std::vector<std::pair<const char*, const char*>> named{
        {"preSwitchDriver", "Pre Switch"},       {"safesSwitchDriver", "Safes Switch"},
        {"freezeSwitchDriver", "Freeze Switch"}, {"copySwitchDriver", "Copy Switch"},
        {"pasteSwitchDriver", "Paste Switch"},   {"resetSwitchDriver", "Reset Switch"},
        {"assignSwitchDriver", "Assign Switch"}, {"geqSwitchDriver", "GEQ Switch"},
        {"rotaryModeDriver", "Rotary Mode Driver"}, {"leftViewSwitchDriver", "Left View Switch"},
        {"rightViewSwitchDriver", "Right View Switch"},
    };
    for (const auto& driverCase : named)
    {
        QObject* const driver = controls.property(driverCase.first).value<QObject*>();
        ASSERT_NE(driver, nullptr) << driverCase.first;
        EXPECT_EQ(driver->objectName().toStdString(), driverCase.second);
        EXPECT_EQ(NetName(driver).toStdString(), driverCase.second);
        EXPECT_TRUE(Registered(driverCase.second)) << driverCase.second;
    }
    // With no object name to compare, these are checked by the registry alone, which must hold the
    // expected name.
    const std::vector<std::pair<const char*, const char*>> unnamed{
        {"leftTouchAndTurnRotaryDriver", "Left Touch And Turn Rotary"},
        {"leftTouchAndTurnLEDDriver", "Left Touch And Turn LED"},
        {"rightTouchAndTurnRotaryDriver", "Right Touch And Turn Rotary"},
        {"rightTouchAndTurnLEDDriver", "Right Touch And Turn LED"},
    };
    for (const auto& driverCase : unnamed)
    {
        QObject* const driver = controls.property(driverCase.first).value<QObject*>();
        ASSERT_NE(driver, nullptr) << driverCase.first;
        EXPECT_TRUE(driver->objectName().isEmpty()) << driverCase.first;
        EXPECT_TRUE(Registered(driverCase.second)) << driverCase.second;
    }
}

// A unit type with the strips expected in its right bank: 12 or none.
struct sBankCase
{
    eUnitType mUnitType;
    int mRightStrips;
};

// gtest finds this by argument-dependent lookup, so it must stay in the namespace of sBankCase;
// failures then show the unit type and not the raw bytes.
void PrintTo(const sBankCase& bankCase, std::ostream* out)
{
    *out << "unit type " << int(bankCase.mUnitType);
}

// Adds the parameter to the fixture above, so its helpers serve here too.
class cEmbeddedSurfaceBankTest : public cEmbeddedSurfaceControlsTest, public ::testing::WithParamInterface<sBankCase>
{
};

TEST_P(cEmbeddedSurfaceBankTest, TheRightBankIsThereOnlyOnTheFullSizeConsole)
{
    cEmbeddedSurfaceControls controls(nullptr, GetParam().mUnitType);
    EXPECT_EQ(controls.GetLeftBankStripControls().count(), 12);
    EXPECT_EQ(controls.GetRightBankStripControls().count(), GetParam().mRightStrips);
    // The property seen by the pages must agree with the C++ getter; an empty bank is still a
    // model, with count 0 and not -1.
    EXPECT_EQ(Count(controls.property("rightBankStripControls").value<QObject*>()), GetParam().mRightStrips);
    // Strips 13 and 24 are the ends of the right bank, so both are registered or neither is.
    EXPECT_EQ(Registered("Fader on Strip 13"), GetParam().mRightStrips > 0);
    EXPECT_EQ(Registered("Fader on Strip 24"), GetParam().mRightStrips > 0);
    EXPECT_TRUE(Registered("Fader on Strip 12"));
    // Runs on across both banks: the left holds 0 to 11 and the right goes on at 12, up to 23 on
    // the full-size console.
    int strip = 0;
    for (const auto* bank : {&controls.GetLeftBankStripControls(), &controls.GetRightBankStripControls()})
    {
        for (cEmbeddedStripControls* controlsOfStrip : *bank)
        {
            EXPECT_EQ(controlsOfStrip->strip(), strip++);
        }
    }
}

// An unknown unit type is expected to have the left bank only, like the half-size console and the
// editor.
INSTANTIATE_TEST_SUITE_P(Consoles, cEmbeddedSurfaceBankTest,
                         ::testing::Values(sBankCase{TRELON_FULL, 12}, sBankCase{TRELON_HALF, 0},
                                           sBankCase{TRELON_EDITOR, 0}, sBankCase{UNIT_TYPE_UNKNOWN, 0}),
                         [](const ::testing::TestParamInfo<sBankCase>& info) {
                             // Test names may hold only letters, digits and underscores and must
                             // differ within the suite, hence the type's number.
                             return "UnitType" + std::to_string(int(info.param.mUnitType));
                         });

TEST_F(cEmbeddedSurfaceControlsTest, AStripsDriversAreNamedByItsNumber)
{
    // Strips are indexed from 0 but named from 1: index 4 gives "Strip 5".
    cEmbeddedStripControls strip(4, nullptr);
    const std::vector<std::pair<const char*, const char*>> named{
        {"rotaryColourDriver", "Rotary Colour on Strip 5"}, {"muteSwitchDriver", "Mute Switch on Strip 5"},
        {"dcaMuteLEDDriver", "Dca Mute LED on Strip 5"},    {"mixSwitchDriver", "Mix Switch on Strip 5"},
        {"mixSwitchLEDDriver", "Mix Switch LED on Strip 5"}, {"paflSwitchDriver", "Pafl Switch on Strip 5"},
        {"faderDriver", "Fader on Strip 5"},                {"faderTouchDriver", "FaderTouch on Strip 5"},
    };
    for (const auto& driverCase : named)
    {
        QObject* const driver = strip.property(driverCase.first).value<QObject*>();
        ASSERT_NE(driver, nullptr) << driverCase.first;
        EXPECT_EQ(driver->objectName().toStdString(), driverCase.second);
        EXPECT_TRUE(Registered(driverCase.second)) << driverCase.second;
    }
    QObject* const rotaries = strip.property("rotaryDrivers").value<QObject*>();
    ASSERT_EQ(Count(rotaries), 6);
    for (int rotary = 0; rotary < 6; ++rotary)
    {
        // Unlike the strips, the rotaries are named from 0, so the six run from "Rotary 0" to
        // "Rotary 5".
        const std::string name = "Rotary " + std::to_string(rotary) + " on Strip 5";
        EXPECT_EQ(Item(rotaries, rotary)->objectName().toStdString(), name);
        EXPECT_TRUE(Registered(name)) << name;
    }
    // The fader covers the whole word until the surface sends its range.
    EXPECT_EQ(strip.GetFaderDriver()->GetMaximumValue(), 0xFFFF);
}

TEST_F(cEmbeddedSurfaceControlsTest, AStripOutOfRangeIsTracedAndMadeAsTheLast)
{
    // Declared outside the capture so that the strip outlives it and can be examined below.
    std::unique_ptr<cEmbeddedStripControls> strip;
    const std::string traces = CaptureJVNetTraces([&strip] { strip = std::make_unique<cEmbeddedStripControls>(200, nullptr); });
    EXPECT_NE(traces.find("Embedded strip 200 out of range"), std::string::npos) << traces;
    // 200 is brought down to the last index, 23, whose drivers carry the name "Strip 24".
    EXPECT_EQ(strip->strip(), 23);
    EXPECT_TRUE(Registered("Fader on Strip 24"));
}

TEST_F(cEmbeddedSurfaceControlsTest, DestroyDriversUnregistersEveryDriverOnce)
{
    // The fixture's own objects are in the table already, so the counts below are taken relative
    // to this one.
    const ULONG before = gRegistryRouter->GetNameTable().GetEntryCount();
    {
        // The total is 459: the single drivers are 11 named and 4 touch-and-turn ones, and a
        // strip's 14 are 8 single drivers and 6 rotaries.
        cEmbeddedSurfaceControls controls(nullptr, TRELON_FULL);
        // 15 single drivers, 108 in the models and 14 on each of the 24 strips.
        EXPECT_EQ(gRegistryRouter->GetNameTable().GetEntryCount() - before, 15u + 108u + 24u * 14u);
        controls.DestroyDrivers();
        // Checked while the controls still exist, so it is DestroyDrivers that empties the table
        // and not the destructor.
        EXPECT_EQ(gRegistryRouter->GetNameTable().GetEntryCount(), before);
        EXPECT_FALSE(Registered("Pre Switch"));
        EXPECT_FALSE(Registered("Rotary 5 on Strip 24"));
        // A second call must find nothing left to do.
        controls.DestroyDrivers();
    }
    // The controls' destructor has run by now, after both calls, and must not have changed the
    // count either.
    EXPECT_EQ(gRegistryRouter->GetNameTable().GetEntryCount(), before);
}
} // namespace
