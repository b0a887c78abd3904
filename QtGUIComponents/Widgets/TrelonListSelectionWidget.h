#pragma once

// A drop-down selector: a bar showing the selected item's text with a handle
// at its right end; a touch opens a pop-up list centred in the hosting form.
// Item management goes to its list box. Registers with its parent form at
// Init and leaves the form's list when destroyed. GUI thread.
#include "QtGUIComponents/ControlData.h"
#include "QtGUIComponents/FontManager.h"
#include "QtGUIComponents/Widgets/SingleTouchWidget.h"

#include <QPixmap>
#include <QRect>

class cAbstractListItem;
class cListboxWidget;
class cTextDisplay;
class cTrelonListSelectionPopup;
class cTrelonListSelectionWidgetParent;

class cTrelonListSelectionWidget : public cSingleTouchWidget, public cControlData
{
    Q_OBJECT
    Q_PROPERTY(QString SelectedItemText READ GetSelectedItemText)
    Q_PROPERTY(int CurrentIndex READ CurrentIndex WRITE SetCurrentIndex NOTIFY CurrentIndexChanged)
    Q_PROPERTY(bool MousePressRedirect READ CanMousePressRedirect WRITE SetMousePressRedirect)
    Q_PROPERTY(bool MouseReleaseRedirect READ CanMouseReleaseRedirect WRITE SetMouseReleaseRedirect)
public:
    cTrelonListSelectionWidget(const cControlData& data, QWidget* parent, bool primaryInit = true);
    ~cTrelonListSelectionWidget() override;

    void PrimaryInit(cListboxWidget* list);
    void Init(cTrelonListSelectionWidgetParent* parent, QWidget* popupParent, const sFontStyle& selectedItem,
              const sFontStyle& listSelected, const sFontStyle& listNormal, const sFontStyle& listTouched,
              const sFontStyle& listInactive);

    void AddItem(QString text, bool allowDuplicates);
    void AddItemLater(QString text, bool allowDuplicates);
    void AddItem(cAbstractListItem* item, bool allowDuplicates);
    void AddItemLater(cAbstractListItem* item, bool allowDuplicates);
    void RemoveItem(QString text);
    void RemoveAllItems();
    void RemoveAndDeleteAllItems();
    void UpdateList();

    int Count() const;
    int CurrentIndex() const;
    cAbstractListItem* CurrentItem() const;
    cListboxWidget* GetUserControl() const { return mListbox; }
    QString GetSelectedItemText() const;
    cTrelonListSelectionPopup* GetPopup() const { return mPopup; }
    bool GetDisplayState() const { return mDisplayState; }
    cTextDisplay* GetTextDisplay() const { return mTextDisplay; }

    void Update();
    void OpenListBox();
    void CloseListBox();
    void SetListItemWidth(int width);
    void SetSelectedItemFontStyle(const sFontStyle& style);
    void setObjectName(const QString& name) override;

    void SetMousePressRedirect(bool) { mMousePressRedirect = false; }
    void SetMouseReleaseRedirect(bool) { mMouseReleaseRedirect = false; }
    bool CanMousePressRedirect() const { return mMousePressRedirect; }
    bool CanMouseReleaseRedirect() const { return mMouseReleaseRedirect; }

    QSize sizeHint() const override { return minimumSizeHint(); }
    QSize minimumSizeHint() const override { return QSize(50, 20); }

    void BeginGesture(QPoint point) override;
    void UpdateGesture(QPoint) override {}
    void EndGesture(QPoint point) override;

    // Called by a form that goes away before its widgets.
    void ParentDestroyed() { mParent = nullptr; }

signals:
    void CurrentIndexChanged(int Index);
    void SetCurrentIndexSignal(int Index);
    void DisplayStateChangedSignal(bool visible);
    void SetCurrentIndexBySquishSignal();

public slots:
    void SelectedItemChanged();
    void DisplayStateChanged(bool Visible);
    void SetCurrentIndex(int Index);
    void SetCurrentIndexSquish(int Index);
    void setVisible(bool visible) override;

private slots:
    void SelectedItemDescriptionChanged(QString Description);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    virtual void CreatePixmaps();

    bool mPixmapsDirty = true;
    QRect mTextRect;
    QRect mHandleRect;
    QPixmap mDisabledPixmap;
    QPixmap mEnabledPixmap;

private:
    void Press();

    cListboxWidget* mListbox = nullptr;
    cTrelonListSelectionPopup* mPopup = nullptr;
    cTrelonListSelectionWidgetParent* mParent = nullptr;
    bool mDisplayState = false;
    cTextDisplay* mTextDisplay = nullptr;
    bool mMousePressRedirect = false;
    bool mMouseReleaseRedirect = false;
};
