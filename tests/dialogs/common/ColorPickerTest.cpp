// The colour button and its palette: the shared table and its use order, where the palette
// opens, choosing with mouse and keys, "Other...", closing without a choice, and the button's
// drawing.

#include <QColorDialog>
#include <QImage>
#include <QPushButton>

#include "ColorButton.h"
#include "ColorPopup.h"
#include "ColorTable.h"
#include "DialogTest.h"

class ColorPickerTest : public EngineTest {
protected:
    ColorPickerTest() { ColorTable::Reset(); }
    ~ColorPickerTest() override { ColorTable::Reset(); }

    static std::vector<int> UseOrders() {
        std::vector<int> orders;
        for (int cell = 0; cell < ColorTable::kCellCount; ++cell) orders.push_back(ColorTable::UseOrder(cell));
        return orders;
    }

    // A shown colour button in a window of its own.
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    CColorButton* button = new CColorButton(window.get());

    void ShowButton() {
        button->setGeometry(10, 10, 60, 24);
        window->resize(200, 100);
        window->show();
    }
};

TEST_F(ColorPickerTest, StartsWithTheTwentySystemColoursAndTheirUseOrder) {
    const struct {
        QRgb rgb;
        int order;
    } expected[ColorTable::kCellCount] = {
        {0x000000, 1},  {0x800000, 3},  {0x008000, 5},  {0x808000, 7},  {0x000080, 9},  {0x800080, 11}, {0x008080, 13},
        {0xC0C0C0, 15}, {0xC0DCC0, 17}, {0xA6CAF0, 19}, {0xFFFBF0, 20}, {0xA0A0A4, 18}, {0x808080, 16}, {0xFF0000, 14},
        {0x00FF00, 12}, {0xFFFF00, 10}, {0x0000FF, 8},  {0xFF00FF, 6},  {0x00FFFF, 4},  {0xFFFFFF, 2},
    };
    for (int cell = 0; cell < ColorTable::kCellCount; ++cell) {
        EXPECT_EQ(ColorTable::Color(cell), QColor(expected[cell].rgb)) << cell;
        EXPECT_EQ(ColorTable::UseOrder(cell), expected[cell].order) << cell;
    }
    EXPECT_EQ(CColorButton().GetColor(), QColor(0xFF, 0xFF, 0xFF));
}

TEST_F(ColorPickerTest, ChoosingACellMakesItTheMostRecentlyUsed) {
    std::vector<int> expected = UseOrders();
    for (int& order : expected) {
        if (order < 11) ++order;  // cell 5 (purple) has use order 11
    }
    expected[5] = 1;
    ColorTable::Use(5);
    EXPECT_EQ(UseOrders(), expected);
}

TEST_F(ColorPickerTest, OtherColoursReuseTheirCellOrReplaceTheLeastRecentlyUsed) {
    // A colour already in the table selects its cell and changes no entry.
    EXPECT_EQ(ColorTable::UseOther(QColor(0x00, 0x80, 0x80)), 6);
    EXPECT_EQ(ColorTable::Color(6), QColor(0x00, 0x80, 0x80));
    EXPECT_EQ(ColorTable::UseOrder(6), 1);
    ColorTable::Reset();

    // On a fresh start the first new colour replaces cream, cell 10, use order 20.
    const std::vector<int> before = UseOrders();
    EXPECT_EQ(ColorTable::UseOther(QColor(0x12, 0x34, 0x56)), 10);
    EXPECT_EQ(ColorTable::Color(10), QColor(0x12, 0x34, 0x56));
    const std::vector<int> after = UseOrders();
    for (int cell = 0; cell < ColorTable::kCellCount; ++cell) {
        EXPECT_EQ(after[cell], cell == 10 ? 1 : before[cell] + 1) << cell;
    }
    // The next new colour takes what is now least recently used: light blue, cell 9.
    EXPECT_EQ(ColorTable::UseOther(QColor(0x65, 0x43, 0x21)), 9);
}

TEST_F(ColorPickerTest, PaletteOpensBelowItsButtonAndStaysOnTheScreen) {
    const QRect screen(0, 0, 1024, 768);
    const QSize popup(100, 150);
    struct Case {
        const char* name;
        QRect button;
        QPoint at;
    };
    const Case cases[] = {
        {"room below", QRect(100, 100, 60, 24), QPoint(100, 124)},
        {"near the bottom: above the button", QRect(100, 700, 60, 24), QPoint(100, 550)},
        {"near the right edge: moved left", QRect(980, 100, 40, 24), QPoint(924, 124)},
        {"bottom right corner: above and left", QRect(990, 740, 34, 24), QPoint(924, 590)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CColorPopup::Position(c.button, popup, screen), c.at);
    }
}

