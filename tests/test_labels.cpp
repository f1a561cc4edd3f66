// The heading, the hint, the captions and the caption box, as stored and drawn,
// and as assistive technology finds them.

#include <QAccessible>
#include <QLineEdit>
#include <gtest/gtest.h>

#include "forms/text_lines.h"
#include "forms/widgets.h"
#include "support/ambrena_window.h"

namespace ambrena::test {
namespace {

// qRgb makes opaque values, so these compare exactly with what QImage::pixel returns for a solid
// area; blended letter edges match none of them.
constexpr QRgb kCyan = qRgb(0, 255, 255);
constexpr QRgb kBack = qRgb(128, 128, 255);
constexpr QRgb kRed = qRgb(255, 0, 0);
constexpr QRgb kOrange = qRgb(255, 128, 0);

// What one label must have, both in the stored window description and in its live widget. Points
// and pixelSize describe the same font: 14.25 points * 96 / 72 = 19 pixels.
struct LabelRow {
    Ctl id;
    const char* caption;
    QRect pixels;
    bool shownAtStart;
    int tabIndex;
    double points;
    int pixelSize;  // at 96 dots per inch
    bool opaque;
    bool border;
};

// The last four rows share one rectangle: these captions take turns in the same place.
const LabelRow kLabels[] = {
    {Ctl::Label1, "4ο Πανελλήνιο Συνέδριο Εκπ/κών για τις ΤΠΕ", {424, 32, 457, 41}, true, 0, 14.25, 19, true, true},
    {Ctl::Label2, "Αν θέλεις μπορείς να γράφεις τη λεζάντα που ταιριάζει σε κάθε φωτογραφία", {40, 616, 161, 105},
     false, 3, 12, 16, false, false},
    {Ctl::a_etos, "Εκπρόσωποι του έτους μας", {48, 304, 161, 89}, false, 5, 18, 24, true, true},
    {Ctl::parousiasi, "Ήμασταν στις συνεδρίες!!", {48, 304, 161, 89}, false, 7, 15.75, 21, true, true},
    {Ctl::olpc, "Eίδαμε αυτό!! OLPC", {48, 304, 161, 89}, false, 8, 15.75, 21, true, true},
    {Ctl::kiauto, "Είδαμε κι αυτό!!", {48, 304, 161, 89}, false, 10, 15.75, 21, true, true},
};

TEST(Labels, StoredValuesReachTheWidgets)
{
    Window w;
    for (const LabelRow& row : kLabels) {
        const forms::ControlEntry& e = windowDescription().controls[place(row.id)];
        SCOPED_TRACE(std::string(e.name));
        QWidget* label = w[row.id].widget();
        EXPECT_EQ(e.cls, forms::ControlClass::Label);
        // The caption is stored in code page 1253 and written here in UTF-8, so both are turned
        // into QString before comparing.
        EXPECT_EQ(forms::decodeCp1253(e.props.caption), QString::fromUtf8(row.caption));
        EXPECT_EQ(label->geometry(), row.pixels);
        EXPECT_EQ(w.visible(row.id), row.shownAtStart);
        EXPECT_EQ(e.tabIndex, row.tabIndex);
        // An exact comparison works here, since quarters such as 14.25 and 15.75 have exact binary
        // values.
        EXPECT_EQ(label->font().pointSizeF(), row.points);
        // QFontInfo reports the font Qt really matched, not just the one requested.
        EXPECT_EQ(QFontInfo(label->font()).pixelSize(), row.pixelSize);
        EXPECT_EQ(e.props.alignment, forms::Alignment::Center);
        EXPECT_EQ(e.props.backStyle == forms::BackStyle::Opaque, row.opaque);
        EXPECT_EQ(e.props.border == forms::BorderStyle::FixedSingle, row.border);
        // Labels have tab indexes in the description but must not take the focus; otherwise they
        // would turn up in the tab order.
        EXPECT_EQ(label->focusPolicy(), Qt::NoFocus);
    }
}

TEST(Labels, AssistiveTechnologyFindsEachLabelAsStaticTextAndAPhotoAsAGraphic)
{
    Window w;
    const auto expectFound = [&](Ctl id, QAccessible::Role role, const char* name) {
        SCOPED_TRACE(std::string(w[id].name()));
        QAccessibleInterface* found = QAccessible::queryAccessibleInterface(w[id].widget());
        // A failed ASSERT leaves only this lambda, so the remaining controls are still looked up.
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->role(), role);
        EXPECT_EQ(found->text(QAccessible::Name).toStdString(), name);
    };
    for (const LabelRow& row : kLabels)
        expectFound(row.id, QAccessible::StaticText, row.caption);
    expectFound(Ctl::foto1, QAccessible::Graphic, "");
    expectFound(Ctl::Text1, QAccessible::EditableText, "");
}

TEST(Labels, CaptionLabelsFillCyanInsideASunkenBorder)
{
    Window w;
    for (Ctl id : {Ctl::a_etos, Ctl::parousiasi, Ctl::olpc, Ctl::kiauto}) {
        w[id].putVisible(forms::Truth::True);
        const QImage shot = w.grab();
        const QRect r = w.rectOf(id);
        // Four pixels in from the bottom corners is past the two-pixel edge and away from the
        // letters, which start at the top.
        EXPECT_EQ(shot.pixel(r.left() + 4, r.bottom() - 4), kCyan);
        EXPECT_EQ(shot.pixel(r.right() - 4, r.bottom() - 4), kCyan);
        // The top and left edges are the darker side of a sunken edge.
        EXPECT_LT(qGray(shot.pixel(r.left(), r.center().y())), qGray(kCyan));
        EXPECT_LT(qGray(shot.pixel(r.center().x(), r.top())), qGray(kCyan));
        EXPECT_EQ(shot.pixel(r.left() - 1, r.center().y()), kBack) << "nothing drawn outside";
        // Counts dark pixels in a band just inside the top edge. Cyan has a qGray of 167, well
        // above the limit of 60, so the fill adds nothing.
        int text = 0;
        for (int x = r.left() + 3; x < r.right() - 3; ++x)
            for (int y = r.top() + 3; y < r.top() + 30; ++y)
                text += qGray(shot.pixel(x, y)) < 60;
        EXPECT_GT(text, 30) << "dark letters from the top";
    }
}

// The two lines of each side of a sunken edge, read halfway along the side.
struct EdgeLine {
    // Names the line in the failure trace.
    const char* name;
    // A plain function pointer, so the lambdas in the table must capture nothing.
    QPoint (*at)(const QRect& r);
};

// Two lines on four sides make eight rows. QRect::bottom() and right() are the last row and column
// inside the rectangle, so the inner lines lie one pixel less, not two.
const EdgeLine kSunkenEdge[] = {
    {"outer top", [](const QRect& r) { return QPoint(r.center().x(), r.top()); }},
    {"inner top", [](const QRect& r) { return QPoint(r.center().x(), r.top() + 1); }},
    {"outer left", [](const QRect& r) { return QPoint(r.left(), r.center().y()); }},
    {"inner left", [](const QRect& r) { return QPoint(r.left() + 1, r.center().y()); }},
    {"outer bottom", [](const QRect& r) { return QPoint(r.center().x(), r.bottom()); }},
    {"inner bottom", [](const QRect& r) { return QPoint(r.center().x(), r.bottom() - 1); }},
    {"outer right", [](const QRect& r) { return QPoint(r.right(), r.center().y()); }},
    {"inner right", [](const QRect& r) { return QPoint(r.right() - 1, r.center().y()); }},
};

TEST(Labels, ACaptionLabelAndTheCaptionBoxHaveTheSameSunkenEdgeInGreys)
{
    Window w;
    w[Ctl::a_etos].putVisible(forms::Truth::True);
    w[Ctl::Text1].putVisible(forms::Truth::True);
    const QImage shot = w.grab();
    for (const EdgeLine& line : kSunkenEdge) {
        SCOPED_TRACE(line.name);
        // Each point is worked out from the control's own rectangle, because the label and the box
        // differ in size.
        const QColor label = shot.pixelColor(line.at(w.rectOf(Ctl::a_etos)));
        const QColor box = shot.pixelColor(line.at(w.rectOf(Ctl::Text1)));
        EXPECT_EQ(box.name().toStdString(), label.name().toStdString());
        // Equal red, green and blue mean a pure grey without any tint of the fill colour.
        EXPECT_TRUE(box.red() == box.green() && box.green() == box.blue()) << box.name().toStdString();
    }
}

TEST(Labels, TheHintIsRedLettersStraightOnTheWindow)
{
    Window w;
    w[Ctl::Label2].putVisible(forms::Truth::True);
    const QImage shot = w.grab();
    const QRect r = w.rectOf(Ctl::Label2);
    int red = 0, back = 0, other = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            // The conditional picks one of the three counters and the increment applies to it.
            // Blended pixels at the letter edges match neither colour and count as other.
            const QRgb p = shot.pixel(x, y);
            (p == kRed ? red : p == kBack ? back : other)++;
        }
    EXPECT_GT(red, 100);
    EXPECT_GT(back, red) << "no red fill behind the letters";
    EXPECT_GT(red + back + other, 0);
}

