#pragma once

// A colour property. An invalid colour, an unknown colour name or the colour it holds already
// changes nothing and announces nothing. GUI thread.
#include "TouchScreen/Core/Property.h"

#include <QColor>

class cColourProperty : public cProperty
{
    Q_OBJECT
public:
    cColourProperty(const QString& name, const QColor& value, QObject* parent, bool editable);

    QVariant value() const override { return QVariant(mValue); }
    void setValue(const QVariant& value) override;
    // Its hexadecimal name, as Qt's variant conversion writes it.
    QString stringValue() const override;
    // A hexadecimal form or an SVG colour keyword.
    void setStringValue(const QString& text) override;
    void setColourValue(const QColor& colour);

private:
    QColor mValue;
};
