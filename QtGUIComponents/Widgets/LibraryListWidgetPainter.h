#pragma once

// A row of a library list: the location icon, the library's name and, when
// asked, its type's short alias in italics at the right. Holds a copy of the
// key; gives the order the library forms sort their rows by. GUI thread; owned
// by its list.
#include "Common/Surface/LibraryData.h"
#include "QtGUIComponents/Widgets/AbstractListItem.h"

class cLibraryListWidgetPainter : public cAbstractListItem
{
    Q_OBJECT
public:
    cLibraryListWidgetPainter(sLibraryKey key, bool showType);

    QString GetDescription() const override { return mKey.mName; }
    void CustomPaint(QPainter& painter, QRect& rect) override;
    // True when a sorts before b: the names compared in lower case.
    static bool CaseInsensitiveLibraryCompare(cLibraryListWidgetPainter* a, cLibraryListWidgetPainter* b);
    // The icon style of a factory (0), user (1) or USB (2) location, empty for any other.
    static QString LocationIconStyle(int location);

private:
    sLibraryKey mKey;
    bool mShowType;
};
