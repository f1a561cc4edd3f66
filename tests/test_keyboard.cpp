// Focus and keys: the tab order at every step, keyboard-only walkthroughs,
// and keys that must click nothing.

#include <QAbstractButton>
#include <QLineEdit>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include "support/ambrena_window.h"
#include "support/reveal_model.h"

namespace ambrena::test {
namespace {

class Keyboard : public ::testing::Test {
protected:
    // The hook counts requests to end the program, so pressing Cb_exit raises exits and the test
    // process goes on.
    void SetUp() override
    {
        forms::testing::setEndProgram([this] { ++exits; });
    }
    // The hook captures this fixture, so it is cleared before the fixture is destroyed.
    void TearDown() override { forms::testing::setEndProgram({}); }

    // Compares each control's widget with Qt's focus widget and turns the index into a Ctl, so the
    // enum values must follow the order of the form's controls. With no match it records a failure
    // and returns Ctl::Count, and the caller carries on.
    Ctl focused() const
    {
        for (std::size_t i = 0; i < kControlCount; ++i)
            if (w.form().control(i).widget() == QApplication::focusWidget())
                return static_cast<Ctl>(i);
        ADD_FAILURE() << "the focus is on no control";
        return Ctl::Count;
    }

    // The focus ring from the focused control, one Tab at a time.
    std::vector<Ctl> ringBy(Qt::Key key)
    {
        // The starting control is stored once, at the front; its second appearance closes the ring
        // and is not added.
        std::vector<Ctl> ring{focused()};
        // The limit turns a focus that never returns to its start into a failure instead of an
        // endless loop.
        for (int i = 0; i < 20; ++i) {
            Window::key(key);
            if (focused() == ring.front())
                return ring;
            ring.push_back(focused());
        }
        ADD_FAILURE() << "the focus does not come back";
        return ring;
    }

    int exits = 0;
    Window w;
};

TEST_F(Keyboard, TabOrderAtEveryStepFollowsTheTabIndexesOfShownControls)
{
    using enum Ctl;
    // Row n is the ring after n steps. The last two rows are equal because step 6 shows no further
    // button.
    const std::vector<Ctl> rings[] = {
        {Cb1, Cb_exit},
        {Cb1, Cb2, Cb_exit, Text1},
        {Cb1, Cb2, Cb3, Cb_exit, Text1},
        {Cb1, Cb2, Cb3, Cb4, Cb_exit, Text1},
        {Cb1, Cb2, Cb3, Cb4, Cb5, Cb_exit, Text1},
        {Cb1, Cb2, Cb3, Cb4, Cb5, Cb6, Cb_exit, Text1},
        {Cb1, Cb2, Cb3, Cb4, Cb5, Cb6, Cb_exit, Text1},
    };
    for (std::size_t step = 0; step < std::size(rings); ++step) {
        SCOPED_TRACE("after step " + std::to_string(step));
        // Both rings are written from Cb1, so the focus is brought there first, wherever the last
        // click left it.
        while (focused() != Cb1)
            Window::key(Qt::Key_Tab);
        EXPECT_EQ(ringBy(Qt::Key_Tab), rings[step]);
        std::vector<Ctl> backwards{Cb1};
        // Backwards, the ring still starts at Cb1, so the reversed copy stops before its last
        // element, which is Cb1 again. After step 1, {Cb1, Cb2, Cb_exit, Text1} becomes {Cb1,
        // Text1, Cb_exit, Cb2}.
        backwards.insert(backwards.end(), rings[step].rbegin(), rings[step].rend() - 1);
        EXPECT_EQ(ringBy(Qt::Key_Backtab), backwards);
        // The forward buttons lie over one another here, so a click at this one point reaches the
        // topmost shown button and performs the next step.
        w.clickAt(designRect(Cb1).center());
    }
}

TEST_F(Keyboard, SpaceThenTabWalksTheShowAndEndsOnTheExitButton)
{
    using enum Ctl;
    EXPECT_EQ(focused(), Cb1) << "the focus starts on the first forward button";
    for (std::size_t step = 0; step < 6; ++step) {
        SCOPED_TRACE("step " + std::to_string(step + 1));
        const Ctl button = kForward[step];
        ASSERT_EQ(focused(), button);
        // A key goes to the focused button even when another button covers it, unlike a mouse
        // click.
        Window::key(Qt::Key_Space);
        EXPECT_EQ(focused(), button) << "showing a button above the focused one leaves the focus";
        for (const Set& s : stepSets()[step])
            EXPECT_EQ(w.visible(s.id), s.visible);
        // Pressed again, the covered button changes nothing.
        Window::key(Qt::Key_Space);
        EXPECT_EQ(w.visible(foto2), step < 5) << "only step 6 hides photos";
        // The button just shown is next in the tab order, so Tab lands on it. After step 6 there
        // is none, and Tab reaches Cb_exit, which ends the walk.
        Window::key(Qt::Key_Tab);
    }
    EXPECT_EQ(focused(), Cb_exit);
    EXPECT_EQ(exits, 0);
    Window::key(Qt::Key_Space);
    EXPECT_EQ(exits, 1);
}

// The main Enter key and the keypad's, each as its keyboard sends it.
struct EnterKey {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};

const EnterKey kEnterKeys[] = {
    {"Return", Qt::Key_Return, Qt::NoModifier},
    {"KeypadEnter", Qt::Key_Enter, Qt::KeypadModifier},
};

// GoogleTest finds this overload by the argument's type and prints the name in place of the
// struct's raw bytes.
void PrintTo(const EnterKey& key, std::ostream* out) { *out << key.name; }

class Enter : public Keyboard, public ::testing::WithParamInterface<EnterKey> {
protected:
    void press() const { Window::key(GetParam().key, GetParam().modifiers); }

