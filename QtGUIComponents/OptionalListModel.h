#pragma once

// A list model with one extra item of its own in front of a source list (a
// "No Scene" choice before the scenes): row 0 is the optional item, row r + 1
// is source row r. Role 256 is the item itself and 257 + k its property k, as
// in QQmlObjectListModel, so a delegate reads the same roles on every row.
// GUI thread only; owns neither the source model nor the optional item.
//
// Every index it hands out is its own (the source's notifications are passed
// on shifted by one row), so views and testers see one consistent model.
#include <QAbstractProxyModel>
#include <QMetaProperty>
#include <QObject>
#include <QPointer>
#include <QVariant>

class cOptionalListModelBase : public QAbstractProxyModel
{
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY rowCountChanged)
public:
    static constexpr int kItemRole = Qt::UserRole; // 256, "qtObject"

    explicit cOptionalListModelBase(QObject* parent = nullptr);

    int count() const { return rowCount(); }
    Q_INVOKABLE virtual QObject* get(int row) const = 0;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& index) const override;
    QModelIndex mapToSource(const QModelIndex& index) const override;
    QModelIndex mapFromSource(const QModelIndex& index) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;
    void setSourceModel(QAbstractItemModel* source) override;

signals:
    void rowCountChanged();

protected:
    virtual QObject* OptionalObject() const = 0;

private:
    QList<QMetaObject::Connection> mSourceConnections;
};

template <typename T>
class cOptionalListModel : public cOptionalListModelBase
{
public:
    // optional: shown as row 0; its creator gives it a Qt parent.
    cOptionalListModel(T* optional, QAbstractItemModel* source, QObject* parent = nullptr)
        : cOptionalListModelBase(parent), mOptional(optional)
    {
        if (source != nullptr)
        {
            setSourceModel(source);
        }
    }

    QObject* get(int row) const override
    {
        const QModelIndex at = index(row, 0);
        if (!at.isValid())
        {
            return nullptr;
        }
        return data(at, kItemRole).template value<QObject*>();
    }
    T* OptionalItem() const { return mOptional; }

protected:
    QObject* OptionalObject() const override { return mOptional; }

private:
    T* mOptional;
};
