#pragma once

// Lays out a value and its units as two text displays on one baseline, the
// larger one vertically centred. GUI thread; owns its two layout items, not
// the displays.
#include "QtGUIComponents/Widgets/UIUtility.h"

#include <QLayout>

class QWidgetItem;
class cTextDisplay;

class cTwinTextLayout : public QLayout
{
    Q_OBJECT
public:
    explicit cTwinTextLayout(QWidget* parent = nullptr);
    ~cTwinTextLayout() override;

    void SetTextDisplays(cTextDisplay* first, cTextDisplay* second, cUIUtility::eAlignment alignment);

    void addItem(QLayoutItem* item) override;
    int count() const override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    Qt::Orientations expandingDirections() const override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect& rect) override;

public slots:
    void FontSizeAdjusterChanged();

private:
    cTextDisplay* mFirstDisplay = nullptr;
    cTextDisplay* mSecondDisplay = nullptr;
    QWidgetItem* mFirstItem = nullptr;
    QWidgetItem* mSecondItem = nullptr;
    cUIUtility::eAlignment mAlignment = cUIUtility::ALIGN_CENTRE;
};