TEST(Labels, TheHeadingIsOrangeOnCyan)
{
    Window w;
    const QImage shot = w.grab();
    const QRect r = w.rectOf(Ctl::Label1);
    // Only pure orange counts, not the blended letter edges, so the number required below is
    // modest.
    int orange = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            orange += shot.pixel(x, y) == kOrange;
    EXPECT_GT(orange, 50);
    EXPECT_EQ(shot.pixel(r.left() + 4, r.bottom() - 4), kCyan);
}

// The label is built on a plain parent widget with a known back colour, so any paint that spills
// out of its rectangle shows.
TEST(Labels, ALongCaptionIsCutAtTheBottomEdge)
{
    QWidget parent;
    parent.resize(300, 200);
    QPalette pal = parent.palette();
    pal.setColor(QPalette::Window, QColor(kBack));
    parent.setPalette(pal);
    parent.setAutoFillBackground(true);
    // The twips rectangle is 100 x 40 pixels at 96 dots per inch, since 15 twips make one pixel;
    // setGeometry below gives the label that same size.
    const forms::ControlEntry entry = {
        "long", forms::ControlClass::Label, {0, 0, 1500, 600}, true, 0,
        {.caption = forms::cp1253Text<u8"πολλές λέξεις πολλές λέξεις πολλές λέξεις πολλές λέξεις πολλές λέξεις">(),
         .backColor = forms::Colour{0x00FFFF00},
         .font = forms::FontSpec{.face = "Comic Sans MS", .points = 18},
         .alignment = forms::Alignment::Center}};
    forms::LabelWidget label(entry, &parent);
    label.setGeometry(20, 20, 100, 40);
    parent.show();
    const QImage shot = parent.grab().toImage();
    EXPECT_EQ(label.geometry(), QRect(20, 20, 100, 40)) << "the label keeps its rectangle";
    // The label covers rows 20 to 59 and columns 20 to 119, so row 60 is the first one below it.
    // The scan goes ten pixels further on either side.
    for (int x = 10; x < 130; ++x)
        ASSERT_EQ(shot.pixel(x, 60), kBack) << "nothing below the bottom edge, x " << x;
    // Proves that the wrapped caption really is taller than the 40 pixels available; a caption
    // that fitted would pass the scan without being cut.
    const auto lines = forms::breakAtSpaces(forms::decodeCp1253(entry.props.caption), QFontMetricsF(label.font()), 100);
    EXPECT_GT(lines.size() * QFontMetricsF(label.font()).height(), 40);
}

