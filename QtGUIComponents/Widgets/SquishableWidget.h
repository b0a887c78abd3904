#pragma once

// Base of every widget of the library: a stable object name (a leading 'm' or
// 'c' is dropped) and four naming properties that object-inspection tools read
// to identify widgets. GUI thread; owned by its parent widget.
#include "JVNet/Core/Types.h"

#include <QWidget>

class cSquishableWidget : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(bool Squishable MEMBER Squishable)
    Q_PROPERTY(bool SquishNominalParent MEMBER SquishNominalParent)
    Q_PROPERTY(bool DynamicWidget MEMBER DynamicWidget)
    Q_PROPERTY(QString DynamicBaseName MEMBER DynamicBaseName)
public:
    cSquishableWidget(QWidget* parent, bool squishable);

    // The base name followed by the number in decimal (Aux, 3: Aux3).
    virtual void SetDynamicName(QString baseName, UBYTE number);
    virtual void setObjectName(const QString& name);
    // Removes newlines, apostrophes and backslashes, which object names may not hold.
    static void ClearObjectNameIllegalChars(QString& name);

    bool Squishable;
    bool SquishNominalParent = false;
    bool DynamicWidget = false;
    QString DynamicBaseName;
};
