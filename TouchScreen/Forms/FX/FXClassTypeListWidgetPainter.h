#pragma once

// One row of the FX library's class list: an FX class's name, drawn centred in the row with the
// painter's font and pen. GUI thread; owned by the library form that lists it.
#include "QtGUIComponents/Widgets/AbstractListItem.h"

#include <QString>

struct sFXClassType
{
    QString mName;
};

class cFXClassTypeListWidgetPainter : public cAbstractListItem
{
    Q_OBJECT
public:
    explicit cFXClassTypeListWidgetPainter(sFXClassType classType) : mClassType(std::move(classType)) {}

    QString GetDescription() const override { return mClassType.mName; }
    void CustomPaint(QPainter& painter, QRect& rect) override;

private:
    sFXClassType mClassType;
};
