#pragma once

// The back end of the Control tab's "Dimmer" page: five rotaries over the surface's "LED Brightness"
// object (LEDs, switch backlights, touch-screen backlight, LED strip level and balance). Made on first
// use by the Control tab's lazy holder with the screen's control data, on the GUI thread, where it
// lives; the tab calls DestroyDrivers before it goes. The drivers are its Qt children. A change from
// the page needs the current user's control permission; one without it is refused and traced.
#include "JVNet/Core/Types.h"
#include "QtGUIComponents/ControlData.h"
#include "QtGUIComponents/Drivers/QtSignalSlotContinuousControllerDriver.h"

#include <QMetaObject>
#include <QObject>
#include <QString>

#include <array>
#include <string>

class cBrightnessSetupBackend : public QObject, public cControlData
{
    Q_OBJECT
    Q_PROPERTY(cQtSignalSlotContinuousControllerDriver* surfaceLEDDriver READ GetSurfaceLEDDriver CONSTANT)
    Q_PROPERTY(cQtSignalSlotContinuousControllerDriver* switchBacklightDriver READ GetSwitchBacklightDriver CONSTANT)
    Q_PROPERTY(cQtSignalSlotContinuousControllerDriver* touchScreenBacklightDriver READ GetTouchScreenBacklightDriver
                   CONSTANT)
    Q_PROPERTY(cQtSignalSlotContinuousControllerDriver* ledStripDriver READ GetLEDStripDriver CONSTANT)
    Q_PROPERTY(cQtSignalSlotContinuousControllerDriver* ledStripBalanceDriver READ GetLEDStripBalanceDriver CONSTANT)
    // Whether the current user may change the page's controls.
    Q_PROPERTY(bool controlAllowed READ IsControlAllowed NOTIFY controlAllowedChanged)
public:
    enum eDriver
    {
        SURFACE_LED = 0,
        SWITCH_BACKLIGHT = 1,
        TOUCH_SCREEN_BACKLIGHT = 2,
        LED_STRIP = 3,
        LED_STRIP_BALANCE = 4,
        NUMBER_OF_DRIVERS = 5,
    };

    // One rotary: the word in its name, its range and the brightness object's parameter.
    struct sDriverRow
    {
        const char* mWord;
        UWORD mMinimum;
        UWORD mMaximum;
        UWORD mParameter;
    };
    // In driver order; the LEDs and switch backlights never go fully dark from here.
    static constexpr std::array<sDriverRow, NUMBER_OF_DRIVERS> kDrivers = {{
        {"LED", 4, 1020, 0x1000},
        {"Switch Backlight", 4, 200, 0x1001},
        {"TFT", 0, 1020, 0x1002},
        {"LED Strip", 0, 1024, 0x1003},
        {"LED Strip Balance", 0, 2048, 0x1004},
    }};
    static constexpr const char* kNameFormat = "%s LED Brightness Rotary";
    static constexpr const char* kTargetName = "LED Brightness";
    static constexpr UBYTE kReadDivider = 50;

    cBrightnessSetupBackend(const cControlData& controlData, QObject* parent);
    ~cBrightnessSetupBackend() override;

    // The five links again, made (0) or removed (1).
    void CreateAssignments(UBYTE remove);
    // Releases the drivers' net objects; again, nothing.
    void DestroyDrivers();

    // The driver's own name before the screen's prefix: "LED LED Brightness Rotary".
    static std::string DriverName(eDriver driver);
    // The surface's object the drivers follow, with the surface's prefix.
    const std::string& GetTargetName() const { return mTargetName; }

    cQtSignalSlotContinuousControllerDriver* GetDriver(eDriver driver) const { return mDrivers[size_t(driver)]; }
    cQtSignalSlotContinuousControllerDriver* GetSurfaceLEDDriver() const { return GetDriver(SURFACE_LED); }
    cQtSignalSlotContinuousControllerDriver* GetSwitchBacklightDriver() const { return GetDriver(SWITCH_BACKLIGHT); }
    cQtSignalSlotContinuousControllerDriver* GetTouchScreenBacklightDriver() const
    {
        return GetDriver(TOUCH_SCREEN_BACKLIGHT);
    }
    cQtSignalSlotContinuousControllerDriver* GetLEDStripDriver() const { return GetDriver(LED_STRIP); }
    cQtSignalSlotContinuousControllerDriver* GetLEDStripBalanceDriver() const { return GetDriver(LED_STRIP_BALANCE); }

    bool IsControlAllowed() const;

    // A brightness as the page shows it: its share of its rotary's top, in whole percent (halves
    // up), written by the general percentage format. No format type gives a level of these lights
    // a unit of its own, and the word alone means nothing to a user. A word outside 0 to the top
    // counts as the nearer end; a top of 0 or less is traced and shows 0%.
    static QString LevelText(int word, int maximum);
    // The page's value controls ask with their word and driver.
    Q_INVOKABLE QString valueText(int word, QObject* driver) const;

    // What the page does when the connect signal comes: binds the touch-screen backlight's driver
    // to the screen's hardware control and turns the backlight full up. The system asks for it, so
    // the user's permission does not stand in its way.
    Q_INVOKABLE void connectTouchScreenRotaryToHardwareControl();

signals:
    // Emitted on behalf of the Control tab, which is asked to connect the hardware control.
    void connectTouchScreenBacklightBrightnessControl();
    void controlAllowedChanged();

private:
    void CreateUI();
    void FollowPermissionSource();

    std::array<cQtSignalSlotContinuousControllerDriver*, NUMBER_OF_DRIVERS> mDrivers{};
    const std::string mTargetName;
    QMetaObject::Connection mPermissionConnection;
    // Lets the system's own change past the permission gate.
    bool mSystemWrite = false;
    bool mDestroyed = false;
};
