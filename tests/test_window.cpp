// The window itself: its stored properties, back colour, units and start-up.

#include <QScreen>
#include <gtest/gtest.h>

#include "forms/title_bar.h"
#include "support/ambrena_window.h"

namespace ambrena::test {
namespace {

// Checks the window against its written description and against fixed numbers: its stored
// properties, back colour, control rectangles and size limits, the title bar the program draws
// itself, and two conversions, twips to pixels and code page 1253 to Unicode. The window tests
// open a real window, read its Qt state or a grabbed picture, and after a change of state wait
// briefly for events before reading again. The conversion tests open no window.
constexpr forms::Colour kBackColour{0x00FF8080};

TEST(Window, StoredPropertiesReachTheScreen)
{
    const forms::FormEntry& entry = windowDescription().form;
    EXPECT_EQ(entry.name, "Form_Ambrena");
    EXPECT_EQ(entry.linkTopic, "Form1");
    // Sizes here are in twips: 19110 by 11520 at 15 to the pixel gives the 1274 x 768 that other
    // tests expect.
    EXPECT_EQ(entry.client.width, 19110);
    EXPECT_EQ(entry.client.height, 11520);
    EXPECT_EQ(entry.client.left, 45);
    EXPECT_EQ(entry.client.top, 435);
    EXPECT_EQ(entry.startUpPosition, forms::StartUpPosition::WindowsDefault);

    Window w;
    QWidget* window = w.widget();
    EXPECT_EQ(window->windowTitle(), QString::fromUtf8("Αμβρένα Μάιος 2007"));
    EXPECT_TRUE(window->windowState() & Qt::WindowMaximized);
    const Qt::WindowFlags flags = window->windowFlags();
    EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_TRUE(flags & Qt::WindowSystemMenuHint);
    EXPECT_TRUE(flags & Qt::WindowTitleHint);
    EXPECT_EQ(w.form().controlCount(), 22u);
}

TEST(Window, BackColourFillsTheClientAreaBeyondTheDesign)
{
    Window w;
    const QImage shot = w.grab();
    // Some sample points lie outside the design, so on a smaller screen they would fall outside
    // the picture.
    ASSERT_GT(shot.width(), 1274) << "the test screen must be larger than the design";
    ASSERT_GT(shot.height(), 768);
    // Gaps between controls, the margins right and below the controls, and beyond 1274 x 768.
    const QPoint samples[] = {{5, 5}, {150, 400}, {1060, 300}, {1260, 300}, {1273, 767},
                              {1274, 768}, {1500, 200}, {shot.width() - 1, shot.height() - 1},
                              {1150, 700}, {200, 900}};
    // The colour constant holds blue in its high byte and red in its low one: 0x00FF8080 is red
    // 128, green 128, blue 255.
    for (QPoint p : samples)
        EXPECT_EQ(shot.pixelColor(p), rgbOf(kBackColour)) << p.x() << "," << p.y();
}

TEST(Window, ControlsKeepTheirDesignedRectanglesWhateverTheWindowSize)
{
    Window w;
    EXPECT_EQ(w.rectOf(Ctl::Cb1), QRect(1104, 616, 145, 81));
    EXPECT_EQ(w.rectOf(Ctl::Cb_exit), QRect(1104, 704, 145, 41));
    w.widget()->showNormal();
    QTest::qWait(10);
    EXPECT_EQ(w.widget()->size(), QSize(1274, 768)) << "un-maximized, the window takes the designed client area";
    EXPECT_EQ(w.widget()->minimumSize(), w.widget()->maximumSize()) << "a fixed border cannot be dragged";
    EXPECT_EQ(w.rectOf(Ctl::Cb1), QRect(1104, 616, 145, 81));
}

struct StateCase {
    const char* what;
    Qt::WindowState state;
    QSize minimum;  // and maximum: a fixed border pins both
    QSize maximum;
};

TEST(Window, AFixedBorderLimitsTheSizeOnlyOutOfTheMaximizedState)
{
    // Maximized, the window takes the size it is given: a limit would contradict it.
    const QSize none(0, 0);
    // This is the maximum Qt gives a widget that has no limit of its own.
    const QSize unlimited(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    const QSize designed(1274, 768);
    // Each state comes twice, so a limit that is set on leaving the maximized state but not lifted
    // on return would show.
    const StateCase steps[] = {
        {"at start", Qt::WindowMaximized, none, unlimited},
        {"un-maximized", Qt::WindowNoState, designed, designed},
        {"maximized again", Qt::WindowMaximized, none, unlimited},
        {"un-maximized again", Qt::WindowNoState, designed, designed},
    };
    Window w;
    for (const auto& step : steps) {
        // The first row is met as the window opens, so no state is set and the start-up limits
        // themselves are tested.
        if (w.widget()->windowState() != step.state)
            w.widget()->setWindowState(step.state);
        QTest::qWait(10);
        EXPECT_EQ(w.widget()->minimumSize(), step.minimum) << step.what;
        EXPECT_EQ(w.widget()->maximumSize(), step.maximum) << step.what;
        if (step.state == Qt::WindowNoState)
            EXPECT_EQ(w.widget()->size(), designed) << step.what;
        else
            EXPECT_EQ(w.widget()->size(), w.widget()->screen()->availableGeometry().size()) << step.what;
        EXPECT_EQ(w.rectOf(Ctl::Cb1), QRect(1104, 616, 145, 81)) << step.what;
    }
}

// Where the platform draws no frame the window draws its own title bar.
TEST(TitleBar, ShowsTheTitleAndClosesTheWindowFromItsCloseBoxAlone)
{
    QWidget window;
    window.setWindowTitle(QString::fromUtf8("Αμβρένα Μάιος 2007"));
    window.resize(400, 300);
    auto* bar = new forms::TitleBar(&window);
    bar->setGeometry(0, 0, window.width(), forms::TitleBar::kHeight);
    window.show();
    // The bar's colour is checked below for an active window, so the window is made active before
    // the picture is taken.
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    const QImage shot = bar->grab().toImage();
    const QPoint titleStart(2, forms::TitleBar::kHeight / 2);
    EXPECT_EQ(shot.pixelColor(bar->width() / 2, 1), QColor(0, 0, 128)) << "an active caption";
    int ink = 0;  // the title's letters, white on the caption
    // Only the left half is counted, as the close box at the right end could add light pixels of
    // its own.
    for (int x = titleStart.x(); x < bar->width() / 2; ++x)
        for (int y = 0; y < shot.height(); ++y)
            ink += shot.pixelColor(x, y).lightness() > 200;
    EXPECT_GT(ink, 50) << "the title is written in the bar";

    QTest::mouseClick(bar, Qt::LeftButton, {}, titleStart);
    // Right button on the close box, at the very point that the left button uses next, so only the
    // button differs.
    QTest::mouseClick(bar, Qt::RightButton, {}, QPoint(bar->width() - forms::TitleBar::kHeight / 2, 12));
    EXPECT_TRUE(window.isVisible()) << "a press on the title or with the other button closes nothing";
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() - forms::TitleBar::kHeight / 2, 12));
    EXPECT_FALSE(window.isVisible()) << "the close box closes the window";
}

struct TwipsCase {
    int twips;
    int dpi;
    int pixels;
};

TEST(Units, TwipsToPixelsByDotsPerInch)
{
    // An inch is 1440 twips, so pixels = twips * dpi / 1440, halves rounded up: 2175 at 144 is
    // 217.5 and gives 218, while 7 at 96 is 0.47 and gives 0.
    const TwipsCase cases[] = {
        {0, 96, 0},        {15, 96, 1},        {16560, 96, 1104},  {19110, 96, 1274},
        {11520, 96, 768},  {2175, 96, 145},    {16560, 144, 1656}, {2175, 144, 218},
        {19110, 144, 1911}, {7, 96, 0},        {8, 96, 1},         {16560, 192, 2208},
        {2175, 192, 290},  {11175, 192, 1490}, {465, 144, 47},     {45, 120, 4},
    };
    for (const auto& c : cases)
        EXPECT_EQ(forms::twipsToPixels(c.twips, c.dpi), c.pixels) << c.twips << " twips at " << c.dpi;

    // Edges round on their own: neighbours that meet in twips meet in pixels.
    const QRect a = forms::twipsToPixels(forms::TwipsRect{480, 2880, 7215, 4935}, 144, 144);
    // 480 + 7215 is 7695, the left edge of b; at 144 dpi that is 769.5, and both edges have to
    // round to 770.
    const QRect b = forms::twipsToPixels(forms::TwipsRect{7695, 2880, 465, 4935}, 144, 144);
    // QRect::right() is one less than left plus width, so the sum is used.
    EXPECT_EQ(a.left() + a.width(), b.left());
}

struct Cp1253Case {
    unsigned char byte;
    char16_t unicode;
};

TEST(Cp1253, DecodesEveryGreekLetterAndTellsLatinFromGreek)
{
    // The table includes look-alikes, such as 0x45 for Latin E and 0xC5 for Greek capital epsilon.
    // 0xD2 and 0xFF have no character in the code page and give U+FFFD.
    const Cp1253Case cases[] = {
        {0x45, u'E'},      {0xC5, u'\u0395'}, {0xEF, u'\u03BF'}, {0x6F, u'o'},
        {0xC1, u'\u0391'}, {0xD1, u'\u03A1'}, {0xD3, u'\u03A3'}, {0xD9, u'\u03A9'},
        {0xDC, u'\u03AC'}, {0xDD, u'\u03AD'}, {0xDE, u'\u03AE'}, {0xDF, u'\u03AF'},
        {0xE1, u'\u03B1'}, {0xF2, u'\u03C2'}, {0xF3, u'\u03C3'}, {0xFE, u'\u03CE'},
        {0xFC, u'\u03CC'}, {0xFD, u'\u03CD'}, {0xA2, u'\u0386'}, {0xB8, u'\u0388'},
        {0xB9, u'\u0389'}, {0xBA, u'\u038A'}, {0xBC, u'\u038C'}, {0xBE, u'\u038E'},
        {0xBF, u'\u038F'}, {0xC0, u'\u0390'}, {0xE0, u'\u03B0'}, {0x80, u'\u20AC'},
        {0xD2, u'\uFFFD'}, {0xFF, u'\uFFFD'}, {0x21, u'!'},      {0x2F, u'/'},
    };
    for (const auto& c : cases) {
        const char b = static_cast<char>(c.byte);
        EXPECT_EQ(forms::decodeCp1253({std::string_view(&b, 1)}), QString(QChar(c.unicode)))
            << std::hex << int(c.byte);
    }
}

TEST(Cp1253, EveryDescriptionTextRoundTripsThroughTheCodePage)
{
    // Each text is stored as single bytes: as many bytes as characters shown.
    auto check = [](forms::Cp1253Text text) {
        const QString shown = forms::decodeCp1253(text);
        // Each character of this code page fits one UTF-16 unit, so the two lengths can be
        // compared directly.
        EXPECT_EQ(static_cast<std::size_t>(shown.size()), text.bytes.size());
        EXPECT_FALSE(shown.contains(QChar(0xFFFD))) << shown.toStdString();
    };
    check(windowDescription().form.caption);
    for (const auto& e : windowDescription().controls)
        check(e.props.caption);

    const auto olpc = forms::decodeCp1253(windowDescription().controls[place(Ctl::olpc)].props.caption);
    const auto kiauto = forms::decodeCp1253(windowDescription().controls[place(Ctl::kiauto)].props.caption);
    // The two letters look the same on screen, so only the code shows which alphabet a caption
    // uses.
    EXPECT_EQ(olpc.front(), QChar(u'E')) << "Latin capital E";
    EXPECT_EQ(kiauto.front(), QChar(u'\u0395')) << "Greek capital epsilon";
    const auto heading = forms::decodeCp1253(windowDescription().controls[place(Ctl::Label1)].props.caption);
    EXPECT_EQ(heading.mid(0, 2), QString::fromUtf8("4\u03BF")) << "Greek small omicron after the 4";
}

}  // namespace
}  // namespace ambrena::test
