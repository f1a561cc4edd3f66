// Handlers hold the window while they run, at most one control at a time, and
// nothing once they return or fail.

#include <QMessageBox>
#include <QTimer>
#include <gtest/gtest.h>

#include "support/ambrena_window.h"

namespace ambrena::test {
namespace {

// One reading of the reference counts, taken at rest or in the middle of a handler.
struct Holds {
    int window;
    int controlsHeld;  // controls whose count is above the window's own hold
};

class References : public ::testing::Test {
protected:
    // The hooks capture locals of the test bodies by reference, so none may stay set after a test
    // ends.
    void TearDown() override
    {
        forms::testing::setVisiblePutFault({});
        forms::testing::setUnhandledErrorHandler({});
        forms::testing::setEndProgram({});
    }

    Holds holdsNow() const
    {
        // The window itself keeps one hold on each control, so a count of 1 is rest and a count of
        // 2 adds one to controlsHeld.
        Holds h{w.form().refCount(), 0};
        for (std::size_t i = 0; i < w.form().controlCount(); ++i)
            h.controlsHeld += w.form().control(i).refCount() > 1;
        return h;
    }

    Window w;
};

TEST_F(References, AHandlerHoldsTheWindowAndOneControlAtATime)
{
    // Measured first, so the checks depend on the change in the count and not on its value at
    // rest.
    const int windowAtRest = w.form().refCount();
    std::vector<Holds> seen;
    // The hook runs inside each setting of Visible, which lets it read the counts while the
    // handler is at work. Returning kOk lets the setting go ahead.
    forms::testing::setVisiblePutFault([&](const forms::Control&, forms::Truth) {
        seen.push_back(holdsNow());
        return forms::kOk;
    });
    Cb1_Click(w.form());
    ASSERT_EQ(seen.size(), 4u);
    for (const Holds& h : seen) {
        EXPECT_EQ(h.window, windowAtRest + 1);
        EXPECT_EQ(h.controlsHeld, 1);
    }
    EXPECT_EQ(holdsNow().window, windowAtRest);
    EXPECT_EQ(holdsNow().controlsHeld, 0);
}

TEST_F(References, AFailedSetReleasesEverythingAndReachesTheStandardHandling)
{
    const int windowAtRest = w.form().refCount();
    std::vector<std::string> errors;
    // Replaces the standard handling, so the error is recorded here and no message box opens.
    forms::testing::setUnhandledErrorHandler([&](const forms::RuntimeError& e) {
        errors.push_back(e.control);
        EXPECT_EQ(e.code, forms::kFailed);
        EXPECT_EQ(e.iface, forms::ControlClass::Image);
        EXPECT_EQ(e.op, forms::Operation::VisiblePut);
    });
    // Only foto2 fails, so exactly one error, carrying that name, must arrive.
    forms::testing::setVisiblePutFault([](const forms::Control& c, forms::Truth) {
        return c.name() == "foto2" ? forms::kFailed : forms::kOk;
    });
    w.clickCentre(Ctl::Cb1);
    EXPECT_EQ(errors, std::vector<std::string>{"foto2"});
    EXPECT_EQ(holdsNow().window, windowAtRest);
    EXPECT_EQ(holdsNow().controlsHeld, 0);
}

// No error handler is set here, so the failure takes the standard path with its message box; only
// the end of the program is replaced by a counter.
TEST_F(References, TheStandardHandlingTellsTheErrorThenEndsTheProgram)
{
    int ends = 0;
    forms::testing::setEndProgram([&] { ++ends; });
    forms::testing::setVisiblePutFault([](const forms::Control& c, forms::Truth) {
        return c.name() == "Label2" ? forms::kFailed : forms::kOk;
    });
    QString told;
    // -1 means that no message box was seen, which the check for 0 below tells apart from a box
    // shown before the end.
    int endsWhileTold = -1;
    // The message box is modal: read and close it from inside its own loop.
    QTimer::singleShot(0, [&] {
        // Queued before the click, because the click does not return until the box is closed.
        // Without a box the cast gives null and nothing is recorded.
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            told = box->text();
            endsWhileTold = ends;
            box->accept();
        }
    });
    w.clickCentre(Ctl::Cb1);
    forms::testing::setEndProgram({});
    EXPECT_EQ(told.toStdString(), "Setting Visible on Label2 (Label) failed (result 0x80004005). The program ends.");
    EXPECT_EQ(endsWhileTold, 0) << "the program ends only once the error has been told";
    EXPECT_EQ(ends, 1);
    // A failure undoes nothing: Text1, shown by the same step, stays visible, while Label2 keeps
    // its hidden state.
    EXPECT_TRUE(w.visible(Ctl::Text1));
    EXPECT_FALSE(w.visible(Ctl::Label2));
    EXPECT_EQ(holdsNow().controlsHeld, 0);
}

}  // namespace
}  // namespace ambrena::test
