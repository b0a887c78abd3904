#pragma once

// The pop-up list of a list selection widget: a styled panel holding the list
// box, centred in the hosting form and put on its pop-up layer (13, blocking)
// while displayed. Closes on a clicked item, on a press outside it on the
// blocking layer, or when asked. Lives as a child of the form. GUI thread.
#include "QtGUIComponents/Widgets/HelpLinkedObject.h"

#include <QRect>
#include <QWidget>

class cListboxWidget;
class cTrelonListSelectionWidgetParent;
class cTrelonStyledPanel;

class cTrelonListSelectionPopup : public QWidget, public cHelpLinkedObject
{
    Q_OBJECT
public:
    cTrelonListSelectionPopup(cTrelonListSelectionWidgetParent* parent, QWidget* parentWidget, cListboxWidget* list);

    QSize sizeHint() const override { return minimumSizeHint(); }
    QSize minimumSizeHint() const override;

    void Display();
    void Close();
    void SetWidth(int width);
    void SetListLimits(int parentWidth, int parentHeight, int maximumHeight);
    void CreateDisplayPanel();

    bool IsDisplayed() const { return mDisplayed; }
    QRect GetDisplayRect() const { return mDisplayRect; }
    int GetMaximumHeight() const { return mMaximumHeight; }
    cTrelonStyledPanel* GetPanel() const { return mPanel; }

signals:
    void DisplayStateChanged(bool Visible);

public slots:
    void ExternalCloseRequest(QPoint Point);
    void SelectionMade();
    void ListModified();

private:
    void ReadParentSize();
    void CloseSteps();

    bool mDisplayed = false;
    bool mLayoutPending = true;
    cTrelonListSelectionWidgetParent* mParent;
    cListboxWidget* mListbox;
    cTrelonStyledPanel* mPanel = nullptr;
    QRect mDisplayRect;
    int mListWidth;
    int mParentHeight = 0;
    int mParentWidth = 0;
    int mMaximumHeight = 0;
};
