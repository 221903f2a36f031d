#pragma once
// Duration field: whole seconds shown as "<days> Day(s) hh:mm", edited by typing or by stepping
// the days, hours or minutes under the cursor.

#include <QAbstractSpinBox>
#include <cstdint>

class CDurationEdit : public QAbstractSpinBox {
    Q_OBJECT
public:
    enum Section { DaysSection, HoursSection, MinutesSection };

    explicit CDurationEdit(QWidget* parent = nullptr);

    // The value keeps exact seconds: a value set with seconds below a minute shows only its
    // minutes, and edits by the user change days, hours and minutes while keeping those seconds.
    int32_t GetValue() const { return m_value; }
    void SetValue(int32_t seconds);  // does not emit changed()

    // "0 Day(s) 00:05" for 300; a negative value shows a leading "-".
    static QString FormatSeconds(int32_t seconds);
    // Parses the shown form back (seconds below a minute are 0); false when it is not one.
    static bool ParseText(const QString& text, int64_t& seconds);

    Section CurrentSection() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    void stepBy(int steps) override;

signals:
    // After the user changed the value, never after SetValue.
    void changed(int32_t seconds);

protected:
    QValidator::State validate(QString& input, int& pos) const override;
    void fixup(QString& input) const override;
    StepEnabled stepEnabled() const override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void ShowValue();
    void OnTextEdited(const QString& text);
    void SelectSection(Section section);

    int32_t m_value = 0;
};