TEST(Labels, LinesBreakAtSpacesOnly)
{
    const QFontMetricsF metrics(QFont(QStringLiteral("DejaVu Sans"), 12));
    const QString heading = QString::fromUtf8("4ο Πανελλήνιο Συνέδριο Εκπ/κών για τις ΤΠΕ");
    // Joining the lines with single spaces must give back the heading, so each break replaces
    // exactly one space and no letter is lost.
    for (qreal width : {20.0, 80.0, 150.0, 300.0, 1000.0}) {
        const QStringList lines = forms::breakAtSpaces(heading, metrics, width);
        EXPECT_EQ(lines.join(QLatin1Char(' ')), heading) << width;
        // A line may be wider than the limit only when it is a single word, which has no space to
        // break at.
        for (const QString& line : lines)
            EXPECT_TRUE(line.size() > 0 && (metrics.horizontalAdvance(line) <= width || !line.contains(' ')));
    }
    EXPECT_EQ(forms::breakAtSpaces(heading, metrics, 1000).size(), 1);
    // QStringList::contains matches whole lines, so the word with the slash must stand unsplit on
    // a line of its own.
    EXPECT_TRUE(forms::breakAtSpaces(heading, metrics, 20).contains(QString::fromUtf8("Εκπ/κών")));
}

