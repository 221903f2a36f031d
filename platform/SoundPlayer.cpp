/*
 * Sends each request to play a sound to the installed player or, when none is installed, to a
 * default one built on QSoundEffect.
 */
#include "SoundPlayer.h"

#include <QCoreApplication>
#include <QPointer>
#include <QSoundEffect>
#include <QUrl>
#include <atomic>

#include "Folders.h"

namespace {

// Plays through one QSoundEffect, parented to the application so it goes before Qt does.
class CEffectSoundPlayer : public ISoundPlayer {
public:
    void Play(const QString& fileName) override {
        // Stopping comes before the lookup, so a name that yields no path still silences what is
        // playing.
        if (m_effect) m_effect->stop();
        const QString path = Folders::FindSound(fileName);
        if (path.isEmpty() || !QCoreApplication::instance()) return;
        if (!m_effect) m_effect = new QSoundEffect(QCoreApplication::instance());
        const QUrl url = QUrl::fromLocalFile(path);
        if (m_effect->source() != url) m_effect->setSource(url);
        m_effect->play();  // starts once loaded when the file is new
    }

private:
    // Turns null when the application deletes the effect, so a later Play() never uses a dangling
    // pointer.
    QPointer<QSoundEffect> m_effect;
};

// Not owned; null selects the default player.
std::atomic<ISoundPlayer*> g_installed{nullptr};

}  // namespace

ISoundPlayer& GetSoundPlayer() {
    if (ISoundPlayer* p = g_installed.load()) return *p;
    static CEffectSoundPlayer player;
    return player;
}

void SetSoundPlayer(ISoundPlayer* player) { g_installed.store(player); }

void PlaySoundFile(const QString& fileName) { GetSoundPlayer().Play(fileName); }

void PlaySoundFile(const std::string& fileName) { PlaySoundFile(QString::fromStdString(fileName)); }
