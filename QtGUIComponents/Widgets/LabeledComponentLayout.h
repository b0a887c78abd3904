#pragma once

// Puts a label above or below a component, the label centred, the component
// sized by its expanding directions. GUI thread; owns its two layout items.
#include <QLayout>

enum eLabelAlignment
{
    ALIGN_TOP = 0,
    ALIGN_BOTTOM = 1,
};

class cLabeledComponentLayout : public QLayout
{
    Q_OBJECT
public:
    cLabeledComponentLayout(int spacing, eLabelAlignment alignment, QWidget* parent = nullptr);
    ~cLabeledComponentLayout() override;

    void SetLabel(QWidget* label);
    void SetComponent(QWidget* component);

    void addItem(QLayoutItem* item) override;
    int count() const override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    Qt::Orientations expandingDirections() const override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect& rect) override;

private:
    eLabelAlignment mLabelAlignment;
    QLayoutItem* mLabelItem = nullptr;
    QLayoutItem* mComponentItem = nullptr;
};
