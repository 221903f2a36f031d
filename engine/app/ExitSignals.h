#pragma once
// Turns SIGTERM, SIGINT and SIGHUP into a Qt signal on the main thread (through a self-pipe), so
// that a kill or a session end runs the same exit sequence as the clock menu's Exit.

#include <QObject>

class QSocketNotifier;

class CExitSignals : public QObject {
    Q_OBJECT
public:
    explicit CExitSignals(QObject* parent = nullptr);
    ~CExitSignals() override;

signals:
    void exitRequested(int signalNumber);

private:
    void OnReadable();

    QSocketNotifier* m_notifier = nullptr;
};
