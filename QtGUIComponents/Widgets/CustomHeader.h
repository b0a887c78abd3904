#pragma once

// The header of the touch-screen tables: every section one fixed cell size,
// drawn as a button with a centred caption and an optional icon, and a press
// on a section reported instead of selecting or sorting. The model's header
// data of a section is a string list: the caption, then a number whose non-zero
// value shows the icon. GUI thread; owned by its table.
#include "QtGUIComponents/FontManager.h"

#include <QHeaderView>
#include <QPixmap>

class cCustomHeader : public QHeaderView
{
    Q_OBJECT
public:
    // The style is shared and must outlive the header.
    cCustomHeader(QPixmap icon, const sFontStyle& style, Qt::Orientation orientation, QWidget* parent);

    void SetFixedCellSize(QSize size);

signals:
    void HeaderClicked(int Index);

public slots:
    void SectionCountChanged(int oldCount, int newCount);
    void Update();

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QPixmap mIcon;
    const sFontStyle* mFontStyle;
    int mCellWidth = 110;
    int mCellHeight = 40;
};
