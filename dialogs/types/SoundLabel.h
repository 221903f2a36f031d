#pragma once
// The event editor's sound line: a sunken label on the button face that shows a file name as it
// is ("&" included) and shortens a name too long for it in the middle, keeping both ends.

#include <QFrame>
#include <QString>

class CSoundLabel : public QFrame {
    Q_OBJECT
public:
    explicit CSoundLabel(QWidget* parent = nullptr);

    void SetText(const QString& text);
    const QString& Text() const { return m_text; }
    // What fits: the whole text, or its two ends around an ellipsis.
    QString ShownText() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_text;
};
