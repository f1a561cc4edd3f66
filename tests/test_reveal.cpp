// The six steps by mouse, and what a failed set leaves behind.

#include <QLineEdit>
#include <gtest/gtest.h>

#include "support/ambrena_window.h"
#include "support/reveal_model.h"

namespace ambrena::test {
namespace {

// Mouse clicks and key presses drive a real window, and the tests then compare which controls are
// visible, which lies on top at fixed spots and which has the focus. Visible flags are read from
// the form into an array, and both sides of a comparison become lists of control names, so a
// mismatch prints names. Expected flags come from a written table or from a Model stepped beside
// the window. The failure test also installs two hooks, which have to be emptied before the window
// is used normally again.
Flags flagsOf(const Window& w)
{
    Flags f{};
    for (std::size_t i = 0; i < kControlCount; ++i)
        f[i] = w.form().control(i).visible();
    return f;
}

// The names follow index order with a space after each, so equal flags give equal strings; when no
// flag is set the string is empty. An index has to mean the same control in the form and in the
// window description.
std::string shown(const Flags& f)
{
    std::string s;
    for (std::size_t i = 0; i < kControlCount; ++i)
        if (f[i])
            s += std::string(windowDescription().controls[i].name) + " ";
    return s;
}

const QPoint kForwardSpot = designRect(Ctl::Cb1).center();
const QPoint kPhotoSpot = designRect(Ctl::foto1).center();
const QPoint kCaptionSpot = designRect(Ctl::a_etos).center();

struct View {
    std::vector<Ctl> shownBeyondStart;  // besides Cb_exit, Cb1 and Label1
    Ctl forwardOnTop;
    std::optional<Ctl> photoOnTop;      // at the photo area's centre
    std::optional<Ctl> captionOnTop;    // at the caption frame's centre
};

TEST(Reveal, SixClicksOnOneSpotWalkTheViewsAndTheSeventhChangesNothing)
{
    using enum Ctl;
    // The row number is the number of clicks made so far: row 0 is the opening, row 6 the
    // two-photo view, and row 7 repeats row 6 because the seventh click changes nothing.
    const View views[] = {
        {{foto1}, Cb1, foto1, std::nullopt},
        {{foto1, Text1, Label2, foto2, Cb2}, Cb2, foto2, std::nullopt},
        {{foto1, Text1, Label2, foto2, Cb2, foto3, a_etos, Cb3}, Cb3, foto3, a_etos},
        {{foto1, Text1, Label2, foto2, Cb2, foto3, a_etos, Cb3, foto4, parousiasi, Cb4}, Cb4, foto4, parousiasi},
        {{foto1, Text1, Label2, foto2, Cb2, foto3, a_etos, Cb3, foto4, parousiasi, Cb4, foto5, olpc, Cb5},
         Cb5, foto5, olpc},
        {{foto1, Text1, Label2, foto2, Cb2, foto3, a_etos, Cb3, foto4, parousiasi, Cb4, foto5, olpc, Cb5, foto6,
          kiauto, Cb6},
         Cb6, foto6, kiauto},
        {{Text1, Label2, Cb2, a_etos, Cb3, parousiasi, Cb4, olpc, Cb5, kiauto, Cb6, foto7, foto8}, Cb6, foto8, foto7},
        {{Text1, Label2, Cb2, a_etos, Cb3, parousiasi, Cb4, olpc, Cb5, kiauto, Cb6, foto7, foto8}, Cb6, foto8, foto7},
    };

    Window w;
    for (std::size_t step = 0; step < std::size(views); ++step) {
        SCOPED_TRACE("after " + std::to_string(step) + " clicks");
        const View& v = views[step];
        Flags expected{};
        for (Ctl id : {Cb_exit, Cb1, Label1})
            expected[place(id)] = true;
        for (Ctl id : v.shownBeyondStart)
            expected[place(id)] = true;
        EXPECT_EQ(shown(flagsOf(w)), shown(expected));
        EXPECT_EQ(w.hit(kForwardSpot), w[v.forwardOnTop].widget());
        EXPECT_EQ(w.hit(kPhotoSpot), v.photoOnTop ? w[*v.photoOnTop].widget() : nullptr);
        EXPECT_EQ(w.hit(kCaptionSpot), v.captionOnTop ? w[*v.captionOnTop].widget() : nullptr);
        // Click n goes to kForward[n - 1], which keeps the focus even when another button now lies
        // on top. After 1 click the index is 0; after 6 and after 7 it is 5, as the last button is
        // clicked again.
        EXPECT_EQ(QApplication::focusWidget(), w[step == 0 ? Cb1 : kForward[std::min<std::size_t>(step, 6) - 1]].widget())
            << "the focus stays on the button clicked";
        w.clickAt(kForwardSpot);
    }
}

TEST(Reveal, HiddenControlsTakeNoClickAndLabelsAndPhotosMoveNoFocus)
{
    Window w;
    // The five hidden buttons above Cb1 let the press through to it.
    EXPECT_EQ(w.hit(kForwardSpot), w[Ctl::Cb1].widget());
    // The caption box is hidden at start: a press where it lies reaches the window.
    w.clickCentre(Ctl::Text1);
    EXPECT_FALSE(w.visible(Ctl::Text1));
    EXPECT_EQ(QApplication::focusWidget(), w[Ctl::Cb1].widget());
    for (Ctl id : {Ctl::Label1, Ctl::foto1})
        w.clickCentre(id);
    w.clickAt({5, 5});
    EXPECT_EQ(QApplication::focusWidget(), w[Ctl::Cb1].widget());
    EXPECT_EQ(shown(flagsOf(w)), shown(openingFlags()));
}

// Each of the 24 sets made to fail in turn: the click stops there, nothing is
// undone, the error reaches the standard handling once, and nothing stays held.
TEST(Reveal, AFailedSetStopsTheStepWhereItFailed)
{
    struct Failure {
        std::size_t step;  // 0 for the first
        std::size_t set;
    };
    std::vector<Failure> failures;
    for (std::size_t step = 0; step < 6; ++step)
        for (std::size_t set = 0; set < stepSets()[step].size(); ++set)
            failures.push_back({step, set});
    ASSERT_EQ(failures.size(), 24u);

    for (const Failure& f : failures) {
        const Set& failing = stepSets()[f.step][f.set];
        SCOPED_TRACE("step " + std::to_string(f.step + 1) + ", set on " +
                     std::string(windowDescription().controls[place(failing.id)].name));
        Window w;
        Model model;
        for (std::size_t s = 0; s < f.step; ++s) {
            w.clickAt(kForwardSpot);
            model.click(kForward[s]);
        }
        // Taken after the ordinary clicks and before the fault, so a reference left over from the
        // stopped step shows as a higher count.
        const int windowAtRest = w.form().refCount();

        std::vector<std::string> errors;
        forms::testing::setUnhandledErrorHandler([&](const forms::RuntimeError& e) { errors.push_back(e.control); });
        std::size_t puts = 0;
        // The count goes up after the comparison: with f.set 2 the first two sets pass, the third
        // fails and puts ends at 3. A further set would make it 4.
        forms::testing::setVisiblePutFault([&](const forms::Control&, forms::Truth) {
            return puts++ == f.set ? forms::kFailed : forms::kOk;
        });
        w.clickAt(kForwardSpot);
        // Both hooks refer to variables of this loop pass, so they are emptied before those go out
        // of scope. The repeated click below also needs its sets to succeed.
        forms::testing::setVisiblePutFault({});
        forms::testing::setUnhandledErrorHandler({});

        EXPECT_EQ(puts, f.set + 1) << "no set runs after the failed one";
        // Only the sets ahead of the failed one count: with f.set 2, sets 0 and 1 enter the model,
        // and the failing control keeps its old flag.
        for (std::size_t s = 0; s < f.set; ++s)
            model.flags[place(stepSets()[f.step][s].id)] = stepSets()[f.step][s].visible;
        EXPECT_EQ(shown(flagsOf(w)), shown(model.flags));
        EXPECT_EQ(errors, std::vector<std::string>{std::string(windowDescription().controls[place(failing.id)].name)});
        EXPECT_EQ(w.form().refCount(), windowAtRest);
        for (std::size_t i = 0; i < kControlCount; ++i)
            EXPECT_EQ(w.form().control(i).refCount(), 1) << i;
        // The clicked button is still on top, and the next click runs its step again in full.
        EXPECT_EQ(w.hit(kForwardSpot), w[kForward[f.step]].widget());
        w.clickAt(kForwardSpot);
        model.click(kForward[f.step]);
        EXPECT_EQ(shown(flagsOf(w)), shown(model.flags));
    }
}

TEST(Reveal, KeyboardClicksOnCoveredButtonsAfterTheLastStepBringPhotosBack)
{
    Window w;
    for (int i = 0; i < 6; ++i)
        w.clickAt(kForwardSpot);
    ASSERT_EQ(QApplication::focusWidget(), w[Ctl::Cb6].widget());

    // Cb5 lies under Cb6 here, so the mouse cannot reach it at that spot; the focus still can, and
    // Space clicks it.
    Window::key(Qt::Key_Backtab);
    ASSERT_EQ(QApplication::focusWidget(), w[Ctl::Cb5].widget());
    Window::key(Qt::Key_Space);
    EXPECT_TRUE(w.visible(Ctl::foto6));
    EXPECT_FALSE(w.visible(Ctl::foto1));
    // Seen only in the strips the pair leaves free.
    EXPECT_EQ(w.hit(px(4440 + 100, 1680 + 100)), w[Ctl::foto6].widget());
    // At 15 twips to the pixel this is about (526, 333), inside the gap between the two photos,
    // which runs 31 pixels wide from x = 513.
    EXPECT_EQ(w.hit(px(7695 + 200, 5000)), w[Ctl::foto6].widget());
    EXPECT_EQ(w.hit(kPhotoSpot), w[Ctl::foto8].widget());

    // Cb1 brings back foto2, never foto1; the typed text stays.
    for (int i = 0; i < 5; ++i)
        Window::key(Qt::Key_Backtab);
    ASSERT_EQ(QApplication::focusWidget(), w[Ctl::Text1].widget());
    Window::type(QStringLiteral("abc"));
    Window::key(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), w[Ctl::Cb1].widget());
    Window::key(Qt::Key_Return);
    EXPECT_TRUE(w.visible(Ctl::foto2));
    EXPECT_FALSE(w.visible(Ctl::foto1));
    EXPECT_EQ(qobject_cast<QLineEdit*>(w[Ctl::Text1].widget())->text(), QStringLiteral("abc"));

    // Cb6 is still on top at this spot, so its step runs again and hides the photos that the key
    // presses brought back.
    w.clickAt(kForwardSpot);
    for (Ctl id : {Ctl::foto1, Ctl::foto2, Ctl::foto3, Ctl::foto4, Ctl::foto5, Ctl::foto6})
        EXPECT_FALSE(w.visible(id));
    EXPECT_TRUE(w.visible(Ctl::foto7));
    EXPECT_TRUE(w.visible(Ctl::foto8));
}

}  // namespace
}  // namespace ambrena::test
