#pragma once

// What an insert point is patched to, as the insert summary shows it: an image
// id and a short text. Each kind of assignment is a subclass that fills both in
// its Update(); the summary driver makes a fresh one whenever the assignment
// changes and owns it as a QObject child. GUI thread only.
#include <QObject>
#include <QString>

class cInsertInfo : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString imageSource READ GetImageSource WRITE setImageSource NOTIFY imageSourceChanged)
    Q_PROPERTY(QString description READ GetDescription WRITE setDescription NOTIFY descriptionChanged)
public:
    enum eInsertType
    {
        FX = 0,
        Socket = 1,
        Dynamics = 2,
    };
    Q_ENUM(eInsertType)

    explicit cInsertInfo(QObject* parent) : QObject(parent) {}

    QString GetImageSource() const { return mImageSource; }
    QString GetDescription() const { return mDescription; }

public slots:
    // Each stores and announces only a changed text.
    void setImageSource(const QString& ImageSource);
    void setDescription(const QString& Description);
    virtual void Update() = 0;

signals:
    void imageSourceChanged(QString ImageSource);
    void descriptionChanged(QString Description);

private:
    QString mImageSource;
    QString mDescription;
};
