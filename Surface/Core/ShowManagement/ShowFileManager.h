#pragma once

// The unit's keeper of show files, as far as the editor's connection needs it
// yet: the application makes one when it runs online, tells it of every new
// mixer and input configuration (which a show recall waits for), and
// releases it at the stop. The show files themselves come with their own
// pages. Made and released on the GUI thread under the message-poll lock;
// the configurations are told on the thread that learns of them.
#include <QObject>

#include <atomic>

class cShowFileManager : public QObject
{
    Q_OBJECT
public:
    // local: the unit's own show files rather than those of another unit.
    cShowFileManager(bool local, QObject* parent);

    // Caller holds the message-poll lock; nothing is told after it.
    void DestroyDrivers();
    bool IsLocal() const { return mLocal; }
    bool AreDriversDestroyed() const { return mDriversDestroyed.load(); }

    // Any thread. With no recall under way there is nothing to continue.
    void NewMixerConfiguration(bool fromShowRecall);
    void NewInputConfiguration();

private:
    const bool mLocal;
    std::atomic<bool> mDriversDestroyed{false};
};