    // Held down: the first press, then the repeats the keyboard sends, then the release.
    void hold(int repeats) const
    {
        // The target is read once, so the whole sequence goes to the widget that had the focus
        // when the key went down.
        QWidget* target = QApplication::focusWidget();
        const auto send = [&](QEvent::Type type, bool repeated) {
            // The events are built by hand because the last argument, the auto-repeat flag, has to
            // be set. hold(3) sends eight events: one press, three flagged release and press
            // pairs, and one final release.
            QKeyEvent event(type, GetParam().key, GetParam().modifiers, QString(), repeated);
            QApplication::sendEvent(target, &event);
        };
        send(QEvent::KeyPress, false);
        for (int i = 0; i < repeats; ++i) {
            send(QEvent::KeyRelease, true);
            send(QEvent::KeyPress, true);
        }
        send(QEvent::KeyRelease, false);
    }
};

TEST_P(Enter, ClicksTheFocusedButtonOncePerPressAndNothingInTheCaptionBox)
{
    using enum Ctl;
    // The spy counts every click signal of Cb1, including those that change nothing on the window.
    QSignalSpy clicks(qobject_cast<QAbstractButton*>(w[Cb1].widget()), &QAbstractButton::clicked);
    press();
    EXPECT_TRUE(w.visible(Cb2)) << "Enter on Cb1 performs step 1";
    EXPECT_EQ(clicks.count(), 1);
    press();
    EXPECT_EQ(clicks.count(), 2) << "the covered Cb1 is clicked too";
    EXPECT_FALSE(w.visible(Cb3)) << "Cb1 is covered now; its step changes nothing";
    hold(3);
    EXPECT_EQ(clicks.count(), 3) << "a held key clicks once";

    // After step 1 the ring is Cb1, Cb2, Cb_exit, Text1, so one step back from Cb1 is Text1, and
    // the next one below is Cb_exit.
    Window::key(Qt::Key_Backtab);
    ASSERT_EQ(focused(), Text1);
    press();
    EXPECT_EQ(clicks.count(), 3);
    EXPECT_FALSE(w.visible(Cb3)) << "no button is the default button";
    EXPECT_EQ(exits, 0);
    EXPECT_TRUE(qobject_cast<QLineEdit*>(w[Text1].widget())->text().isEmpty()) << "Enter adds nothing";

    Window::key(Qt::Key_Backtab);
    ASSERT_EQ(focused(), Cb_exit);
    hold(2);
    EXPECT_EQ(exits, 1);
}

INSTANTIATE_TEST_SUITE_P(Keys, Enter, ::testing::ValuesIn(kEnterKeys),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Keyboard, EscapeAndAltLettersClickNothing)
{
    const Qt::Key keys[] = {Qt::Key_Escape, Qt::Key_D, Qt::Key_E, Qt::Key_X, Qt::Key_F};
    // Each key is sent with Alt and then alone, while the focus is still on Cb1.
    for (Qt::Key k : keys) {
        Window::key(k, Qt::AltModifier);
        Window::key(k);
    }
    // With Cb2 still hidden, the control after Cb1 is Cb_exit. Landing there also shows that the
    // keys above moved no focus and performed no step.
    Window::key(Qt::Key_Tab);
    ASSERT_EQ(focused(), Ctl::Cb_exit);
    Window::key(Qt::Key_Escape);
    EXPECT_EQ(exits, 0);
    EXPECT_FALSE(w.visible(Ctl::Cb2));
}

TEST_F(Keyboard, FromTheCaptionBoxTabReachesTheTopButtonLast)
{
    using enum Ctl;
    for (int step = 0; step < 6; ++step)
        w.clickAt(designRect(Cb1).center());
    w.clickCentre(Text1);
    ASSERT_EQ(focused(), Text1);
    Window::type(QStringLiteral("a caption"));
    // Text1 is last in the ring, so Tab wraps to Cb1 and then visits the covered buttons too, from
    // the bottom of the pile to the top.
    for (Ctl expected : {Cb1, Cb2, Cb3, Cb4, Cb5, Cb6}) {
        Window::key(Qt::Key_Tab);
        EXPECT_EQ(focused(), expected);
    }
    w.clickCentre(Text1);
    Window::key(Qt::Key_Backtab);
    EXPECT_EQ(focused(), Cb_exit);
    EXPECT_EQ(qobject_cast<QLineEdit*>(w[Text1].widget())->text(), QStringLiteral("a caption"));
}

}  // namespace
}  // namespace ambrena::test
