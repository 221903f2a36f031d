/*
 * Collects search criteria from a row of fields, tests the calendar's events against them and
 * lists the matches below. RunSearch reads the fields into a Criteria, passes each event to
 * Matches and hands the ids found to the result model in one go. The results hold ids only, so an
 * edited event shows its new data, yet keeps its row until the next search even if it no longer
 * matches. A double click opens the event in the editor callback, and the change is stored if the
 * callback accepts it.
 */
#include "FindDlg.h"

#include <optional>
#include <vector>

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <vector>

#include "DateTimeEdit.h"
#include "EventList.h"
#include "EventListModel.h"
#include "EventListView.h"
#include "EventType.h"
#include "EventTypeList.h"
#include "QvEvent.h"
#include "UiStrings.h"

namespace {

// The results start this far below the separator.
constexpr int kResultsGap = 4;
// The separator's place in the pane: 2 pixels from either side.
constexpr int kSeparatorInset = 2;
constexpr int kSeparatorHeight = 2;

CDateTimeEdit* MakeBound(QWidget* parent, int id, const char* name) {
    auto* field = new CDateTimeEdit(CDateTimeEdit::DateAndTime, parent);
    field->setObjectName(QString::fromLatin1(name));
    field->setProperty("controlId", id);
    // A bound left blank reads as the zero date: no bound.
    field->SetAllowEmpty(true);
    field->SetEmpty();
    return field;
}

QLabel* MakeLabel(QWidget* parent, StringId textId, QWidget* buddy) {
    auto* label = new QLabel(UiStrings::Load(textId), parent);
    // With a buddy set, the label's shortcut key moves the focus to that field.
    label->setBuddy(buddy);
    return label;
}

}  // namespace

// --- The template list ---

CFindTemplateCombo::CFindTemplateCombo(QWidget* parent) : QComboBox(parent) {
    setObjectName(QString::fromLatin1(FindIds::kTemplateName));
    setProperty("controlId", FindIds::kTemplate);
    // The width follows the entries, which change with the user's types at each refill.
    setSizeAdjustPolicy(QComboBox::AdjustToContents);
}

void CFindTemplateCombo::Refill() {
    clear();
    // The "All" entry carries -1. Ids are unsigned 32-bit values stored as 64-bit, so even
    // 4294967295 stays positive and cannot be mistaken for it.
    addItem(UiStrings::Load(IDS_ALL), QVariant(qint64(-1)));
    std::vector<CEventType> types;
    {
        CEventTypeList& list = GetEventTypeList();
        auto cursor = list.GetCursor();
        while (const CEventType* type = cursor.Next()) types.push_back(*type);
    }
    for (const CEventType& type : types) {
        addItem(QString::fromStdString(type.GetName()), QVariant(qint64(type.GetId())));
    }
    // Leaves nothing chosen; whoever refills must then set an index, as hidePopup and the pane's
    // constructor do.
    setCurrentIndex(-1);
}

bool CFindTemplateCombo::SelectedTypeId(uint32_t& typeId) const {
    // Covers both no choice (-1) and "All" (0). typeId is left alone on false.
    if (currentIndex() <= 0) return false;
    const qint64 id = currentData().toLongLong();
    if (id < 0) return false;
    typeId = static_cast<uint32_t>(id);
    return true;
}

void CFindTemplateCombo::showPopup() {
    // Types may have been added, renamed or removed since the last time. The refill also forgets
    // the earlier choice, so closing the list without choosing goes back to "All".
    Refill();
    QComboBox::showPopup();
}

void CFindTemplateCombo::hidePopup() {
    QComboBox::hidePopup();
    // A choice made in the list is set right after this; without one the list shows "All".
    if (currentIndex() < 0 && count() > 0) setCurrentIndex(0);
}

// --- The pane ---

