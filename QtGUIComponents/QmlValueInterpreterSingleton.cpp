/*
 * Turns a raw control word into display text for QML. Each interpret method passes its arguments
 * to Interpret, which picks one of three formatters by the type number and the wanted format set
 * and returns value and units as a pair; the method then takes one half or joins both. The object
 * holds no data, so calls do not depend on each other. Instance and SingletonProvider hand out the
 * object that gQmlValueInterpreterSingleton points to.
 */
#include "QtGUIComponents/QmlValueInterpreterSingleton.h"

#include "Common/TouchScreen/FXUnits/FXCCFormat.h"
#include "JVNet/Core/Trace.h"
#include "QtGUIComponents/ProjectCCFormat.h"
#include "QtGUIComponents/WidgetGraphicsGlobals.h"

#include <QQmlEngine>

namespace
{
// What every call hands the formats besides the value: units follow without a space, and the
// exponent of all but the exponent operation.
constexpr bool kCompressUnits = true;
constexpr double kDefaultExponent = -5120.0;
// The border between the general formats and the two derived sets; Interpret compares with it
// before casting the number to any of the format enumerations.
constexpr int kFirstDerivedType = cJVCCFormat::DERIVED_TYPE;

// An int as it is; anything else by conversion, and below the derived types if that fails.
int TypeNumber(const QVariant& type)
{
    if (type.userType() == QMetaType::Int)
    {
        return type.toInt();
    }
    // The flag is needed because a failed conversion also returns 0, which could not be told from
    // a real type 0.
    bool converted = false;
    const int number = type.toInt(&converted);
    return converted ? number : cJVCCFormat::NO_UNITS;
}

// Both derived sets number their types from the same start, so the number alone cannot tell which
// set is meant and the caller has to say.
enum class eFormats
{
    PROJECT,
    FX
};

// Value text first, units text second; the callers rely on this order.
typedef QPair<QString, QString> tTexts;

// The project's and the effects' texts come without the QObject their static InterpretValue
// returns: a binding reads them once.
tTexts Interpret(UWORD value, double exponent, const QVariant& type, cJVCCFormat::eJVCCTypeDecimalPlaces places,
                 eFormats formats)
{
    const int number = TypeNumber(type);
    // General types leave here whatever the format set, so for them the FX operation gives the
    // same texts as interpretValueAndUnits.
    if (number < kFirstDerivedType)
    {
        const cValueUnitStrings texts =
            cJVCCFormat::InterpretValue(value, exponent, cJVCCFormat::eJVCCType(number), places, kCompressUnits);
        return qMakePair(texts.value(), texts.units());
    }
    // The effects' formatter takes no exponent, so the one passed in has no effect on this path.
    if (formats == eFormats::FX)
    {
        return cFXCCFormat::Texts(value, cFXCCFormat::eFXCCType(number), places, kCompressUnits);
    }
    return cProjectCCFormat::Texts(value, exponent, cProjectCCFormat::eProjectCCType(number), places, kCompressUnits);
}

QString Joined(const tTexts& texts, const QString& separator)
{
    // The separator goes in even when the units text is empty, and then ends the result.
    return texts.first + separator + texts.second;
}
} // namespace

cQmlValueInterpreterSingleton::cQmlValueInterpreterSingleton(QObject* parent) : QObject(parent)
{
}

cQmlValueInterpreterSingleton* cQmlValueInterpreterSingleton::Instance()
{
    // A missing instance is traced but still returned as null, so callers have to test the result.
    if (gQmlValueInterpreterSingleton == nullptr)
    {
        DEBUG_ERR_TRACE("gQmlValueInterpreterSingleton is null");
    }
    return gQmlValueInterpreterSingleton;
}

QObject* cQmlValueInterpreterSingleton::SingletonProvider(QQmlEngine*, QJSEngine*)
{
    cQmlValueInterpreterSingleton* const interpreter = Instance();
    if (interpreter != nullptr)
    {
        // The engine would otherwise delete the interpreter with itself.
        QQmlEngine::setObjectOwnership(interpreter, QQmlEngine::CppOwnership);
    }
    return interpreter;
}

QString cQmlValueInterpreterSingleton::interpretValue(UWORD Value, QVariant Type,
                                                      cJVCCFormat::eJVCCTypeDecimalPlaces DecimalPlaces) const
{
    return Interpret(Value, kDefaultExponent, Type, DecimalPlaces, eFormats::PROJECT).first;
}

QString cQmlValueInterpreterSingleton::interpretUnits(UWORD Value, QVariant Type,
                                                      cJVCCFormat::eJVCCTypeDecimalPlaces DecimalPlaces) const
{
    return Interpret(Value, kDefaultExponent, Type, DecimalPlaces, eFormats::PROJECT).second;
}

QString cQmlValueInterpreterSingleton::interpretValueAndUnits(UWORD Value, QVariant Type,
                                                              cJVCCFormat::eJVCCTypeDecimalPlaces DecimalPlaces,
                                                              QString Separator) const
{
    return Joined(Interpret(Value, kDefaultExponent, Type, DecimalPlaces, eFormats::PROJECT), Separator);
}

QString cQmlValueInterpreterSingleton::interpretValueAndUnitsWithExponent(
    int Value, double Exponent, QVariant Type, cJVCCFormat::eJVCCTypeDecimalPlaces DecimalPlaces,
    QString Separator) const
{
    // The cast keeps the low 16 bits: 65537 is formatted as 1 and -1 as 65535.
    return Joined(Interpret(UWORD(Value), Exponent, Type, DecimalPlaces, eFormats::PROJECT), Separator);
}

QString cQmlValueInterpreterSingleton::interpretValueAndUnitsFX(UWORD Value, QVariant Type,
                                                                cJVCCFormat::eJVCCTypeDecimalPlaces DecimalPlaces,
                                                                QString Separator) const
{
    return Joined(Interpret(Value, kDefaultExponent, Type, DecimalPlaces, eFormats::FX), Separator);
}
