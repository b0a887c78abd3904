#pragma once

// The list model of plain values beside the object list model: each row is one QVariant (a text,
// a number, a value type), read by QML under role 256 "qtVariant". The list-box back ends keep
// their descriptions in one and the scene client its cue-list names. No lock: it lives on its
// owner's thread (for the pages, the GUI thread), where every call and notification happens.
#include <QAbstractListModel>
#include <QByteArray>
#include <QHash>
#include <QVariant>
#include <QVariantList>

class QQmlVariantListModel : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY countChanged)
public:
    static constexpr int kVariantRole = Qt::UserRole;

    explicit QQmlVariantListModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    // The row's value under "qtVariant"; invalid for another role or a row beyond the list.
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    int count() const { return mValues.size(); }

    // Invalid for a row beyond the list.
    Q_INVOKABLE QVariant get(int row) const;
    Q_INVOKABLE void append(const QVariant& value);
    Q_INVOKABLE void clear();
    // Every value, in row order.
    Q_INVOKABLE QVariantList list() const { return mValues; }
    // The values follow the last row, in one insertion.
    Q_INVOKABLE void appendList(const QVariantList& values);

signals:
    void countChanged();

private:
    QVariantList mValues;
};
