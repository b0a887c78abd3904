#pragma once

// A value format: how a raw 16-bit control value reads as a value text and a units text, by a
// format type, a number of decimal places and whether the units follow without a space. Value
// widgets, hover texts and value interpreters keep a const pointer to one they do not own and
// call its virtual InterpretValue; the formats of the project and of the effects derive from it
// and replace that. The static InterpretValue and JVCCValueInterpreter below are pure and may
// run on any thread; a format object is set on the GUI thread and carries no lock.
#include "JVNet/Core/Types.h"
#include "QtGUIComponents/ValueUnitStrings.h"

#include <QObject>
#include <QPair>
#include <QString>

class cJVCCFormat : public QObject
{
    Q_OBJECT
    Q_PROPERTY(eJVCCType jvCCType READ jvCCType WRITE setJvCCType)
    Q_PROPERTY(eJVCCTypeDecimalPlaces decimalPlaces READ decimalPlaces WRITE setDecimalPlaces)
    Q_PROPERTY(bool compressUnits READ compressUnits WRITE setCompressUnits)
public:
    // DONT_INTERPRET tells the value interpreters to show no text; formatted, it reads as NO_UNITS.
    enum eJVCCType : qint32
    {
        NO_UNITS = 0,
        GAIN_OFFSET_DB = 1,
        PADDED_GAIN_OFFSET_DB = 2,
        GAIN_OFFSET_DB_FORCE_ZERO = 3,
        GAIN_OFFSET_DB_NO_UNITS = 4,
        GAIN_OFFSET_DB_SUB_40 = 5,
        TIME_SEC = 6,
        TIME_SEC_INVERTED = 7,
        TIME_SEC_DOUBLED = 8,
        FREQ_HZ = 9,
        FREQ_HZ_COMPACT = 10,
        DELAY_TIME_SAMPLES = 11,
        TEMP_C = 12,
        TEMP_F = 13,
        DOUBLED_VALUE = 14,
        DONT_INTERPRET = 15,
        TIME_8_DOT_8_SECONDS = 16,
        RAW_DIVIDED_10 = 17,
        RAW_DIVIDED_100 = 18,
        RAW_DIVIDED_1000 = 19,
        RAW_DIVIDED_10000 = 20,
        RAW_PLUS_1 = 21,
        RAW_OFFSET = 22,
        RAW_OFFSET_DIVIDED_10 = 23,
        RAW_OFFSET_DIVIDED_100 = 24,
        RAW_HEX = 25,
        RAW_HEX_SHIFTED_1 = 26,
        DERIVED_TYPE = 27,
        PERCENTAGE = 28,
    };
    Q_ENUM(eJVCCType)

    enum eJVCCTypeDecimalPlaces : qint32
    {
        NO_DECIMAL_PLACES = 0,
        ONE_DECIMAL_PLACE = 1,
        TWO_DECIMAL_PLACES = 2,
        THREE_DECIMAL_PLACES = 3,
        FOUR_DECIMAL_PLACES = 4,
    };
    Q_ENUM(eJVCCTypeDecimalPlaces)

    explicit cJVCCFormat(QObject* parent = nullptr);
    explicit cJVCCFormat(eJVCCType type, eJVCCTypeDecimalPlaces places = NO_DECIMAL_PLACES,
                         bool compressUnits = false, QObject* parent = nullptr);

    // The uncreatable "JVCCFormat" of module "Trelon" 1.0, through which QML names the two
    // enumerations' keys, and the word types that its operations and the drivers' properties
    // carry ("UWORD", "UBYTE", "GAIN"), so that QML reads them as numbers. GUI thread, before
    // the first page loads; repeating it is harmless.
    static void RegisterQmlTypes();

    // The texts of value in type with places decimals; compressUnits drops the space before
    // the units. A type outside 0..28 formats as NO_UNITS. exponent is the pad offset (1/256
    // dB) of PADDED_GAIN_OFFSET_DB and unused by every other type.
    static cValueUnitStrings InterpretValue(UWORD value, double exponent, eJVCCType type,
                                            eJVCCTypeDecimalPlaces places, bool compressUnits);

    // The base type field, whatever a derived format calls its own types.
    eJVCCType GetType() const { return mType; }

    eJVCCType jvCCType() const { return mType; }
    eJVCCTypeDecimalPlaces decimalPlaces() const { return mDecimalPlaces; }
    bool compressUnits() const { return mCompressUnits; }
    void setJvCCType(eJVCCType type);
    void setDecimalPlaces(eJVCCTypeDecimalPlaces places);
    void setCompressUnits(bool compress);

    // The type the virtual InterpretValue formats by; a derived format returns its own.
    virtual eJVCCType GetFormatType() const;
    // (value text, units text) of value by this format's settings. Derived formats replace it.
    virtual QPair<QString, QString> InterpretValue(UWORD value, double exponent) const;
    // One text of the static formatter with the given type and this object's places and
    // compress flag; a derived format's own types are not consulted.
    Q_INVOKABLE virtual QString interpretValue(UWORD Value, double Exponent, eJVCCType Type) const;
    Q_INVOKABLE virtual QString interpretUnits(UWORD Value, double Exponent, eJVCCType Type) const;
    // One text of the virtual InterpretValue; QML may leave out the exponent (1.0).
    Q_INVOKABLE virtual QString interpretValue(UWORD Value, double Exponent = 1.0) const;
    Q_INVOKABLE virtual QString interpretUnits(UWORD Value, double Exponent = 1.0) const;

private:
    eJVCCType mType = NO_UNITS;
    eJVCCTypeDecimalPlaces mDecimalPlaces = NO_DECIMAL_PLACES;
    bool mCompressUnits = false;
};

// The rounding functions and the frequency texts of the formats, also for graph scales. Pure
// functions, any thread. Places outside 0..4 leave a number as it is.
namespace JVCCValueInterpreter
{
// Half away from zero to places decimals.
double RoundAndTruncate(cJVCCFormat::eJVCCTypeDecimalPlaces places, double value);
// Toward zero to places decimals; a negative number that becomes 0 loses its sign.
double Truncate(cJVCCFormat::eJVCCTypeDecimalPlaces places, double value);
// Hz below 100 with one decimal, whole Hz below 1000, kHz with two decimals.
cValueUnitStrings GetFrequencyStrings(double hz, bool compressUnits);
// As GetFrequencyStrings, with kHz to one decimal and the units "k".
cValueUnitStrings GetCompactFrequencyStrings(double hz, bool compressUnits);
// An axis label with no separate units: "1k", "1.00k", "100", "99.9".
QString GetFrequencyString(double hz, bool wholeNumbers);
// The word's gain in dB times factor, whole, with "+" above 0 ("+6", "0", "-6").
QString GetOffsetGainString(UWORD value, float factor);
} // namespace JVCCValueInterpreter
