/*
 * Publishes fixed tables and numbers to both C++ and QML through one shared object. Seven lists of
 * function codes each have a list of names beside them, and both kinds are handed out by const
 * getters that back constant properties, so a reader cannot alter them through this interface. The
 * per-model numbers are static constants: C++ can use them without an instance, while QML reaches
 * them as properties of the object, which therefore has to exist before a page reads it.
 */
#pragma once

// The IP controllers' vocabulary for the set-up pages: which key, input, output, fader and rotary
// functions each may be given (codes and display names, in the order the pages list them) and the
// layout constants of each model. Made once by the program's graphics set-up before any page loads
// and never deleted; the names are fixed at construction. Read-only after that, GUI thread. QML
// reads it as the singleton IPCtlr of "Forms.Setup.Controllers".
#include "JVNet/Core/Types.h"

#include <QObject>
#include <QStringList>
#include <QVariantList>

class QQmlEngine;
class QJSEngine;

// Every property is CONSTANT and has no NOTIFY signal, so a QML binding does not follow a later
// change. The lists have to be complete before QML first reads them.
class cIPCtlrDefines : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QVariantList channelStripFunctions READ GetChannelStripFunctions CONSTANT)
    Q_PROPERTY(QVariantList allSoftKeyFunctions READ GetAllSoftKeyFunctions CONSTANT)
    Q_PROPERTY(QVariantList allGPOFunctions READ GetAllGPOFunctions CONSTANT)
    Q_PROPERTY(QVariantList allGPIFunctions READ GetAllGPIFunctions CONSTANT)
    Q_PROPERTY(QVariantList faderFunctions READ GetFaderFunctions CONSTANT)
    Q_PROPERTY(QVariantList rotaryMainFunctions READ GetRotaryMainFunctions CONSTANT)
    Q_PROPERTY(QVariantList rotaryShiftFunctions READ GetRotaryShiftFunctions CONSTANT)
    Q_PROPERTY(QStringList channelStripFunctionNames READ GetChannelStripFunctionNames CONSTANT)
    Q_PROPERTY(QStringList allSoftKeyFunctionNames READ GetAllSoftKeyFunctionNames CONSTANT)
    Q_PROPERTY(QStringList allGPOFunctionNames READ GetAllGPOFunctionNames CONSTANT)
    Q_PROPERTY(QStringList allGPIFunctionNames READ GetAllGPIFunctionNames CONSTANT)
    Q_PROPERTY(QStringList faderFunctionNames READ GetFaderFunctionNames CONSTANT)
    Q_PROPERTY(QStringList rotaryMainFunctionNames READ GetRotaryMainFunctionNames CONSTANT)
    Q_PROPERTY(QStringList rotaryShiftFunctionNames READ GetRotaryShiftFunctionNames CONSTANT)
    Q_PROPERTY(int cy1NumChannelStrips MEMBER kCY1NumChannelStrips CONSTANT)
    Q_PROPERTY(int cy6NumChannelStrips MEMBER kCY6NumChannelStrips CONSTANT)
    Q_PROPERTY(int cy8NumChannelStrips MEMBER kCY8NumChannelStrips CONSTANT)
    Q_PROPERTY(int gpioNumChannelStrips MEMBER kGPIONumChannelStrips CONSTANT)
    Q_PROPERTY(int cy1LayerKeyStartIndex MEMBER kCY1LayerKeyStartIndex CONSTANT)
    Q_PROPERTY(int cy6LayerKeyStartIndex MEMBER kCY6LayerKeyStartIndex CONSTANT)
    Q_PROPERTY(int cy8LayerKeyStartIndex MEMBER kCY8LayerKeyStartIndex CONSTANT)
    Q_PROPERTY(int gpioLayerKeyStartIndex MEMBER kGPIOLayerKeyStartIndex CONSTANT)
    Q_PROPERTY(int cy1ViewKeyIndex MEMBER kCY1ViewKeyIndex CONSTANT)
    Q_PROPERTY(int cy6ViewKeyIndex MEMBER kCY6ViewKeyIndex CONSTANT)
    Q_PROPERTY(int cy8ViewKeyIndex MEMBER kCY8ViewKeyIndex CONSTANT)
    Q_PROPERTY(int gpioViewKeyIndex MEMBER kGPIOViewKeyIndex CONSTANT)
    Q_PROPERTY(int ipCtlrUnitNameLength MEMBER kIPCtlrUnitNameLength CONSTANT)
    Q_PROPERTY(UWORD ipCtlrCCMin MEMBER kIPCtlrCCMin CONSTANT)
    Q_PROPERTY(UWORD ipCtlrCCMax MEMBER kIPCtlrCCMax CONSTANT)
    Q_PROPERTY(UBYTE sceneSelectFactor MEMBER kSceneSelectFactor CONSTANT)
    Q_PROPERTY(UBYTE sceneSelectMaxRange MEMBER kSceneSelectMaxRange CONSTANT)
