#pragma once

// A grid of the fifteen quick names of one kind with a Store button, for a
// QWidget form that names a channel with one touch: touching a cell offers its
// name (QuickNameSelected), editing text renames the selected cell's quick
// name through the quick-name manager client, and Store asks the form for a
// new name (RequestNewQuickName). GUI thread; the client is the UI manager
// holder's (built on first use, none without a holder) and must outlive the
// widget; its changes arrive queued.
#include "Surface/Core/QuickNameManager.h"

#include <QList>
#include <QString>
#include <QWidget>

class QGridLayout;
class QSignalMapper;
class cQuickNameManagerClient;
class cSwitchWidget;
class cTrelonStyledPanel;

class cQuickNameWidget : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kNumberOfCells = 15;
    static constexpr int kRows = 2;
    static constexpr int kColumns = 8;
    static constexpr int kButtonWidth = 80;
    static constexpr int kButtonHeight = 35;

    // client: where the names come from and go to; null leaves every cell empty.
    cQuickNameWidget(eQuickNameType type, QWidget* parent);

    void SetQuickNameType(eQuickNameType type);
    eQuickNameType GetQuickNameType() const { return mQuickNameType; }
    // Places the cells row by row and the Store button in the grid's last place, each centred.
    void PopulateGridLayout();
    void UpdateCellNames();

    const QList<cSwitchWidget*>& GetCells() const { return mCells; }
    cSwitchWidget* GetStoreButton() const { return mStoreButton; }
    cSwitchWidget* GetSelectedCell() const { return mSelectedCell; }
    QGridLayout* GetGrid() const { return mGrid; }

    // The widget's current size: it takes what its form gives it.
    QSize sizeHint() const override { return size(); }
    QSize minimumSizeHint() const override { return QSize(90, 45); }

signals:
    void QuickNameSelected(QString Name);
    void RequestNewQuickName();

public slots:
    void QuickNamesChanged(eQuickNameType Type);
    void QuickNameEditSetText(QString Text);
    void CellReleased(QWidget* Cell);
    void StoreButtonPressed();

private:
    cQuickNameManagerClient* const mClient;
    eQuickNameType mQuickNameType;
    cTrelonStyledPanel* mPanel = nullptr;
    QGridLayout* mGrid = nullptr;
    QList<cSwitchWidget*> mCells;
    cSwitchWidget* mStoreButton = nullptr;
    cSwitchWidget* mSelectedCell = nullptr;
    QSignalMapper* mSignalMapper = nullptr;
};
