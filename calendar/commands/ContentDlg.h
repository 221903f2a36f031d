#pragma once
// "Select the content": which parts of an export file to import, the events and the event types,
// both ticked when the dialog opens. Built for exporting ("Export") or, as the program uses it,
// for importing ("Import").

#include <QDialog>

class QCheckBox;
class QPushButton;

class CContentDlg : public QDialog {
    Q_OBJECT

public:
    // Control ids of the dialog (template 219), kept as the widgets' "controlId" property.
    static constexpr int kDialogId = 219;
    static constexpr int kImportEventId = 1136;
    static constexpr int kImportEventTypeId = 1135;

    explicit CContentDlg(bool importMode, QWidget* parent = nullptr);

    bool ImportEvents() const;
    bool ImportEventTypes() const;

    QCheckBox* EventsBox() const { return m_events; }
    QCheckBox* TypesBox() const { return m_types; }
    QPushButton* OkButton() const { return m_ok; }

private:
    QCheckBox* m_events;
    QCheckBox* m_types;
    QPushButton* m_ok;
};
