#pragma once

// The tree of functions the soft-rotary setup page offers: leaves (a wording and
// a control type), named lists of leaves, a named group of lists (the
// compressor models) and a named map of lists by effect type (FX). Made once by
// the setup back end, its Qt children, and never changed; GUI thread.
#include "Common/TouchScreen/FXUnits/FXUnitTypes.h"
#include "QtGUIComponents/QQmlObjectListModel.h"
#include "Surface/Core/SoftRotaries/SoftRotaryTypes.h"

#include <QMap>
#include <QObject>
#include <QString>
#include <QVariantMap>

struct sRotaryFunctionTable;

class cRotaryFunctionListsBase : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString description READ GetDescription CONSTANT)
public:
    cRotaryFunctionListsBase(const QString& description, QObject* parent);
    QString GetDescription() const { return mDescription; }

private:
    QString mDescription;
};

class cRotaryFunctionPairs : public cRotaryFunctionListsBase
{
    Q_OBJECT
    Q_PROPERTY(nSoftRotary::eControlType controlType READ GetControlType CONSTANT)
public:
    cRotaryFunctionPairs(const QString& description, nSoftRotary::eControlType type, QObject* parent);
    nSoftRotary::eControlType GetControlType() const { return mControlType; }

private:
    nSoftRotary::eControlType mControlType;
};

typedef QQmlObjectListModel<cRotaryFunctionPairs> RotaryFunctionList;

class cRotaryFunctionListWrapper : public cRotaryFunctionListsBase
{
    Q_OBJECT
    Q_PROPERTY(QQmlObjectListModelBase* unwrap READ GetUnwrapBase CONSTANT)
public:
    cRotaryFunctionListWrapper(const QString& description, QObject* parent);
    // One leaf per entry of table, in its order.
    void Fill(const sRotaryFunctionTable& table);
    RotaryFunctionList* GetUnwrap() const { return mList; }
    QQmlObjectListModelBase* GetUnwrapBase() const { return mList; }

private:
    RotaryFunctionList* mList;
};

typedef QQmlObjectListModel<cRotaryFunctionListWrapper> RotaryGroupFunctionList;

class cRotaryGroupFunctionListWrapper : public cRotaryFunctionListsBase
{
    Q_OBJECT
    Q_PROPERTY(QQmlObjectListModelBase* unwrap READ GetUnwrapBase CONSTANT)
public:
    cRotaryGroupFunctionListWrapper(const QString& description, QObject* parent);
    RotaryGroupFunctionList* GetUnwrap() const { return mLists; }
    QQmlObjectListModelBase* GetUnwrapBase() const { return mLists; }

private:
    RotaryGroupFunctionList* mLists;
};

typedef QMap<eFXUnitType, cRotaryFunctionListWrapper*> RotaryFunctionListMap;

class cRotaryMapFunctionListWrapper : public cRotaryFunctionListsBase
{
    Q_OBJECT
    // Keyed by the effect type's number.
    Q_PROPERTY(QVariantMap unwrap READ GetUnwrapVariant CONSTANT)
public:
    cRotaryMapFunctionListWrapper(const QString& description, QObject* parent);
    // Replaces any list stored for key.
    void Insert(eFXUnitType key, cRotaryFunctionListWrapper* list);
    const RotaryFunctionListMap& GetUnwrap() const { return mMap; }
    QVariantMap GetUnwrapVariant() const;
    // Null for an effect type without a list; the map is left as it was.
    Q_INVOKABLE cRotaryFunctionListWrapper* getList(int Key) const;

private:
    RotaryFunctionListMap mMap;
};
