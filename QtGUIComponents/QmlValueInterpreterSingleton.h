#pragma once

// The pages' one interpreter of control values for display, the QML singleton "Interpreter" of
// module "ValueInterpreter" 1.0: a raw word, a format type and decimal places give the value
// text, the units text or both joined. Types from 27 go to the project formats (or, for the FX
// operation, to the effects' formats), lower ones to the general formats. No state of its own;
// GUI thread. The program's graphics set-up makes it, with no parent, and releases it.
#include "JVNet/Core/Types.h"
#include "QtGUIComponents/JVCCFormat.h"

#include <QObject>
#include <QString>
#include <QVariant>

class QJSEngine;
class QQmlEngine;

class cQmlValueInterpreterSingleton : public QObject
{
    Q_OBJECT
public:
    explicit cQmlValueInterpreterSingleton(QObject* parent = nullptr);

    // The graphics set-up's instance; traced and null while there is none.
    static cQmlValueInterpreterSingleton* Instance();
    // What QML is given for "Interpreter": the instance, which the engine must not delete.
    static QObject* SingletonProvider(QQmlEngine* engine, QJSEngine* scriptEngine);

    // Type is a format type number, or a text or enumeration that converts to one; one that does
    // not convert counts as NO_UNITS. Separator defaults to a thin space.
    Q_INVOKABLE virtual QString interpretValue(UWORD Value, QVariant Type,
                                               cJVCCFormat::eJVCCTypeDecimalPlaces DecimalPlaces) const;
    Q_INVOKABLE virtual QString interpretUnits(UWORD Value, QVariant Type,
                                               cJVCCFormat::eJVCCTypeDecimalPlaces DecimalPlaces) const;
    Q_INVOKABLE virtual QString interpretValueAndUnits(UWORD Value, QVariant Type,
                                                       cJVCCFormat::eJVCCTypeDecimalPlaces DecimalPlaces,
                                                       QString Separator = QStringLiteral("\u2009")) const;
    // The value is cut to 16 bits; the exponent reaches the format (the speed of sound of the
    // distances).
    Q_INVOKABLE virtual QString interpretValueAndUnitsWithExponent(int Value, double Exponent, QVariant Type,
                                                                   cJVCCFormat::eJVCCTypeDecimalPlaces DecimalPlaces,
                                                                   QString Separator = QStringLiteral("\u2009")) const;
    // Types from 27 are the effects' formats.
    Q_INVOKABLE virtual QString interpretValueAndUnitsFX(UWORD Value, QVariant Type,
                                                         cJVCCFormat::eJVCCTypeDecimalPlaces DecimalPlaces,
                                                         QString Separator = QStringLiteral("\u2009")) const;
};
