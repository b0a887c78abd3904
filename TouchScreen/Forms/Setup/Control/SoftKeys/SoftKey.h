#pragma once

// One assignable key as the soft-key set-up pages see it: a name and a copy, by value, of the key's
// current setting, shown to QML as a value of its own class. A page calls apply with a function, a
// colour and its named values; the key builds the setting, writes it home and shows what its home
// then holds, not what was asked. Where home is, the subclass says. GUI thread only; owned by the
// page back end that made it (its Qt parent). apply needs the permission the subclass names: the
// current user's control permission unless it says otherwise.
#include "Common/SoftSettings/SoftKeyTypes.h"

#include <QJSValue>
#include <QObject>
#include <QString>
#include <QVariant>

#include <memory>

class cSoftSetting;

class cSoftKey : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString name READ GetName CONSTANT)
    Q_PROPERTY(QVariant softSetting READ GetSoftSettingVariant NOTIFY softSettingChanged)
public:
    cSoftKey(QString name, QObject* parent);
    ~cSoftKey() override;

    // The key's setting as stored at home; null when home has none for the key.
    virtual const cSoftSetting* ReadSoftSetting() = 0;
    virtual void WriteSoftSwitchSetting(cSoftSetting* setting) = 0;
    virtual void WriteSoftLEDSetting(cSoftSetting* setting) = 0;
    virtual void WriteSoftSwitchAndLEDSetting(cSoftSetting* setting) = 0;

    const QString& GetName() const { return mName; }
    const cSoftSetting& GetSoftSetting() const { return *mSetting; }
    nSoftKey::eFunction GetFunction() const;
    QVariant GetSoftSettingVariant() const;

    // Holds a copy of setting and signals. Function 38 or more (or none) is traced and keeps what
    // is held; the signal still goes.
    void SetSetting(const cSoftSetting* setting);

public slots:
    // Nothing is written for a code of 38 or more, nor without the control permission; either
    // way the key re-reads its home and signals. Returns whether a setting was written.
    bool apply(nSoftKey::eFunction Function, nRGBLEDColours::eRGBLEDColoursCopy Colour, QJSValue Data);
    void reset();

signals:
    void softSettingChanged();

protected:
    // Whether the current user may write the key's setting; false is traced.
    virtual bool WritePermitted() const;

private:
    const QString mName;
    std::unique_ptr<cSoftSetting> mSetting;
};
