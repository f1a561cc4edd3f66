// The seven buttons as stored and as drawn, the pointer over them, and the exit.

#include <QPushButton>
#include <QRawFont>
#include <gtest/gtest.h>

#include "forms/fonts.h"
#include "support/ambrena_window.h"

namespace ambrena::test {
namespace {

constexpr QRgb kPaleYellow = qRgb(255, 255, 128);

// What one button must show: its stored tab index and pointer, and its caption, pixels and
// visibility as the widget reports them.
struct ButtonRow {
    Ctl id;
    const char* caption;
    QRect pixels;
    bool shownAtStart;
    int tabIndex;
    bool magnifier;
};

// The forward buttons share one rectangle, so a newly shown one takes the place of the one before
// it, and a click at the same point reaches the next step.
const ButtonRow kButtons[] = {
    {Ctl::Cb_exit, "έξοδος", {1104, 704, 145, 41}, true, 13, false},
    {Ctl::Cb6, "δες ό,τι δεν είδες!!", {1104, 616, 145, 81}, false, 12, true},
    {Ctl::Cb5, "δες ό,τι δεν είδες!!", {1104, 616, 145, 81}, false, 11, true},
    {Ctl::Cb4, "δες ό,τι δεν είδες!!", {1104, 616, 145, 81}, false, 9, true},
    {Ctl::Cb3, "δες ό,τι δεν είδες!!", {1104, 616, 145, 81}, false, 6, true},
    {Ctl::Cb2, "δες ό,τι δεν είδες!!", {1104, 616, 145, 81}, false, 4, true},
    {Ctl::Cb1, "δες ό,τι δεν είδες!!", {1104, 616, 145, 81}, true, 2, true},
};

TEST(Buttons, StoredValuesReachTheWidgets)
{
    Window w;
    for (const ButtonRow& row : kButtons) {
        const forms::ControlEntry& e = windowDescription().controls[place(row.id)];
        SCOPED_TRACE(std::string(e.name));
        // A widget of another class gives a null pointer here, and the fatal assertion stops the
        // test before it is used.
        auto* button = qobject_cast<QPushButton*>(w[row.id].widget());
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(e.cls, forms::ControlClass::CommandButton);
        EXPECT_EQ(button->text(), QString::fromUtf8(row.caption));
        EXPECT_EQ(button->geometry(), row.pixels);
        EXPECT_EQ(w.visible(row.id), row.shownAtStart);
        EXPECT_EQ(e.tabIndex, row.tabIndex);
        // The stored colour has blue in the high byte: 0x80 blue, 0xFF green and 0xFF red make
        // (255, 255, 128), the same as kPaleYellow.
        EXPECT_EQ(e.props.backColor->bgr, 0x0080FFFFu);
        EXPECT_EQ(e.props.style, forms::ButtonStyle::Graphical);
        EXPECT_EQ(e.props.font->face, "Comic Sans MS");
        EXPECT_EQ(e.props.font->points, 12);
        EXPECT_EQ(e.props.font->charset, 161);
        EXPECT_TRUE(button->font().bold());
        EXPECT_EQ(button->font().pointSizeF(), 12);
        // In a Qt dialog a default button answers Enter without having the focus, and an
        // autoDefault one can become the default.
        EXPECT_FALSE(button->isDefault());
        EXPECT_FALSE(button->autoDefault());
        EXPECT_TRUE(button->toolTip().isEmpty());
        EXPECT_TRUE(button->isEnabled());
        EXPECT_EQ(e.props.pointer, row.magnifier ? forms::MousePointer::Custom : forms::MousePointer::Default);
    }
}

TEST(Buttons, FacesShowTheirBackColourWithTheirCaption)
{
    Window w;
    const QImage shot = w.grab();
    for (Ctl id : {Ctl::Cb1, Ctl::Cb_exit}) {
        const QRect r = w.rectOf(id);
        // Just inside the bevel, beside the caption.
        EXPECT_EQ(shot.pixel(r.left() + 6, r.center().y()), kPaleYellow);
        EXPECT_EQ(shot.pixel(r.right() - 6, r.top() + 8), kPaleYellow);
        int dark = 0;
        // Ten pixels are left out at each side to keep the side bevels out of the count. The pale
        // yellow face has a grey value of 235, far above the limit of 80.
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left() + 10; x < r.right() - 10; ++x)
                dark += qGray(shot.pixel(x, y)) < 80;
        EXPECT_GT(dark, 40) << "the caption is drawn in the button-text colour";
    }
    // The strip between the two buttons shows the window.
    EXPECT_EQ(shot.pixel(1150, 700), qRgb(128, 128, 255));
}

TEST(Buttons, CaptionsBreakOnlyAtSpacesAndEveryLetterIsInTheFaceUsed)
{
    Window w;
    for (std::size_t i = 0; i < kControlCount; ++i) {
        const forms::ControlEntry& e = windowDescription().controls[i];
        if (!e.props.font)
            continue;
        const QFont font = w.form().control(i).widget()->font();
        const QRawFont raw = QRawFont::fromFont(font);
        ASSERT_TRUE(raw.isValid());
        // QRawFont describes the font that was really loaded, so a substitution made by Qt shows
        // up here, where QFont would only repeat the family asked for.
        EXPECT_EQ(raw.familyName(), forms::resolveFontFamily(e.props.font->face));
        EXPECT_EQ(raw.weight(), QFont::Bold) << std::string(e.name);
        for (QChar c : forms::decodeCp1253(e.props.caption))
            EXPECT_TRUE(raw.supportsCharacter(c)) << std::string(e.name) << " U+" << std::hex << static_cast<int>(c.unicode());
    }
}

TEST(Pointer, TheMagnifierOverForwardButtonsTheArrowElsewhere)
{
    Window w;
    // Hidden buttons are checked too: the cursor must be in place before a step shows them.
    for (Ctl id : {Ctl::Cb1, Ctl::Cb2, Ctl::Cb3, Ctl::Cb4, Ctl::Cb5, Ctl::Cb6}) {
        const QCursor c = w[id].widget()->cursor();
        EXPECT_EQ(c.shape(), Qt::BitmapCursor);
        EXPECT_EQ(c.hotSpot(), QPoint(9, 8));
        EXPECT_EQ(c.pixmap().size(), QSize(32, 32));
    }
    EXPECT_EQ(w.hit(designRectCentre(Ctl::Cb1))->cursor().shape(), Qt::BitmapCursor);
    EXPECT_EQ(w.hit(designRectCentre(Ctl::Cb_exit))->cursor().shape(), Qt::ArrowCursor);
    // Cb1 ends at y = 696 and Cb_exit starts at 704, so this point falls between them and hits no
    // control.
    EXPECT_EQ(w.hit({1150, 700}), nullptr);
    EXPECT_EQ(w.widget()->cursor().shape(), Qt::ArrowCursor);
}

// Replaces the end of the program with a counter, so that the test process survives the exit
// button. The callback refers to the fixture, so TearDown takes it out before the fixture is
// destroyed.
class Exit : public ::testing::Test {
protected:
    void SetUp() override { forms::testing::setEndProgram([this] { ++exits; }); }
    void TearDown() override { forms::testing::setEndProgram({}); }
    int exits = 0;
};

TEST_F(Exit, TheExitButtonEndsTheProgramAtAnyStepAndReleasesTheWindow)
{
    // There are six steps, so 8 also goes two clicks past the last one.
    for (int steps : {0, 3, 6, 8}) {
        Window w;
        for (int i = 0; i < steps; ++i)
            w.clickCentre(Ctl::Cb1);
        const int windowAtRest = w.form().refCount();
        int heldDuringEnd = 0;
        // Set anew in each pass, because the callback must read the reference count of this pass's
        // window at the moment the program would end.
        forms::testing::setEndProgram([&] {
            ++exits;
            heldDuringEnd = w.form().refCount();
        });
        w.clickCentre(Ctl::Cb_exit);
        // One reference more than at rest means the form is held while its exit handler runs; the
        // next check shows that it is given back.
        EXPECT_EQ(heldDuringEnd, windowAtRest + 1) << "after " << steps << " steps";
        EXPECT_EQ(w.form().refCount(), windowAtRest);
    }
    EXPECT_EQ(exits, 4);
}

}  // namespace
}  // namespace ambrena::test
