#pragma once

// The stack of one form area: 18 layers of widgets, higher layers above lower
// ones, later entries above earlier ones in a layer. A blocking entry sits on
// a dimmed full-area panel whose press asks the entry to close (its slot
// ExternalCloseRequest(QPoint)). The form holder owns one per form area. GUI
// thread; owns its layout items, not the widgets.
#include "QtGUIComponents/Widgets/UILayer.h"

#include <QLayout>
#include <QList>
#include <QRect>
#include <QVector>

struct sLayeredWidgetDetail
{
    QWidget* mWidget;
    QRect mGeometry;
    int mLayer;
    bool mBlocking;
};

class cLayeredWidgetLayout : public QLayout
{
    Q_OBJECT
public:
    cLayeredWidgetLayout(QRect rect, QWidget* parent);
    ~cLayeredWidgetLayout() override;

    // False, with a trace, for a layer outside 0..17 or no widget.
    bool AddToLayer(sLayeredWidgetDetail detail);
    void RemoveFromLayer(QWidget* widget);
    void SetBaseWidget(QWidget* widget);
    void ValidateStack();
    const QList<QWidget*>& GetLayerWidgets(int layer) const { return mLayerWidgets[layer]; }

    void addItem(QLayoutItem* item) override;
    int count() const override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    Qt::Orientations expandingDirections() const override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect&) override {}

private:
    void AddBlocking(const sLayeredWidgetDetail& detail);
    // A widget of the stack was deleted: its entry, and its panel when it had one, go.
    void ForgetDestroyed(QWidget* widget);
    // The layer and index within it of a flat item index, false past the end.
    bool Locate(int index, int& layer, int& position) const;

    QRect mRect;
    QVector<QList<QLayoutItem*>> mLayerItems;
    QVector<QList<QWidget*>> mLayerWidgets;
};
