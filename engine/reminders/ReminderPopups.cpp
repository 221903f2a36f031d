#include "ReminderPopups.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>

#include "AppServices.h"
#include "AppSettings.h"
#include "Clock.h"
#include "EventList.h"
#include "MissedDlg.h"
#include "MissedLookBack.h"
#include "QvEvent.h"
#include "ReminderDlg.h"

CReminderPopups::CReminderPopups(IAppServices& services, QObject* parent) : QObject(parent), m_services(services) {}

CReminderPopups::~CReminderPopups() = default;

void CReminderPopups::Open(uint32_t eventId, int reminder) {
    CQvEvent event;
    if (!GetEventList().Lookup(eventId, event)) return;
    auto* popup =
        new CReminderDlg(m_services, eventId, event.GetTypeId(), event.GetName(), event.GetNote(), event.GetSound());
    popup->SetReminder(reminder);
    // Many due at once: each one a little lower and to the right of the last still open, so
    // that every one of them shows and can be reached.
    const std::vector<CReminderDlg*> open = OpenPopups();
    if (!open.empty()) {
        const QScreen* screen = QGuiApplication::primaryScreen();
        const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
        popup->PlaceAt(CReminderDlg::NextPlace(area, popup->FinalRect().size(), open.back()->FinalPlace()));
    }
    m_popups.emplace_back(popup);
    popup->Create();
    emit popupOpened(popup);
}

std::vector<CReminderDlg*> CReminderPopups::OpenPopups() {
    std::vector<CReminderDlg*> open;
    std::vector<QPointer<CReminderDlg>> kept;
    for (const QPointer<CReminderDlg>& popup : m_popups) {
        if (!popup || popup->IsAnswered()) continue;
        kept.push_back(popup);
        open.push_back(popup.data());
    }
    m_popups.swap(kept);
    return open;
}

void CReminderPopups::AcceptAll() {
    for (CReminderDlg* popup : OpenPopups()) popup->OnAccept();
}

void CReminderPopups::ShowMissed(const COleDateTime& since, const COleDateTime& now) {
    const CUnseenSpan span{since, now};
    std::vector<CUnseenSpan> spans = MissedReminders::Uncovered(m_lookedAt, span);
    if (spans.empty()) {
        KeepLastSeen(now, true);
        return;
    }
    m_lookedAt.push_back(span);
    m_lookBacks.push_back(std::make_unique<CMissedLookBack>(
        GetEventList(), std::move(spans), [this](CMissedLookBack& lookBack, std::vector<CMissedReminder> missed) {
            OnMissedFound(lookBack, std::move(missed));
        }));
}

void CReminderPopups::OnMissedFound(CMissedLookBack& lookBack, std::vector<CMissedReminder> missed) {
    for (auto it = m_lookBacks.begin(); it != m_lookBacks.end(); ++it) {
        if (it->get() != &lookBack) continue;
        // Its thread is ending; it goes once this call, which it delivered, has returned.
        it->release()->deleteLater();
        m_lookBacks.erase(it);
        break;
    }
    CMissedDlg::ShowMissed(m_services, missed);
    // Saved at once: what was listed is never listed again, even after a crash.
    KeepLastSeen(Clock::Now(), true);
}

COleDateTime CReminderPopups::SeenUntil(const COleDateTime& now) const {
    COleDateTime seen = now;
    for (const auto& lookBack : m_lookBacks) {
        for (const CUnseenSpan& span : lookBack->Spans()) {
            if (span.since < seen) seen = span.since;
        }
    }
    return seen;
}

void CReminderPopups::KeepLastSeen(const COleDateTime& now, bool save) {
    CAppSettings& settings = m_services.Settings();
    settings.SetLastSeen(SeenUntil(now));
    // Until the look back has listed what it found, the stored moment must stay before it.
    if (IsLookingBack()) return;
    const bool due =
        !m_lastSeenSaved.IsValid() || std::fabs((now.m_dt - m_lastSeenSaved.m_dt) * 86400.0) >= kLastSeenSaveSeconds;
    if (!save && !due) return;
    settings.SaveLastSeen();
    m_lastSeenSaved = now;
}

void CReminderPopups::OnTimeJump(const COleDateTime& before, const COleDateTime& after) {
    // Asleep or set forward: what reminded in between went unseen. Set back: nothing did.
    ShowMissed(MissedReminders::LookBackStart(before, after), after);
}

void CReminderPopups::Finish() {
    m_services.Settings().SetLastSeen(SeenUntil(Clock::Now()));
    m_lookBacks.clear();
}