CFindDlg::CFindDlg(QWidget* parent) : QWidget(parent) {
    setObjectName(QString::fromLatin1(FindIds::kPaneName));
    setProperty("controlId", FindIds::kPane);
    setAutoFillBackground(true);

    m_fields = new QWidget(this);
    m_text = new QLineEdit(m_fields);
    m_text->setObjectName(QString::fromLatin1(FindIds::kTextName));
    m_text->setProperty("controlId", FindIds::kText);
    m_from = MakeBound(m_fields, FindIds::kFrom, FindIds::kFromName);
    m_to = MakeBound(m_fields, FindIds::kTo, FindIds::kToName);
    m_caseSensitive = new QCheckBox(UiStrings::Load(IDS_CASE_SENSITIVE), m_fields);
    m_caseSensitive->setObjectName(QString::fromLatin1(FindIds::kCaseSensitiveName));
    m_caseSensitive->setProperty("controlId", FindIds::kCaseSensitive);
    m_template = new CFindTemplateCombo(m_fields);
    m_find = new QPushButton(UiStrings::Load(IDS_FIND_BUTTON), m_fields);
    m_find->setObjectName(QString::fromLatin1(FindIds::kFindName));
    m_find->setProperty("controlId", FindIds::kFind);
    m_find->setDefault(true);
    connect(m_find, &QPushButton::clicked, this, &CFindDlg::RunSearch);

    auto* grid = new QGridLayout(m_fields);
    grid->setContentsMargins(8, 6, 8, 6);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(4);
    grid->addWidget(MakeLabel(m_fields, IDS_FIND_TEXT, m_text), 0, 0);
    grid->addWidget(m_text, 0, 1, 1, 3);
    grid->addWidget(m_caseSensitive, 0, 4, 1, 2);
    grid->addWidget(m_find, 0, 6);
    grid->addWidget(MakeLabel(m_fields, IDS_FIND_FROM, m_from), 1, 0);
    grid->addWidget(m_from, 1, 1);
    grid->addWidget(MakeLabel(m_fields, IDS_FIND_TO, m_to), 1, 2);
    grid->addWidget(m_to, 1, 3);
    grid->addWidget(MakeLabel(m_fields, IDS_FIND_TEMPLATE, m_template), 1, 4);
    grid->addWidget(m_template, 1, 5, 1, 2);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    grid->setColumnStretch(5, 1);

    m_separator = new QFrame(this);
    m_separator->setObjectName(QString::fromLatin1(FindIds::kSeparatorName));
    m_separator->setProperty("controlId", FindIds::kSeparator);
    m_separator->setFrameShape(QFrame::HLine);
    m_separator->setFrameShadow(QFrame::Sunken);
    // Measured after the grid has its fields, as an empty grid would give too small a height.
    // resizeEvent uses this value from then on.
    m_separatorTop = m_fields->sizeHint().height();
    m_separator->setGeometry(kSeparatorInset, m_separatorTop, 100, kSeparatorHeight);

    m_results = new CEventListView(FindIds::kResultsName, FindIds::kResults, this);
    // Null makes the model use the process's event list; the pane is its parent and so deletes it.
    m_model = new CEventListModel(nullptr, this);
    m_results->SetModel(m_model);
    m_results->show();
    connect(m_results, &CEventListView::listDoubleClicked, this, &CFindDlg::EditSelectedResult);
    // Sorting changes which event each row shows, so the whole visible part is painted again.
    connect(m_results, &CEventListView::columnClicked, this, [this](int column) {
        m_model->SortByColumn(column);
        m_results->viewport()->update();
    });

    m_template->Refill();
    // Refill leaves no entry chosen, so "All" is set here for a pane whose list was never opened.
    m_template->setCurrentIndex(0);
    // The pane's focus goes to the text, as a dialog gives it to its first field.
    setFocusProxy(m_text);
    // The order runs along the upper row of fields, then the lower one, and ends in the results.
    setTabOrder(m_text, m_caseSensitive);
    setTabOrder(m_caseSensitive, m_find);
    setTabOrder(m_find, m_from);
    setTabOrder(m_from, m_to);
    setTabOrder(m_to, m_template);
    setTabOrder(m_template, m_results);
}

CFindDlg::~CFindDlg() = default;

void CFindDlg::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const int w = width();
    const int h = height();
    m_fields->setGeometry(0, 0, w, m_separatorTop);
    // The clamps here and below keep the sizes from going negative in a very small pane.
    m_separator->setGeometry(kSeparatorInset, m_separatorTop, std::max(0, w - 2 * kSeparatorInset), kSeparatorHeight);
    // With a separator top of 60 the results start at 60 + 2 + 4 = 66, and a pane 300 high leaves
    // them 234.
    const int top = m_separatorTop + kSeparatorHeight + kResultsGap;
    m_results->setGeometry(0, top, w, std::max(0, h - top));
}

