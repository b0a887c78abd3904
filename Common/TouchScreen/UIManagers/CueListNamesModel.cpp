/*
 * Offers a flat list of names to Qt views, wrapping each change in the model's begin and end calls
 * so that attached views stay in step, and then signals the new count.
 */
#include "Common/TouchScreen/UIManagers/CueListNamesModel.h"

int cCueListNamesModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent is a row, and rows of a flat list have no children.
    return parent.isValid() ? 0 : mNames.size();
}

QVariant cCueListNamesModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= mNames.size() || (role != Qt::DisplayRole && role != kNameRole))
    {
        return QVariant();
    }
    return mNames.at(index.row());
}

QHash<int, QByteArray> cCueListNamesModel::roleNames() const
{
    return {{Qt::DisplayRole, "display"}, {kNameRole, "name"}};
}

void cCueListNamesModel::Clear()
{
    if (mNames.isEmpty())
    {
        return;
    }
    beginResetModel();
    mNames.clear();
    endResetModel();
    emit countChanged();
}

void cCueListNamesModel::Append(const QString& name)
{
    beginInsertRows(QModelIndex(), mNames.size(), mNames.size());
    mNames.append(name);
    endInsertRows();
    emit countChanged();
}

void cCueListNamesModel::RemoveAll(const QString& name)
{
    bool removed = false;
    // Goes backwards so that a removal does not shift rows still to be checked: in A, B, A row 2
    // goes first, then row 0.
    for (int row = mNames.size() - 1; row >= 0; --row)
    {
        if (mNames.at(row) == name)
        {
            beginRemoveRows(QModelIndex(), row, row);
            mNames.removeAt(row);
            endRemoveRows();
            removed = true;
        }
    }
    if (removed)
    {
        // Sent once, however many rows went.
        emit countChanged();
    }
}
