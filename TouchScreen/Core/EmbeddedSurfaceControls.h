/*
 * Gives QML one object whose properties are drivers, in two forms: single drivers are raw pointers
 * read straight from the members, and numbered families are list models held by value and read
 * through getters. Making and linking are separate steps: the Make helpers take names or name
 * formats, while the Link helpers take finished drivers with an index, bank or path. One remove
 * flag, passed down from the public Link, picks between linking and unlinking.
 */
#pragma once

// The editor's on-screen stand-in for the console's hardware surface: one driver for each
// surface-wide switch, LED, encoder and rotary (pre, safes, freeze, copy, paste, reset, assign,
// GEQ fader flip, the encoder-function switches, 24 soft keys, the view switches, the custom and
// touch-and-turn rotaries, the layer switches and peak LEDs) and the strip controls of both fader
// banks, each linked to the surface object the hardware control drives. The right bank is there
// only on the full-size console. The UI manager holder makes the one set and shows it to QML as
// embeddedSurfaceControls.
//
// GUI thread: made, linked and destroyed there. Link only queues link commands; each driver
// takes the message-poll lock itself when its net object goes.
#include "JVNet/Core/DiscoveryObjectBase.h"
#include "JVNet/Core/Types.h"
#include "QtGUIComponents/Drivers/QtBooleanSwitchDriver.h"
#include "QtGUIComponents/Drivers/QtIntegerSwitchDriver.h"
#include "QtGUIComponents/Drivers/QtSignalSlotContinuousControllerDriver.h"
#include "QtGUIComponents/QQmlObjectListModel.h"
#include "TouchScreen/Core/EmbeddedStripControls.h"

#include <QObject>

#include <string>

// Each property is CONSTANT and so has no change signal: QML may keep the first value it reads. A
// driver pointer read while null, or replaced later, would stay stale in the bindings. Keep the
// pointers fixed once the object has been shown, and change only what the drivers are linked to.
class cEmbeddedSurfaceControls : public QObject
{
    Q_OBJECT
    Q_PROPERTY(cQtBooleanSwitchDriver* preSwitchDriver MEMBER mPreSwitchDriver CONSTANT)
    Q_PROPERTY(cQtBooleanSwitchDriver* safesSwitchDriver MEMBER mSafesSwitchDriver CONSTANT)
    Q_PROPERTY(cQtBooleanSwitchDriver* freezeSwitchDriver MEMBER mFreezeSwitchDriver CONSTANT)
    Q_PROPERTY(cQtBooleanSwitchDriver* copySwitchDriver MEMBER mCopySwitchDriver CONSTANT)
    Q_PROPERTY(cQtBooleanSwitchDriver* pasteSwitchDriver MEMBER mPasteSwitchDriver CONSTANT)
    Q_PROPERTY(cQtBooleanSwitchDriver* resetSwitchDriver MEMBER mResetSwitchDriver CONSTANT)
    Q_PROPERTY(cQtBooleanSwitchDriver* assignSwitchDriver MEMBER mAssignSwitchDriver CONSTANT)
    Q_PROPERTY(cQtBooleanSwitchDriver* geqSwitchDriver MEMBER mGeqSwitchDriver CONSTANT)
    Q_PROPERTY(cQtIntegerSwitchDriver* rotaryModeDriver MEMBER mRotaryModeDriver CONSTANT)
    Q_PROPERTY(QObject* rotaryModeSwitchDrivers READ rotaryModeSwitchDrivers CONSTANT)
    Q_PROPERTY(QObject* rotaryModeLEDDrivers READ rotaryModeLEDDrivers CONSTANT)
    Q_PROPERTY(QObject* softkeySwitchDrivers READ softkeySwitchDrivers CONSTANT)
    Q_PROPERTY(QObject* softkeyLEDDrivers READ softkeyLEDDrivers CONSTANT)
    Q_PROPERTY(cQtBooleanSwitchDriver* leftViewSwitchDriver MEMBER mLeftViewSwitchDriver CONSTANT)
    Q_PROPERTY(QObject* leftCustomRotaryDrivers READ leftCustomRotaryDrivers CONSTANT)
    Q_PROPERTY(QObject* leftCustomRotaryColourDrivers READ leftCustomRotaryColourDrivers CONSTANT)
    Q_PROPERTY(cQtBooleanSwitchDriver* rightViewSwitchDriver MEMBER mRightViewSwitchDriver CONSTANT)
    Q_PROPERTY(QObject* rightCustomRotaryDrivers READ rightCustomRotaryDrivers CONSTANT)
    Q_PROPERTY(QObject* rightCustomRotaryColourDrivers READ rightCustomRotaryColourDrivers CONSTANT)
    Q_PROPERTY(cQtSignalSlotContinuousControllerDriver* leftTouchAndTurnRotaryDriver MEMBER
                   mLeftTouchAndTurnRotaryDriver CONSTANT)
    Q_PROPERTY(cQtBooleanSwitchDriver* leftTouchAndTurnLEDDriver MEMBER mLeftTouchAndTurnLEDDriver CONSTANT)
    Q_PROPERTY(cQtSignalSlotContinuousControllerDriver* rightTouchAndTurnRotaryDriver MEMBER
                   mRightTouchAndTurnRotaryDriver CONSTANT)
    Q_PROPERTY(cQtBooleanSwitchDriver* rightTouchAndTurnLEDDriver MEMBER mRightTouchAndTurnLEDDriver CONSTANT)
    Q_PROPERTY(QObject* leftLayerSwitchDrivers READ leftLayerSwitchDrivers CONSTANT)
    Q_PROPERTY(QObject* leftLayerLEDDrivers READ leftLayerLEDDrivers CONSTANT)
    Q_PROPERTY(QObject* rightLayerSwitchDrivers READ rightLayerSwitchDrivers CONSTANT)
    Q_PROPERTY(QObject* rightLayerLEDDrivers READ rightLayerLEDDrivers CONSTANT)
    Q_PROPERTY(QObject* leftLayerPeakLEDDrivers READ leftLayerPeakLEDDrivers CONSTANT)
    Q_PROPERTY(QObject* rightLayerPeakLEDDrivers READ rightLayerPeakLEDDrivers CONSTANT)
    Q_PROPERTY(QObject* leftBankStripControls READ leftBankStripControls CONSTANT)
    Q_PROPERTY(QObject* rightBankStripControls READ rightBankStripControls CONSTANT)
public:
    // The element type is kept for the C++ side, so the Make and Link helpers work on typed
    // drivers without casts, while QML receives the same models as plain QObject pointers.
    typedef QQmlObjectListModel<cQtBooleanSwitchDriver> tSwitches;
    typedef QQmlObjectListModel<cQtIntegerSwitchDriver> tIntegers;
    typedef QQmlObjectListModel<cQtSignalSlotContinuousControllerDriver> tRotaries;
    typedef QQmlObjectListModel<cEmbeddedStripControls> tStrips;