TEST_F(ColorPickerTest, ClickingACellGivesTheButtonItsColour) {
    ShowButton();
    QColor reported;
    QObject::connect(button, &CColorButton::colorChosen, [&](const QColor& c) { reported = c; });
    WhenShown<CColorPopup>([](CColorPopup* popup) {
        SaveScreenshot(popup, QStringLiteral("color-popup"));
        QTest::mouseClick(popup->findChild<QWidget*>(QStringLiteral("Cell13")), Qt::LeftButton);
    });
    Click(button);
    EXPECT_EQ(button->GetColor(), QColor(0xFF, 0x00, 0x00));
    EXPECT_EQ(reported, QColor(0xFF, 0x00, 0x00));
    EXPECT_EQ(button->LastCell(), 13);
    EXPECT_EQ(ColorTable::UseOrder(13), 1);
    EXPECT_FALSE(button->Popup()->isVisible());
}

TEST_F(ColorPickerTest, ClosingThePaletteWithoutAChoiceKeepsTheColour) {
    ShowButton();
    button->SetColor(QColor(0x00, 0x00, 0x80));
    struct Case {
        const char* name;
        std::function<void(CColorPopup*)> close;
    };
    const Case cases[] = {
        // A press outside reaches the palette, which holds the mouse, at a point outside it.
        {"a press outside", [](CColorPopup* p) { QTest::mousePress(p, Qt::LeftButton, {}, QPoint(-20, -20)); }},
        {"Escape", [](CColorPopup* p) { QTest::keyClick(p, Qt::Key_Escape); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<int> orders = UseOrders();
        WhenShown<CColorPopup>(c.close);
        Click(button);
        EXPECT_FALSE(button->Popup()->isVisible());
        EXPECT_EQ(button->GetColor(), QColor(0x00, 0x00, 0x80));
        EXPECT_EQ(UseOrders(), orders);
    }
}

TEST_F(ColorPickerTest, TheKeyboardMovesBetweenCellsAndChooses) {
    ShowButton();
    WhenShown<CColorPopup>([](CColorPopup* popup) {
        // The focus starts on cell 0 before any choice: right once, down twice is cell 9.
        QTest::keyClick(popup->focusWidget(), Qt::Key_Right);
        QTest::keyClick(popup->focusWidget(), Qt::Key_Down);
        QTest::keyClick(popup->focusWidget(), Qt::Key_Down);
        QTest::keyClick(popup->focusWidget(), Qt::Key_Return);
    });
    Click(button);
    EXPECT_EQ(button->LastCell(), 9);
    EXPECT_EQ(button->GetColor(), QColor(0xA6, 0xCA, 0xF0));
}

TEST_F(ColorPickerTest, OtherOpensTheColourDialogAndItsCancelKeepsThePaletteOpen) {
    ShowButton();
    WhenShown<CColorPopup>([](CColorPopup* popup) {
        WhenShown<QColorDialog>([popup](QColorDialog* dialog) {
            dialog->reject();
            // Back to the palette, which is open again: now a new colour.
            WhenShown<CColorPopup>([](CColorPopup* again) {
                WhenShown<QColorDialog>([](QColorDialog* d) {
                    d->setCurrentColor(QColor(0x12, 0x34, 0x56));
                    d->accept();
                });
                Click(again, ColorPopupIds::kOther);
            });
            (void)popup;
        });
        Click(popup, ColorPopupIds::kOther);
    });
    Click(button);
    EXPECT_EQ(button->GetColor(), QColor(0x12, 0x34, 0x56));
    EXPECT_EQ(button->LastCell(), 10);
    EXPECT_EQ(ColorTable::Color(10), QColor(0x12, 0x34, 0x56));
}

TEST_F(ColorPickerTest, TheButtonShowsItsSwatchOnlyWhenEnabled) {
    ShowButton();
    button->SetColor(QColor(0xFF, 0x00, 0x00));
    const QColor face = button->palette().color(QPalette::Button);
    const int w = button->width();
    const int h = button->height();
    struct Case {
        const char* name;
        bool enabled;
        QColor swatch;  // inside the swatch
        QColor arrow;  // the tip of the arrow
    };
    const Case cases[] = {
        {"enabled", true, QColor(0xFF, 0x00, 0x00), QColor(0, 0, 0)},
        {"disabled", false, face, QColor(0x80, 0x80, 0x80)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        button->setEnabled(c.enabled);
        const QImage image = button->grab().toImage();
        SaveScreenshot(button, QStringLiteral("color-button-") + QString::fromLatin1(c.name));
        EXPECT_EQ(QColor(image.pixel(10, h / 2)), c.swatch);
        EXPECT_EQ(QColor(image.pixel(w - 7, h / 2 + 1)), c.arrow);
        // The raised edge: black along the bottom and right, white inside the top and left.
        EXPECT_EQ(QColor(image.pixel(w / 2, h - 1)), QColor(0, 0, 0));
        EXPECT_EQ(QColor(image.pixel(w - 1, h / 2)), QColor(0, 0, 0));
        EXPECT_EQ(QColor(image.pixel(w / 2, 1)), QColor(0xFF, 0xFF, 0xFF));
        EXPECT_EQ(QColor(image.pixel(w - 10, h / 2)), QColor(0xFF, 0xFF, 0xFF));
        EXPECT_EQ(QColor(image.pixel(w - 11, h / 2)), QColor(0x80, 0x80, 0x80));
    }
}
