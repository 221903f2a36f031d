#pragma once
// The Find pane: searches the events by text, start range and event type and lists the hits in a
// result list of its own. A frameless child of the calendar window, shown in the place of the
// views; it never closes itself (Escape goes past it).

#include <QComboBox>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <functional>

#include "OleDateTime.h"

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class CDateTimeEdit;
class CEventListModel;
class CEventListView;
class CQvEvent;

// The pane's controls: numeric ids and the object names their widgets carry.
namespace FindIds {
constexpr int kPane = 209;
constexpr int kFind = 1113;
constexpr int kText = 1122;
constexpr int kCaseSensitive = 1123;
constexpr int kFrom = 1124;
constexpr int kTo = 1125;
constexpr int kTemplate = 1128;
constexpr int kSeparator = 1129;
constexpr int kResults = 112;
constexpr const char* kPaneName = "FindDlg";
constexpr const char* kFindName = "Find";
constexpr const char* kTextName = "FindText";
constexpr const char* kCaseSensitiveName = "CaseSensitive";
constexpr const char* kFromName = "FindFrom";
constexpr const char* kToName = "FindTo";
constexpr const char* kTemplateName = "FindTemplate";
constexpr const char* kSeparatorName = "FindSeparator";
constexpr const char* kResultsName = "FindResults";
}  // namespace FindIds

// The event-type choice of the pane: "All", then the types in type-list order. It is filled
// again from the type list every time it drops down, so types added meanwhile are there; closed
// without a choice it falls back to "All".
class CFindTemplateCombo : public QComboBox {
    Q_OBJECT

public:
    explicit CFindTemplateCombo(QWidget* parent = nullptr);

    // "All" (item data -1) and one item per type (item data the type's id); nothing selected.
    void Refill();
    // The type id of the selected item; false for "All" or no selection.
    bool SelectedTypeId(uint32_t& typeId) const;

    void showPopup() override;
    void hidePopup() override;
};

class CFindDlg : public QWidget {
    Q_OBJECT

public:
    // Runs the editor on an event of the results (isNew false); true when the user confirmed.
    using EventEditor = std::function<bool(QWidget* parent, CQvEvent& event, bool isNew)>;

    // The criteria a search uses, as the controls give them.
    struct Criteria {
        QString text;
        COleDateTime from;  // the zero date: no lower bound
        COleDateTime to;  // the zero date: no upper bound
        bool caseSensitive = false;
        bool anyType = true;  // "All"
        uint32_t typeId = 0;  // the chosen type, when not anyType
    };

    explicit CFindDlg(QWidget* parent = nullptr);
    ~CFindDlg() override;

    // Reads the controls, empties the results and lists every matching event: one-time events
    // first, then recurring ones, each in list order.
    void RunSearch();
    Criteria CurrentCriteria() const;
    // Whether an event meets the criteria: its stored start within both bounds (a zero bound is
    // none), its type when a type is chosen, and the text within its name or its note.
    static bool Matches(const CQvEvent& event, const Criteria& criteria);

    // What a double click on a result runs: the calendar window gives the event editor; without
    // one a double click changes nothing.
    void SetEventEditor(EventEditor editor) { m_editor = std::move(editor); }
    // Opens the first selected result in the editor; on OK the event is stored back by its id,
    // the events file saved and the row redrawn (it stays even if it no longer matches).
    void EditSelectedResult();

    CEventListView* ResultList() const { return m_results; }
    CEventListModel* ResultModel() const { return m_model; }
    QLineEdit* TextField() const { return m_text; }
    CDateTimeEdit* FromField() const { return m_from; }
    CDateTimeEdit* ToField() const { return m_to; }
    QCheckBox* CaseSensitiveBox() const { return m_caseSensitive; }
    CFindTemplateCombo* TemplateBox() const { return m_template; }
    QPushButton* FindButton() const { return m_find; }
    QFrame* Separator() const { return m_separator; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    // Enter anywhere in the pane presses Find; Escape is left to the window.
    void keyPressEvent(QKeyEvent* event) override;

private:
    EventEditor m_editor;  // EditEvent of the event editor
    QWidget* m_fields = nullptr;
    QLineEdit* m_text = nullptr;
    CDateTimeEdit* m_from = nullptr;
    CDateTimeEdit* m_to = nullptr;
    QCheckBox* m_caseSensitive = nullptr;
    CFindTemplateCombo* m_template = nullptr;
    QPushButton* m_find = nullptr;
    QFrame* m_separator = nullptr;
    CEventListView* m_results = nullptr;
    CEventListModel* m_model = nullptr;
    int m_separatorTop = 0;
};
