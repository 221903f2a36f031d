#include "ViewTitleBar.h"

#include <QCursor>
#include <QMouseEvent>
#include <QPainter>
#include <QTimerEvent>
#include <QToolButton>
#include <cmath>

#include "Clock.h"
#include "CommandIds.h"
#include "UiStrings.h"

namespace {

// The strings that name the views; Find's is the first line of its command's string.
constexpr StringId kViewNameIds[kViewCount] = {IDS_VIEW_DAILY,   IDS_VIEW_WEEKDAY, IDS_VIEW_WEEKLY,
                                               IDS_VIEW_MONTHLY, IDS_PROMPT_FIND,  IDS_ALL};

// The strip's face asks for 18 pixels of character cell; the em is about 0.87 of the cell in the
// usual sans-serif faces.
constexpr int kTitlePixelSize = 16;

constexpr int kTextTop = 6;
constexpr int kBottomInset = 5;
constexpr int kNameLeft = 10;
constexpr int kNameExtra = 25;
constexpr int kButtonRightGap = 10;
constexpr int kButtonWiden = 6;
constexpr int kStepGap = 12;  // between the view's name and the step buttons

// Relative luminance as the contrast formula of WCAG 2 takes it.
double Luminance(const QColor& c) {
    auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

// The band under the white text is the button-shadow colour, taken darker where the desktop's
// is too light for white text to read at a glance (Fusion's is a light grey).
QColor BandColor(QColor shadow) {
    constexpr double kMinContrast = 4.5;
    for (int i = 0; i < 20 && 1.05 / (Luminance(shadow) + 0.05) < kMinContrast; ++i) shadow = shadow.darker(110);
    return shadow;
}

}  // namespace

CViewTitleBar::CViewTitleBar(QWidget* parent) : QWidget(parent), m_font(TitleFont()), m_date(Clock::Now()) {
    setObjectName(QStringLiteral("ViewTitleBar"));
    setWindowTitle(QStringLiteral("Top"));
    setFixedHeight(kHeight);
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);

    const QString texts[3] = {QStringLiteral("\u2039"), UiStrings::Load(IDS_TODAY_BUTTON), QStringLiteral("\u203a")};
    const char* names[3] = {"PreviousButton", "TodayButton", "NextButton"};
    for (int i = 0; i < 3; ++i) {
        auto* button = new QToolButton(this);
        button->setObjectName(QString::fromLatin1(names[i]));
        button->setText(texts[i]);
        button->setAutoRaise(true);
        button->setFont(m_font);
        // Clicking leaves the keyboard focus in the view, where the keys go on working.
        button->setFocusPolicy(Qt::NoFocus);
        // White on the strip's dark band, as the strip's own texts.
        QPalette pal = button->palette();
        pal.setColor(QPalette::ButtonText, Qt::white);
        button->setPalette(pal);
        const int step = i - 1;
        connect(button, &QToolButton::clicked, this, [this, step] { emit stepClicked(step); });
        m_stepButtons[i] = button;
    }
    PlaceStepButtons();
}

void CViewTitleBar::SetStepToolTips(const QString& back, const QString& today, const QString& on) {
    m_stepButtons[0]->setToolTip(back);
    m_stepButtons[1]->setToolTip(today);
    m_stepButtons[2]->setToolTip(on);
}

void CViewTitleBar::PlaceStepButtons() {
    const bool shown = m_view >= kViewDaily && m_view <= kViewMonthly;
    const QFontMetrics metrics(m_font);
    int x = kNameExtra + metrics.horizontalAdvance(ViewName(m_view)) + kStepGap;
    const int top = kTextTop - 2;
    const int h = height() - kBottomInset - top + 2;
    for (QToolButton* button : m_stepButtons) {
        button->setVisible(shown);
        const int w = std::max(h, button->sizeHint().width());
        button->setGeometry(x, top, w, h);
        x += w + 2;
    }
}

void CViewTitleBar::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    PlaceStepButtons();
}

QFont CViewTitleBar::TitleFont() {
    // The face the strip names is the sans-serif family: Arial where it is installed, else its
    // metric twin Liberation Sans, else the desktop's usual sans-serif.
    QFont font;
    font.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(kTitlePixelSize);
    font.setWeight(QFont::Normal);
    return font;
}

QString CViewTitleBar::ViewName(int view) {
    if (view < 0 || view >= kViewCount) return QString();
    return UiStrings::Load(kViewNameIds[view]).section(QLatin1Char('\n'), 0, 0);
}

void CViewTitleBar::SetViewNumber(int view) {
    m_view = view;
    PlaceStepButtons();
    update();
}

