#pragma once

// The container a form is shown in: its layered layout holds the form as the
// base widget (layer 0) and stacks the form's local-layer entries above it.
// Every layer change passes through the holder's own signals (automatic
// connections), so that a request from another thread is carried out on the
// holder's thread. The owner calls AboutToShowForm just before showing the
// holder and AboutToHideForm just before hiding it. The form becomes a child
// widget of the holder; the layout is the holder's. GUI thread.
#include "QtGUIComponents/ControlData.h"
#include "QtGUIComponents/Widgets/LayeredWidgetLayout.h"
#include "QtGUIComponents/Widgets/SquishableWidget.h"

#include <QSize>

class cFormBase;

class cFormHolder : public cSquishableWidget, public cControlData
{
    Q_OBJECT
public:
    cFormHolder(const cControlData& controlData, cFormBase* form, QSize size);

    void PublicAddToLayer(sLayeredWidgetDetail detail);
    void PublicRemoveFromLayer(QWidget* widget);
    void AboutToShowForm();
    void AboutToHideForm();
    void AboutToAnimateForm();
    // Hands the layout to a form's drag-and-drop framework, which draws its drag images on it
    // (layer 14). A template, so that the framework's header is needed only where it is installed.
    template <class tFramework>
    void InstallDragAndDropFramework(tFramework* framework) const
    {
        framework->SetLayeredWidgetLayout(mLayout);
    }
    cLayeredWidgetLayout* GetLayeredWidgetLayout() const { return mLayout; }
    // The holder's fixed size; the layout keeps the area it was made with.
    void Resize(QSize size);
    void DestroyDrivers();

    cFormBase* GetForm() const { return mForm; }

signals:
    void AddToLayer(sLayeredWidgetDetail detail);
    void RemoveFromLayer(QWidget* widget);

private slots:
    void AddingToLayer(sLayeredWidgetDetail detail);
    void RemoveingFromLayer(QWidget* widget);

private:
    cFormBase* mForm;
    cLayeredWidgetLayout* mLayout;
};

Q_DECLARE_METATYPE(sLayeredWidgetDetail)
