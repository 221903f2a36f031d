/*
 * Turns a typed phrase into an event through two callbacks given at construction, one that makes
 * the event and one that adds it. Each change of the text makes a throwaway event and shows its
 * description in the label, while Enter makes another from the same trimmed phrase and passes it
 * on to be added. The bar keeps no event between the two, so the field's text is the only state
 * they share. A successful add and Escape both end in the same signal, left.
 */
#include "QuickAddBar.h"

#include <QAction>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

#include "UiStrings.h"

namespace {

// Enough for a short phrase; the line of what it understood takes the larger share of the rest.
constexpr int kFieldWidth = 180;

// A reminder lead in the words All Events uses for lengths ("1 hour", "1 day,2 hour").
QString LeadText(int32_t seconds) {
    // Splits the lead into whole days, hours and minutes: 93600 seconds give d = 1, h = 2, m = 0
    // and so the day-and-hour string. Leftover seconds are dropped, so a lead under a minute reads
    // as 0 in the minutes string.
    const int d = seconds / 86400, h = seconds % 86400 / 3600, m = seconds % 3600 / 60;
    auto numbers = [](StringId id, std::initializer_list<int> values) {
        QString text = UiStrings::Load(id);
        // Each pass fills the first %d still left, so the values must come in the order of the
        // string's placeholders.
        for (int v : values) text.replace(text.indexOf(QLatin1String("%d")), 2, QString::number(v));
        return text;
    };
    if (d > 0 && h > 0 && m > 0) return numbers(IDS_SPAN_DAY_HOUR_MIN, {d, h, m});
    if (d > 0 && h > 0) return numbers(IDS_SPAN_DAY_HOUR, {d, h});
    if (d > 0 && m > 0) return numbers(IDS_SPAN_DAY_MIN, {d, m});
    if (d > 0) return numbers(IDS_SPAN_DAY, {d});
    if (h > 0 && m > 0) return numbers(IDS_SPAN_HOUR_MIN, {h, m});
    if (h > 0) return numbers(IDS_SPAN_HOUR, {h});
    return numbers(IDS_SPAN_MIN, {m});
}

}  // namespace

CQuickAddBar::CQuickAddBar(QWidget* window, MakeEvent make, AddEvent add)
    : QToolBar(window), m_make(std::move(make)), m_add(std::move(add)) {
    setObjectName(QStringLiteral("QuickAddBar"));
    setMovable(false);
    setFloatable(false);
    setContextMenuPolicy(Qt::PreventContextMenu);

    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(2, 1, 2, 1);
    m_field = new QLineEdit(row);
    m_field->setObjectName(QStringLiteral("QuickAddField"));
    m_field->setPlaceholderText(UiStrings::Load(IDS_QUICK_ADD_HINT));
    m_field->setToolTip(UiStrings::Load(IDS_QUICK_ADD_TIP));
    m_field->setClearButtonEnabled(true);
    m_field->setMinimumWidth(kFieldWidth);
    m_field->installEventFilter(this);
    m_understood = new QLabel(row);
    m_understood->setObjectName(QStringLiteral("QuickAddUnderstood"));
    m_understood->setTextFormat(Qt::PlainText);
    // The label's text width is ignored in the layout, so a long description is cut off instead of
    // forcing the window wider.
    m_understood->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    layout->addWidget(m_field, 2);
    layout->addWidget(m_understood, 3);
    addWidget(row);

    m_focusAction = new QAction(UiStrings::Load(IDS_QUICK_ADD), this);
    m_focusAction->setObjectName(QStringLiteral("QuickAddAction"));
    m_focusAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));
    m_focusAction->setShortcutContext(Qt::WindowShortcut);
    window->addAction(m_focusAction);
    connect(m_focusAction, &QAction::triggered, this, [this] {
        m_field->setFocus(Qt::ShortcutFocusReason);
        m_field->selectAll();
    });
    connect(m_field, &QLineEdit::textChanged, this, &CQuickAddBar::Understand);
    connect(m_field, &QLineEdit::returnPressed, this, &CQuickAddBar::Add);
}

QString CQuickAddBar::Describe(const CQvEvent& event) {
    // A series of every n weeks counts from n - 1 weeks before its first day: that day is shown.
    const COleDateTime start = event.IsRecurring() ? event.GetOccurrence(event.GetStart()) : event.GetStart();
    // The duration is in seconds and the span in days: 5400 seconds become 0.0625 of a day.
    const COleDateTime end = start + COleDateTimeSpan(event.GetDuration() / 86400.0);
    const QString dayFormat = UiStrings::Load(IDS_QUICK_DAY_FORMAT);
    const QString startDay = UiStrings::FormatDateTime(start, dayFormat);
    const QString endDay = UiStrings::FormatDateTime(end, dayFormat);
    const QString from = UiStrings::FormatDateTime(start, "%H:%M"), to = UiStrings::FormatDateTime(end, "%H:%M");
    // An event from 23:00 lasting two hours ends on another day, so the end day is named as well.
    const QString when = startDay == endDay ? UiStrings::Load(IDS_QUICK_SAME_DAY).arg(startDay, from, to)
                                            : UiStrings::Load(IDS_QUICK_OTHER_DAY).arg(startDay, from, endDay, to);
    // Both values go in with one arg call, so a name that itself contains "%2" is left as typed.
    QString text = UiStrings::Load(IDS_QUICK_NAME_WHEN).arg(QString::fromStdString(event.GetName()), when);
    if (event.IsRecurring()) {
        text = UiStrings::Load(IDS_QUICK_AND_MORE)
                   .arg(text, QString::fromStdString(event.GetRecurrence().GetDescription()));
    }
    if (event.GetRemindBefore() > 0) {
        text = UiStrings::Load(IDS_QUICK_AND_MORE)
                   .arg(text, UiStrings::Load(IDS_QUICK_REMINDER).arg(LeadText(event.GetRemindBefore())));
    }
    return text;
}

void CQuickAddBar::Understand() {
    const QString phrase = m_field->text().trimmed();
    // The maker runs on every edit, so it must not store anything; storing is left to m_add.
    m_understood->setText(phrase.isEmpty() ? QString() : Describe(m_make(phrase)));
    m_understood->setToolTip(m_understood->text());
}

void CQuickAddBar::Add() {
    const QString phrase = m_field->text().trimmed();
    if (phrase.isEmpty()) return;
    // Made anew, so that "now" is the moment of Enter, as New takes it.
    if (!m_add(m_make(phrase))) return;
    // Clearing fires textChanged, which empties the label and its tooltip through Understand.
    m_field->clear();
    emit left();
}

bool CQuickAddBar::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_field && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        emit left();
        // Escape stops here and never reaches the field; the typed phrase stays for the next
        // visit.
        return true;
    }
    return QToolBar::eventFilter(watched, event);
}
