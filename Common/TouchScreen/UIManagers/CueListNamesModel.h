#pragma once

// The names of the cue lists saved on the surface, one row each, for the
// cue-list pages (role "name", also the display role). Filled by the scene
// client's queued slots from the scene manager intermediate's messages. GUI
// thread only; owned by the scene client as its Qt child.
#include <QAbstractListModel>
#include <QString>
#include <QStringList>

class cCueListNamesModel : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY countChanged)
public:
    static constexpr int kNameRole = Qt::UserRole + 1;

    explicit cCueListNamesModel(QObject* parent = nullptr) : QAbstractListModel(parent) {}

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    int count() const { return mNames.size(); }
    // An empty text outside the list.
    Q_INVOKABLE QString get(int row) const { return mNames.value(row); }
    // Exact, case-sensitive.
    bool Contains(const QString& name) const { return mNames.contains(name); }
    const QStringList& Names() const { return mNames; }

    void Clear();
    void Append(const QString& name);
    // Every row equal to name goes, the last first.
    void RemoveAll(const QString& name);

signals:
    void countChanged();

private:
    QStringList mNames;
};
