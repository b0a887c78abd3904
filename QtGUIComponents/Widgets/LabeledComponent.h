#pragma once

// A label above or below any widget, named after the label text so that the
// pair is found by name. Draws nothing itself. GUI thread; owns the label and
// its layout, the component is its child.
#include "QtGUIComponents/FontManager.h"
#include "QtGUIComponents/Widgets/LabeledComponentLayout.h"

#include <QWidget>

class cLabeledComponent : public QWidget
{
    Q_OBJECT
public:
    explicit cLabeledComponent(QWidget* parent = nullptr);
    cLabeledComponent(QString label, const sFontStyle& style, QWidget* component, QWidget* parent = nullptr);
    cLabeledComponent(QWidget* label, QWidget* component, QWidget* parent = nullptr);

    QWidget* Init(QString label, const sFontStyle& style, QWidget* component, int spacing,
                  eLabelAlignment alignment);
    QWidget* Init(QWidget* label, QWidget* component, int spacing, eLabelAlignment alignment);

protected:
    void paintEvent(QPaintEvent*) override {}
};
