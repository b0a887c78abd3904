// The drivers as QML sees them after the registration: module "JVDrivers" 1.0 with its types
// (not creatable), and the drivers' GAIN, UWORD and UBYTE values as numbers.
#include "tests/QtGUIComponents/Drivers/DriverTestSupport.h"

#include "QtGUIComponents/Drivers/QtContinuousControlDriverWrapper.h"
#include "QtGUIComponents/Drivers/QtSignalSlotListBoxDriver.h"
#include "QtGUIComponents/Drivers/QtSignalSlotMeterDriver.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>

#include <memory>

namespace
{
// Loads small QML documents against drivers made in C++ and reads the results back through
// properties of the created object. Type checks and arithmetic are done inside QML, so a value
// that reached it as an opaque type would fail there.
class DriverQmlTypesTest : public cDriverTest
{
};

TEST_F(DriverQmlTypesTest, PagesReadTheDriversValuesAsNumbers)
{
    cQtSignalSlotMeterDriver meter(nullptr, GAIN(-90 * 256), GAIN(2 * 256), 0x7FFF, -768, false, BALLISTICS_NONE,
                                   nullptr);
    // With a range of -90 to 2, 92 wide, the peak of -4 lies 86 above the bottom, so the page
    // should read 86 / 92. The gain stays in units of 1/256: -2560 / 256 = -10.
    meter.NewMeterValueLog(GAIN(-10 * 256), GAIN(-4 * 256));
    cQtSignalSlotListBoxDriver list(nullptr, nullptr, {10, 20, 30}, 50);
    list.SetCurrentIndex(2);
    // Declared after the drivers, so it is destroyed before them and its context never outlasts
    // the objects it names.
    QQmlEngine engine;
    engine.rootContext()->setContextProperty("meter", &meter);
    engine.rootContext()->setContextProperty("list", &list);
    QQmlComponent component(&engine);
    component.setData("import QtQml 2.15\n"
                      "import JVDrivers 1.0\n"
                      "QtObject {\n"
                      "    property bool numbers: typeof meter.gainValue === 'number' && typeof meter.gainPeak === 'number'"
                      "        && typeof meter.topOfMeter === 'number' && typeof list.Value === 'number'\n"
                      "    property real gain: meter.gainValue / 256\n"
                      "    property real peak: meter.peak\n"
                      "    property int value: list.Value\n"
                      "    property int nonLinear: QtContinuousControlDriverWrapper.NON_LINEAR\n"
                      "}\n",
                      QUrl());
    std::unique_ptr<QObject> page(component.create());
    // Stops here on a load error and prints the QML message, since the checks below dereference
    // the page.
    ASSERT_NE(page, nullptr) << component.errorString().toStdString();
    EXPECT_TRUE(page->property("numbers").toBool());
    EXPECT_DOUBLE_EQ(page->property("gain").toDouble(), -10.0);
    EXPECT_NEAR(page->property("peak").toDouble(), 86.0 / 92.0, 1e-6);
    EXPECT_EQ(page->property("value").toInt(), 30);
    EXPECT_EQ(page->property("nonLinear").toInt(), 1);

    // The same engine is used, so the refusal comes from the type's registration and not from a
    // missing module.
    QQmlComponent creating(&engine);
    creating.setData("import JVDrivers 1.0\nQtSignalSlotMeterDriver {}\n", QUrl());
    std::unique_ptr<QObject> refused(creating.create());
    EXPECT_EQ(refused, nullptr) << "drivers are made by their back ends";
    EXPECT_TRUE(creating.errorString().contains("created by their back ends")) << creating.errorString().toStdString();
}
} // namespace
