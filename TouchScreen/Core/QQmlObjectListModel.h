#pragma once

// A list model of QObjects for QML pages: role 256 "qtObject" is the item
// itself, the roles after it are the item class's properties, and a row
// changes whenever one of its item's notify signals fires. An appended item
// without a parent becomes the model's child; a destroyed item leaves the
// list. GUI thread only.
#include <QAbstractListModel>
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMetaObject>
#include <QPointer>

class QQmlObjectListModelBase : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY countChanged)
public:
    static constexpr int kObjectRole = Qt::UserRole;

    QQmlObjectListModelBase(const QMetaObject& itemClass, QObject* parent);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    int count() const { return mItems.size(); }
    Q_INVOKABLE QObject* get(int index) const;

signals:
    void countChanged();

protected:
    void AppendObject(QObject* item);
    void ClearObjects();
    QObject* ObjectAt(int index) const { return mItems.value(index); }

private slots:
    void OnItemPropertyChanged();

private:
    QHash<int, QByteArray> mRoles;
    QList<QObject*> mItems;
};

template <typename T>
class QQmlObjectListModel : public QQmlObjectListModelBase
{
public:
    explicit QQmlObjectListModel(QObject* parent = nullptr)
        : QQmlObjectListModelBase(T::staticMetaObject, parent)
    {
    }

    void append(T* item) { AppendObject(item); }
    void clear() { ClearObjects(); }
    T* at(int index) const { return static_cast<T*>(ObjectAt(index)); }
    int size() const { return count(); }
    bool isEmpty() const { return count() == 0; }
};
