#pragma once

// The back end of the Control tab's "Custom Rotary" page: the tree of functions
// a soft rotary can be given, built once from the lookup tables, and the panels
// of the six soft rotaries (0..2 on the left screen, 3..5 on the right), all
// reloaded from the east soft-rotary net object whenever its blocks change (a
// direct call for an edit on this page, queued for blocks the surface sent).
// Made on first use by the Control tab's back end, its Qt child; GUI thread
// only, no lock of its own (it copies a block under the net object's lock).
#include "QtGUIComponents/QQmlObjectListModel.h"

#include <QObject>

class cRotaryFunctionListWrapper;
class cRotaryFunctionListsBase;
class cRotaryGroupFunctionListWrapper;
class cRotaryMapFunctionListWrapper;
class cSoftRotarySetupPanelBackend;
struct sRotaryFunctionTable;

class cSoftRotarySetupBackend : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QQmlObjectListModelBase* leftRotaryModel READ GetLeftRotaryModelBase CONSTANT)
    Q_PROPERTY(QQmlObjectListModelBase* rightRotaryModel READ GetRightRotaryModelBase CONSTANT)
    Q_PROPERTY(QQmlObjectListModelBase* rootFunctionsList READ GetRootFunctionsListBase CONSTANT)
    Q_PROPERTY(bool controlAllowed READ IsControlAllowed NOTIFY controlAllowedChanged)
public:
    typedef QQmlObjectListModel<cSoftRotarySetupPanelBackend> tPanels;
    typedef QQmlObjectListModel<cRotaryFunctionListsBase> tRootList;

    explicit cSoftRotarySetupBackend(QObject* parent);
    ~cSoftRotarySetupBackend() override;

    tPanels* GetLeftRotaryModel() const { return mLeftRotaryModel; }
    tPanels* GetRightRotaryModel() const { return mRightRotaryModel; }
    tRootList* GetRootFunctionsList() const { return mRootFunctionsList; }
    QQmlObjectListModelBase* GetLeftRotaryModelBase() const { return mLeftRotaryModel; }
    QQmlObjectListModelBase* GetRightRotaryModelBase() const { return mRightRotaryModel; }
    QQmlObjectListModelBase* GetRootFunctionsListBase() const { return mRootFunctionsList; }
    // The panel of rotary index 0..5; null otherwise.
    cSoftRotarySetupPanelBackend* GetPanel(int index) const;
    // The page's controls need the user's control permission.
    bool IsControlAllowed() const;

public slots:
    void LoadSettingsFromNetObject();

signals:
    void controlAllowedChanged();

private:
    void CreateRootFunctionList();
    cRotaryGroupFunctionListWrapper* CreateCompressorLists();
    cRotaryMapFunctionListWrapper* CreateFXLists();
    cRotaryFunctionListWrapper* CreateList(const char* description, const sRotaryFunctionTable& table);

    tRootList* mRootFunctionsList = nullptr;
    tPanels* mRightRotaryModel = nullptr;
    tPanels* mLeftRotaryModel = nullptr;
};
