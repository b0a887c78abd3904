#pragma once

// The on-screen controls of one fader strip of the surface: six strip rotaries and their colour,
// the mute, DCA-mute LED, mix, mix LED and PAFL switches, the fader and its touch. Each driver has a
// net object of its own and is linked to the surface object the hardware control drives, so that a
// touch on screen moves the surface as the hardware would. Strip s (0 to 23) is strip s % 12 of the
// left bank (s below 12) or of the right bank.
//
// Made, linked and destroyed on the GUI thread by the embedded surface controls; Link only queues
// link commands and each driver takes the message-poll lock itself.
#include "JVNet/Core/Types.h"
#include "QtGUIComponents/Drivers/QtBooleanSwitchDriver.h"
#include "QtGUIComponents/Drivers/QtIntegerSwitchDriver.h"
#include "QtGUIComponents/Drivers/QtSignalSlotContinuousControllerDriver.h"
#include "QtGUIComponents/QQmlObjectListModel.h"

#include <QObject>

#include <string>

class cEmbeddedStripControls : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QObject* rotaryDrivers READ rotaryDrivers CONSTANT)
    Q_PROPERTY(cQtIntegerSwitchDriver* rotaryColourDriver MEMBER mRotaryColourDriver CONSTANT)
    Q_PROPERTY(cQtBooleanSwitchDriver* muteSwitchDriver MEMBER mMuteSwitchDriver CONSTANT)
    Q_PROPERTY(cQtBooleanSwitchDriver* dcaMuteLEDDriver MEMBER mDcaMuteLEDDriver CONSTANT)
    Q_PROPERTY(cQtBooleanSwitchDriver* mixSwitchDriver MEMBER mMixSwitchDriver CONSTANT)
    Q_PROPERTY(cQtBooleanSwitchDriver* mixSwitchLEDDriver MEMBER mMixSwitchLEDDriver CONSTANT)
    Q_PROPERTY(cQtBooleanSwitchDriver* paflSwitchDriver MEMBER mPaflSwitchDriver CONSTANT)
    Q_PROPERTY(cQtSignalSlotContinuousControllerDriver* faderDriver MEMBER mFaderDriver CONSTANT)
    Q_PROPERTY(cQtBooleanSwitchDriver* faderTouchDriver MEMBER mFaderTouchDriver CONSTANT)
    Q_PROPERTY(int strip READ strip CONSTANT)
public:
    static constexpr UBYTE kNumberOfStrips = 24;
    static constexpr UBYTE kStripsPerBank = 12;
    static constexpr int kNumberOfRotaries = 6;
    // The bank rotaries object's parameters: values from 0x1000, ranges from 0x1054, 12 a rotary row.
    static constexpr UWORD kRotaryValueBase = 0x1000;
    static constexpr UWORD kRotaryRangeBase = 0x1054;
    static constexpr UWORD kSwitchParameter = 0x1000;
    static constexpr UWORD kFaderValueParameter = 0x1000;
    static constexpr UWORD kFaderTouchParameter = 0x1001;
    static constexpr UWORD kFaderRangeParameter = 0x1002;
    // The drivers' read divider and the continuous drivers' range.
    static constexpr UBYTE kReadDivider = 50;
    static constexpr UWORD kMaximum = 0xFFFF;

    // A strip above 23 is traced and made as strip 23, whose names stay within the surface's.
    cEmbeddedStripControls(UBYTE strip, QObject* parent);
    ~cEmbeddedStripControls() override;

    // The path of a surface object: its bare name when no surface is connected, or when the
    // surface serves local objects and this process has one of that name; else behind the
    // surface's host prefix. An editor online with local objects serves only some of the surface's
    // objects itself (its bank switcher among them); the hardware controls stay the console's.
    // GUI thread; takes the message-poll lock for the look-up.
    static std::string SurfacePath(const std::string& name);

    // Makes every link, or removes them when remove is true.
    void Link(bool remove);
    // Unregisters every driver's net object; the drivers stay, unlinked.
    void DestroyDrivers();

    QObject* rotaryDrivers() { return &mRotaryDrivers; }
    int strip() const { return mStrip; }
    const QQmlObjectListModel<cQtSignalSlotContinuousControllerDriver>& GetRotaryDrivers() const
    {
        return mRotaryDrivers;
    }
    cQtIntegerSwitchDriver* GetRotaryColourDriver() const { return mRotaryColourDriver; }
    cQtBooleanSwitchDriver* GetMuteSwitchDriver() const { return mMuteSwitchDriver; }
    cQtBooleanSwitchDriver* GetDcaMuteLEDDriver() const { return mDcaMuteLEDDriver; }
    cQtBooleanSwitchDriver* GetMixSwitchDriver() const { return mMixSwitchDriver; }
    cQtBooleanSwitchDriver* GetMixSwitchLEDDriver() const { return mMixSwitchLEDDriver; }
    cQtBooleanSwitchDriver* GetPaflSwitchDriver() const { return mPaflSwitchDriver; }
    cQtSignalSlotContinuousControllerDriver* GetFaderDriver() const { return mFaderDriver; }
    cQtBooleanSwitchDriver* GetFaderTouchDriver() const { return mFaderTouchDriver; }

private:
    cQtBooleanSwitchDriver* MakeSwitch(const char* format);

    const UBYTE mStrip;
    QQmlObjectListModel<cQtSignalSlotContinuousControllerDriver> mRotaryDrivers;
    cQtIntegerSwitchDriver* mRotaryColourDriver = nullptr;
    cQtBooleanSwitchDriver* mMuteSwitchDriver = nullptr;
    cQtBooleanSwitchDriver* mDcaMuteLEDDriver = nullptr;
    cQtBooleanSwitchDriver* mMixSwitchDriver = nullptr;
    cQtBooleanSwitchDriver* mMixSwitchLEDDriver = nullptr;
    cQtBooleanSwitchDriver* mPaflSwitchDriver = nullptr;
    cQtSignalSlotContinuousControllerDriver* mFaderDriver = nullptr;
    cQtBooleanSwitchDriver* mFaderTouchDriver = nullptr;
};