public:
    // The first one made becomes the instance.
    explicit cIPCtlrDefines(QObject* parent = nullptr);
    ~cIPCtlrDefines() override;

    // Null, with the error trace, before start-up made the instance.
    static cIPCtlrDefines* Instance();
    // This has the callback form that Qt's singleton type registration takes. By Qt's rule the
    // engine owns the object such a callback returns unless it is marked as C++ owned, which
    // matters for an object that has to outlive the engine.
    static cIPCtlrDefines* SingletonProvider(QQmlEngine* engine, QJSEngine* scriptEngine);

    // The getters return references to the members, so C++ callers copy nothing, but a kept
    // reference is good only as long as the object lives.
    const QVariantList& GetChannelStripFunctions() const { return mChannelStripFunctions; }
    const QVariantList& GetAllSoftKeyFunctions() const { return mAllSoftKeyFunctions; }
    const QVariantList& GetAllGPOFunctions() const { return mAllGPOFunctions; }
    const QVariantList& GetAllGPIFunctions() const { return mAllGPIFunctions; }
    const QVariantList& GetFaderFunctions() const { return mFaderFunctions; }
    const QVariantList& GetRotaryMainFunctions() const { return mRotaryMainFunctions; }
    const QVariantList& GetRotaryShiftFunctions() const { return mRotaryShiftFunctions; }
    // Names are separate from codes: row n of a name list describes row n of its code list only
    // while both are filled in the same order, so insert or remove in both at once.
    const QStringList& GetChannelStripFunctionNames() const { return mChannelStripFunctionNames; }
    const QStringList& GetAllSoftKeyFunctionNames() const { return mAllSoftKeyFunctionNames; }
    const QStringList& GetAllGPOFunctionNames() const { return mAllGPOFunctionNames; }
    const QStringList& GetAllGPIFunctionNames() const { return mAllGPIFunctionNames; }
    const QStringList& GetFaderFunctionNames() const { return mFaderFunctionNames; }
    const QStringList& GetRotaryMainFunctionNames() const { return mRotaryMainFunctionNames; }
    const QStringList& GetRotaryShiftFunctionNames() const { return mRotaryShiftFunctionNames; }

    static constexpr int kCY1NumChannelStrips = 1;
    static constexpr int kCY6NumChannelStrips = 6;
    static constexpr int kCY8NumChannelStrips = 8;
    static constexpr int kGPIONumChannelStrips = 8;
    // -1 is no list position; test for a negative value before using a start index or view key
    // index.
    static constexpr int kCY1LayerKeyStartIndex = -1;
    // Two indices per strip come before this one: 2 * 6 = 12, and for the next model 2 * 8 = 16.
    // Nothing derives it from the strip count, so a change there has to be carried over by hand.
    static constexpr int kCY6LayerKeyStartIndex = 12;
    static constexpr int kCY8LayerKeyStartIndex = 16;
    static constexpr int kGPIOLayerKeyStartIndex = -1;
    static constexpr int kCY1ViewKeyIndex = -1;
    // Six past the model's layer key start, 12 + 6 = 18, as 16 + 6 = 22 below; the two constants
    // have to move together.
    static constexpr int kCY6ViewKeyIndex = 18;
    static constexpr int kCY8ViewKeyIndex = 22;
    static constexpr int kGPIOViewKeyIndex = -1;
    static constexpr int kIPCtlrUnitNameLength = 16;
    static constexpr UWORD kIPCtlrCCMin = 0x4500;
    // 35328 in decimal, above the signed 16-bit maximum of 32767. Held in a signed 16-bit variable
    // it would turn into -30208 and fall below the minimum, so keep range checks unsigned or in
    // int.
    static constexpr UWORD kIPCtlrCCMax = 0x8A00;
    // A multiple of this soon outgrows a UBYTE: 3 * 100 is already 300, so keep products in a
    // wider type.
    static constexpr UBYTE kSceneSelectFactor = 100;
    static constexpr UBYTE kSceneSelectMaxRange = 19;

private:
    QVariantList mChannelStripFunctions;
    QVariantList mAllSoftKeyFunctions;
    QVariantList mAllGPOFunctions;
    QVariantList mAllGPIFunctions;
    QVariantList mFaderFunctions;
    QVariantList mRotaryMainFunctions;
    QVariantList mRotaryShiftFunctions;
    QStringList mChannelStripFunctionNames;
    QStringList mAllSoftKeyFunctionNames;
    QStringList mAllGPOFunctionNames;
    QStringList mAllGPIFunctionNames;
    QStringList mFaderFunctionNames;
    QStringList mRotaryMainFunctionNames;
    QStringList mRotaryShiftFunctionNames;
};

// Made by InitGraphicsGlobals; never deleted.
extern cIPCtlrDefines* gIPCtlrDefines;
