#pragma once

// One automatic mic mixer as the pages see it: whether it is bypassed. Lives on
// the GUI thread; the manager changes it there.
#include <QObject>

class cAMMInfo : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool bypass READ bypass WRITE setBypass NOTIFY bypassChanged)
public:
    explicit cAMMInfo(QObject* parent) : QObject(parent) {}
    bool bypass() const { return mBypass; }

public slots:
    void setBypass(bool Bypass);

signals:
    void bypassChanged(bool Bypass);

private:
    bool mBypass = false;
};
