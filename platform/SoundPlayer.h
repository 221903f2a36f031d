#pragma once
// The one sound player of the process. Play() stops what is playing, then starts the named sound
// asynchronously; an empty name only stops. Failures (no such file, no audio device) are silent.
// Tests install a recording player instead of the real one. Play from the main thread only.

#include <QString>
#include <QStringList>
#include <string>

class ISoundPlayer {
public:
    virtual ~ISoundPlayer() = default;
    // fileName: a sound file name as stored in events, types and settings (no folder).
    virtual void Play(const QString& fileName) = 0;
};

// The installed player, else the QSoundEffect player (made on first use; needs a Qt application).
ISoundPlayer& GetSoundPlayer();
// Installs a player that the caller keeps alive; nullptr restores the default one.
void SetSoundPlayer(ISoundPlayer* player);

// GetSoundPlayer().Play(fileName).
void PlaySoundFile(const QString& fileName);
void PlaySoundFile(const std::string& fileName);

// A player for tests: records every name it is asked to play ("" for a stop).
class CRecordingSoundPlayer : public ISoundPlayer {
public:
    void Play(const QString& fileName) override { played.append(fileName); }
    QStringList played;
};

// Installs a player for the lifetime of the guard.
class CScopedSoundPlayer {
public:
    explicit CScopedSoundPlayer(ISoundPlayer* player) { SetSoundPlayer(player); }
    ~CScopedSoundPlayer() { SetSoundPlayer(nullptr); }
    CScopedSoundPlayer(const CScopedSoundPlayer&) = delete;
    CScopedSoundPlayer& operator=(const CScopedSoundPlayer&) = delete;
};