    // The rotary-mode and layer counts are both 6 but are independent constants. Use the one that
    // belongs to the family being indexed, or a change to either would silently break the other's
    // loops.
    static constexpr int kNumberOfRotaryModes = 6;
    static constexpr int kNumberOfSoftKeys = 24;
    static constexpr int kNumberOfCustomRotaries = 3;
    static constexpr int kNumberOfLayers = 6;
    static constexpr UWORD kSwitchParameter = 0x1000;

    // The right bank when the surface discovery object reports the full-size console.
    explicit cEmbeddedSurfaceControls(QObject* parent);
    // The same for the unit type given.
    cEmbeddedSurfaceControls(QObject* parent, eUnitType unitType);
    // The models are value members, so they are destroyed after this destructor's body and before
    // the QObject base, which deletes child objects last. A driver parented to this object
    // therefore outlives the model that lists it.
    ~cEmbeddedSurfaceControls() override;

    // Makes every link, the strips' last, or removes them when remove is true.
    void Link(bool remove);
    // Unregisters every driver's net object, the strips' too.
    void DestroyDrivers();

    // These getters return the address of a member, so the result is not null and stays the same
    // for the object's life. Keep them as property readers: an object handed out by a Q_INVOKABLE
    // can pass to the QML engine's ownership if it has no parent, and the engine must not delete a
    // member.
    QObject* rotaryModeSwitchDrivers() { return &mRotaryModeSwitchDrivers; }
    QObject* rotaryModeLEDDrivers() { return &mRotaryModeLEDDrivers; }
    QObject* softkeySwitchDrivers() { return &mSoftkeySwitchDrivers; }
    QObject* softkeyLEDDrivers() { return &mSoftkeyLEDDrivers; }
    QObject* leftCustomRotaryDrivers() { return &mLeftCustomRotaryDrivers; }
    QObject* leftCustomRotaryColourDrivers() { return &mLeftCustomRotaryColourDrivers; }
    QObject* rightCustomRotaryDrivers() { return &mRightCustomRotaryDrivers; }
    QObject* rightCustomRotaryColourDrivers() { return &mRightCustomRotaryColourDrivers; }
    QObject* leftLayerSwitchDrivers() { return &mLeftLayerSwitchDrivers; }
    QObject* leftLayerLEDDrivers() { return &mLeftLayerLEDDrivers; }
    QObject* rightLayerSwitchDrivers() { return &mRightLayerSwitchDrivers; }
    QObject* rightLayerLEDDrivers() { return &mRightLayerLEDDrivers; }
    QObject* leftLayerPeakLEDDrivers() { return &mLeftLayerPeakLEDDrivers; }
    QObject* rightLayerPeakLEDDrivers() { return &mRightLayerPeakLEDDrivers; }
    QObject* leftBankStripControls() { return &mLeftBankStripControls; }
    // Returns a model on every unit type. Where there is no right bank, callers have to look at
    // the model's row count, as a null test would not tell them.
    QObject* rightBankStripControls() { return &mRightBankStripControls; }
    // Typed access for C++ callers. Bind the result to a reference, since a QObject model cannot
    // be copied, and do not keep it longer than this object.
    const tStrips& GetLeftBankStripControls() const { return mLeftBankStripControls; }
    const tStrips& GetRightBankStripControls() const { return mRightBankStripControls; }

private:
    // The three singular makers return one driver for a member pointer to hold; the plural ones
    // below fill a model passed by reference, with one name format for the whole family.
    cQtBooleanSwitchDriver* MakeSwitch(const char* name);
    cQtIntegerSwitchDriver* MakeInteger(const char* name);
    cQtSignalSlotContinuousControllerDriver* MakeRotary(const char* name);
    void MakeSwitches(tSwitches& model, const char* format, int count);
    void MakeIntegers(tIntegers& model, const char* format, int count);
    // Takes the rotaries and their colours together, as LinkCustomRotaries does, so that the two
    // models can be kept in step row by row.
    void MakeCustomRotaries(tRotaries& rotaries, tIntegers& colours, const char* rotaryFormat,
                            const char* colourFormat);
    // Serves either side, since left and right have models of the same types; firstRotary is what
    // tells the sides' numbering apart. The models are const here because linking acts on the
    // drivers, not on the lists.
    void LinkCustomRotaries(const tRotaries& rotaries, const tIntegers& colours, int firstRotary, bool remove);
    void LinkLayers(const tSwitches& switches, const tSwitches& leds, const tSwitches& peaks, int bank, bool remove);
    // Takes the base class, so that one body can serve different kinds of switch driver.
    void LinkSwitch(cQtSwitchDriverBase* driver, const std::string& path, bool remove);