TEST(CaptionBox, ARealSingleLineBoxThatKeepsWhatIsTyped)
{
    Window w;
    auto* box = qobject_cast<QLineEdit*>(w[Ctl::Text1].widget());
    // The cast gives null for any other widget class, and everything below uses the pointer.
    ASSERT_NE(box, nullptr);
    const forms::ControlEntry& e = windowDescription().controls[place(Ctl::Text1)];
    EXPECT_EQ(box->geometry(), QRect(416, 656, 497, 49));
    EXPECT_EQ(e.tabIndex, 1);
    EXPECT_FALSE(w.visible(Ctl::Text1));
    // A line edit's alignment also carries a vertical flag, so only the horizontal part is
    // compared.
    EXPECT_EQ(box->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_EQ(box->palette().color(QPalette::Base), QColor(192, 255, 255));
    EXPECT_TRUE(box->font().bold());
    EXPECT_EQ(box->font().pointSizeF(), 12);
    EXPECT_TRUE(box->text().isEmpty());
    EXPECT_FALSE(box->isReadOnly());
    EXPECT_EQ(box->cursor().shape(), Qt::IBeamCursor);

    // The box starts hidden. Step 1 shows it, and only then can the next click give it the focus.
    w.clickCentre(Ctl::Cb1);
    w.clickCentre(Ctl::Text1);
    ASSERT_EQ(QApplication::focusWidget(), box);
    Window::type(QString::fromUtf8("Καλημέρα σας"));
    Window::key(Qt::Key_Return);
    EXPECT_EQ(box->text(), QString::fromUtf8("Καλημέρα σας"));

    const QString longText(2000, QLatin1Char('w'));
    box->clear();
    Window::type(longText);
    EXPECT_EQ(box->text(), longText) << "kept up to the box's own limit";
    EXPECT_EQ(box->maxLength(), 32767);
    // The text must be wider than the box, or the edge checks below would say nothing about
    // scrolling.
    EXPECT_GT(QFontMetrics(box->font()).horizontalAdvance(longText), box->width());
    EXPECT_EQ(box->cursorPosition(), longText.size());
    // Scrolled to the caret, the text runs from edge to edge of the box.
    const QImage typed = box->grab().toImage();
    // Counts dark pixels in the columns from the first up to, but not including, the last.
    auto darkInColumns = [&](int from, int to) {
        int dark = 0;
        for (int x = from; x < to; ++x)
            for (int y = 0; y < typed.height(); ++y)
                dark += qGray(typed.pixel(x, y)) < 80;
        return dark;
    };
    // Letters at the left edge show that earlier text runs out of view there; letters near the
    // right edge show that the end of the text is in view. The first four columns are skipped to
    // leave out the border.
    EXPECT_GT(darkInColumns(4, 24), 10);
    EXPECT_GT(darkInColumns(typed.width() - 40, typed.width() - 8), 10);

    const QImage shot = w.grab();
    const QRect r = w.rectOf(Ctl::Text1);
    EXPECT_EQ(shot.pixel(r.left() + 4, r.top() + 4), qRgb(192, 255, 255));
}

}  // namespace
}  // namespace ambrena::test
