#pragma once

// A row of the show list: the location icon and the show's name. Holds a copy
// of the key; gives the order the show form sorts its rows by. GUI thread;
// owned by its list.
#include "QtGUIComponents/Widgets/AbstractListItem.h"
#include "Surface/Core/ShowManagement/ShowKey.h"

class cShowListWidgetPainter : public cAbstractListItem
{
    Q_OBJECT
public:
    explicit cShowListWidgetPainter(sShowKey key);

    QString GetDescription() const override { return mKey.mName; }
    void CustomPaint(QPainter& painter, QRect& rect) override;
    static bool CaseInsensitiveShowCompare(cShowListWidgetPainter* a, cShowListWidgetPainter* b);

private:
    sShowKey mKey;
};