QRect CViewTitleBar::ButtonRectFor(const QString& title) const {
    if (m_view == kViewFind || title.isEmpty()) return QRect();
    const int textWidth = QFontMetrics(m_font).horizontalAdvance(title);
    const int right = width() - kButtonRightGap;
    return QRect(QPoint(right - textWidth - kButtonWiden, kTextTop),
                 QPoint(right + kButtonWiden - 1, height() - kBottomInset - 1));
}

void CViewTitleBar::DrawEdge(QPainter& painter, const QRect& r, bool sunken) const {
    const QColor light = palette().color(QPalette::Light);
    const QColor dark = palette().color(QPalette::Shadow);
    painter.setPen(sunken ? dark : light);
    painter.drawLine(r.topLeft(), r.topRight());
    painter.drawLine(r.topLeft(), r.bottomLeft());
    painter.setPen(sunken ? light : dark);
    painter.drawLine(r.bottomLeft(), r.bottomRight());
    painter.drawLine(r.topRight(), r.bottomRight());
}

void CViewTitleBar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QPalette& pal = palette();
    const QColor face = pal.color(QPalette::Button);
    const QColor highlight = pal.color(QPalette::Light);
    const QColor shadow = pal.color(QPalette::Dark);
    const int w = width();
    const int h = height();

    p.fillRect(rect(), face);
    p.setPen(highlight);
    p.drawLine(0, 0, w - 1, 0);
    p.drawLine(0, 2, w - 1, 2);
    p.setPen(shadow);
    p.drawLine(0, 1, w - 1, 1);
    p.fillRect(QRect(QPoint(2, kTextTop), QPoint(w - 3, h - kBottomInset - 1)), BandColor(shadow));
    p.setPen(shadow);
    p.drawLine(0, h - 2, w - 1, h - 2);
    p.setPen(highlight);
    p.drawLine(0, h - 1, w - 1, h - 1);

    p.setFont(m_font);
    p.setPen(Qt::white);
    const QFontMetrics metrics(m_font);
    const QString name = ViewName(m_view);
    const QRect nameRect(QPoint(kNameLeft, kTextTop),
                         QPoint(kNameExtra + metrics.horizontalAdvance(name) - 1, h - kBottomInset - 1));
    p.drawText(nameRect, Qt::AlignCenter | Qt::TextSingleLine, name);

    const QString title = m_view != kViewFind && m_titleSource ? m_titleSource() : QString();
    m_buttonRect = ButtonRectFor(title);
    if (m_buttonRect.isEmpty()) return;
    p.setPen(Qt::white);
    p.drawText(m_buttonRect, Qt::AlignCenter | Qt::TextSingleLine, title);
    if (m_pressed && m_hot) {
        DrawEdge(p, m_buttonRect, true);
    } else if (m_hot) {
        DrawEdge(p, m_buttonRect, false);
    }
}

bool CViewTitleBar::CursorOverButton() const { return m_buttonRect.contains(mapFromGlobal(QCursor::pos())); }

void CViewTitleBar::SetHot(bool hot) {
    if (m_hot == hot) return;
    m_hot = hot;
    update(m_buttonRect);
}

void CViewTitleBar::mouseMoveEvent(QMouseEvent* event) {
    if (m_buttonRect.contains(event->position().toPoint())) {
        SetHot(true);
        // The edge goes as soon as the pointer is seen elsewhere, even if it left the strip fast.
        if (!m_hoverTimer.isActive()) m_hoverTimer.start(kHoverCheckMs, this);
    } else {
        SetHot(false);
    }
}

void CViewTitleBar::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !m_buttonRect.contains(event->position().toPoint())) {
        QWidget::mousePressEvent(event);
        return;
    }
    // The press grabs the mouse (Qt does so for the widget pressed), so the release comes here
    // wherever it happens.
    m_pressed = true;
    m_hot = true;
    update(m_buttonRect);
    if (!m_hoverTimer.isActive()) m_hoverTimer.start(kHoverCheckMs, this);
}

void CViewTitleBar::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !m_pressed) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    m_pressed = false;
    const bool inside = m_buttonRect.contains(event->position().toPoint());
    m_hot = inside;
    update(m_buttonRect);
    if (inside) emit dateButtonClicked();
}

void CViewTitleBar::leaveEvent(QEvent* event) {
    if (!m_pressed) SetHot(false);
    QWidget::leaveEvent(event);
}

void CViewTitleBar::timerEvent(QTimerEvent* event) {
    if (event->timerId() != m_hoverTimer.timerId()) {
        QWidget::timerEvent(event);
        return;
    }
    if (CursorOverButton()) return;
    m_hoverTimer.stop();
    SetHot(false);
}