    // The single drivers start out null, so a path that reads one before it is made sees null and
    // not a wild pointer.
    cQtBooleanSwitchDriver* mPreSwitchDriver = nullptr;
    cQtBooleanSwitchDriver* mSafesSwitchDriver = nullptr;
    cQtBooleanSwitchDriver* mFreezeSwitchDriver = nullptr;
    cQtBooleanSwitchDriver* mCopySwitchDriver = nullptr;
    cQtBooleanSwitchDriver* mPasteSwitchDriver = nullptr;
    cQtBooleanSwitchDriver* mResetSwitchDriver = nullptr;
    cQtBooleanSwitchDriver* mAssignSwitchDriver = nullptr;
    cQtBooleanSwitchDriver* mGeqSwitchDriver = nullptr;
    cQtIntegerSwitchDriver* mRotaryModeDriver = nullptr;
    tSwitches mRotaryModeSwitchDrivers;
    // The rotary-mode and soft-key LEDs use integer drivers, which can carry more than on or off;
    // the layer and touch-and-turn LEDs are boolean. A QML delegate cannot treat the two kinds
    // alike.
    tIntegers mRotaryModeLEDDrivers;
    tSwitches mSoftkeySwitchDrivers;
    tIntegers mSoftkeyLEDDrivers;
    cQtBooleanSwitchDriver* mLeftViewSwitchDriver = nullptr;
    tRotaries mLeftCustomRotaryDrivers;
    tIntegers mLeftCustomRotaryColourDrivers;
    cQtBooleanSwitchDriver* mRightViewSwitchDriver = nullptr;
    tRotaries mRightCustomRotaryDrivers;
    tIntegers mRightCustomRotaryColourDrivers;
    cQtSignalSlotContinuousControllerDriver* mLeftTouchAndTurnRotaryDriver = nullptr;
    cQtBooleanSwitchDriver* mLeftTouchAndTurnLEDDriver = nullptr;
    cQtSignalSlotContinuousControllerDriver* mRightTouchAndTurnRotaryDriver = nullptr;
    cQtBooleanSwitchDriver* mRightTouchAndTurnLEDDriver = nullptr;
    tSwitches mLeftLayerSwitchDrivers;
    tSwitches mLeftLayerLEDDrivers;
    tSwitches mRightLayerSwitchDrivers;
    tSwitches mRightLayerLEDDrivers;
    tSwitches mLeftLayerPeakLEDDrivers;
    tSwitches mRightLayerPeakLEDDrivers;
    // Members are destroyed in reverse order of declaration, so the two strip models go before the
    // driver models above.
    tStrips mLeftBankStripControls;
    tStrips mRightBankStripControls;
};
