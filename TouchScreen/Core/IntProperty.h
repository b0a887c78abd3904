#pragma once

// An integer property. Its minimum and maximum are kept for the pages to show; values outside them
// are stored all the same (callers check their own ranges). GUI thread.
#include "TouchScreen/Core/Property.h"

class cIntProperty : public cProperty
{
    Q_OBJECT
public:
    static constexpr const char* kConversionTrace = "Error setting property int";

    cIntProperty(const QString& name, int value, QObject* parent, int minimum, int maximum);

    QVariant value() const override { return QVariant(mValue); }
    // A variant that holds no integer stores 0, with a trace.
    void setValue(const QVariant& value) override;
    QString stringValue() const override { return QString::number(mValue); }
    virtual void SetIntValue(int value);

    int GetMinimum() const { return mMinimum; }
    int GetMaximum() const { return mMaximum; }

private:
    int mValue;
    const int mMinimum;
    const int mMaximum;
};