// Receives the keys that the focused field did not use itself, so Enter starts a search from such
// a field without a click on the button.
void CFindDlg::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        RunSearch();
        event->accept();
        return;
    }
    // Escape and everything else go on to the window: the pane never closes.
    event->ignore();
}

CFindDlg::Criteria CFindDlg::CurrentCriteria() const {
    Criteria c;
    c.text = m_text->text();
    c.from = m_from->GetValue();
    c.to = m_to->GetValue();
    c.caseSensitive = m_caseSensitive->isChecked();
    uint32_t typeId = 0;
    // typeId means something only when anyType is false; otherwise it stays 0 and Matches does not
    // read it.
    c.anyType = !m_template->SelectedTypeId(typeId);
    c.typeId = typeId;
    return c;
}

// The criteria are joined by "and", with the cheap date and type tests before the text search. A
// criterion left blank lets each event through.
bool CFindDlg::Matches(const CQvEvent& event, const Criteria& criteria) {
    const COleDateTime& start = event.GetStart();
    // Both bounds include their own moment: with an upper bound of 14:00, an event starting at
    // 14:00 matches and one at 14:01 does not. Only the start counts, not the duration.
    if (criteria.from.m_dt != 0.0 && start < criteria.from) return false;
    if (criteria.to.m_dt != 0.0 && start > criteria.to) return false;
    if (!criteria.anyType && event.GetTypeId() != criteria.typeId) return false;
    if (criteria.text.isEmpty()) return true;
    // The name, the note, the location, and what single occurrences were changed to.
    const std::string note = event.GetNote();
    // The vector holds pointers, so the note is kept in a local that lives until the search below
    // is done.
    std::vector<const std::string*> fields = {&event.GetName(), &note};
    if (const CEventExtras* x = event.GetExtras()) {
        fields.push_back(&x->location);
        for (const COccurrenceChange& c : x->changes) {
            for (const std::optional<std::string>* field : {&c.name, &c.note, &c.location}) {
                // An unset optional means this occurrence did not change that field, so there is
                // nothing to search.
                if (*field) fields.push_back(&**field);
            }
        }
    }
    // Lowered once here; each field is lowered in the loop to compare like with like. The text may
    // stand anywhere within a field.
    const QString text = criteria.caseSensitive ? criteria.text : criteria.text.toLower();
    for (const std::string* field : fields) {
        if (field->empty()) continue;
        const QString value = QString::fromStdString(*field);
        if ((criteria.caseSensitive ? value : value.toLower()).contains(text)) return true;
    }
    return false;
}

void CFindDlg::RunSearch() {
    // The fields are read once, so each event is tested against the same criteria.
    const Criteria criteria = CurrentCriteria();
    // Old results go first, so a search without matches leaves an empty list.
    m_model->Clear();
    std::vector<uint32_t> found;
    CEventList& events = m_model->Events();
    // Each sublist is read under its own lock; the results go to the list after both.
    {
        auto cursor = events.OneTime().GetCursor();
        while (const CQvEvent* event = cursor.Next()) {
            if (Matches(*event, criteria)) found.push_back(event->GetId());
        }
    }
    {
        auto cursor = events.Recurring().GetCursor();
        while (const CQvEvent* event = cursor.Next()) {
            if (Matches(*event, criteria)) found.push_back(event->GetId());
        }
    }
    // One call announces the rows as a single insertion instead of one per match.
    m_model->AppendRows(found);
}

void CFindDlg::EditSelectedResult() {
    const std::vector<int> rows = m_results->SelectedRows();
    if (rows.empty()) return;
    // With several rows selected, the first in the returned list is edited.
    const int row = rows.front();
    uint32_t id = 0;
    if (!m_model->EventOfRow(row, id)) return;
    CQvEvent event;
    CEventList& events = m_model->Events();
    if (!events.Lookup(id, event)) return;
    // The editor works on the local copy, so a refusal leaves the stored event untouched.
    if (!m_editor || !m_editor(window(), event, false)) return;
    // The list is changed before it is saved, so the file gets the edit.
    events.Modify(id, event);
    events.SaveFile();
    m_results->RedrawRow(row);
}
