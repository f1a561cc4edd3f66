/*
 * Holds the whole window as compile-time data: form properties, shared property sets and one table
 * row per control. A row's position is both its stacking place and the index that place() computes
 * from a Ctl id, so rows and enum must change together. The six forward buttons share one
 * rectangle, later ones higher in the table, which lets a click handler reveal the next button
 * over the current one without hiding anything. windowDescription hands the result to the runtime.
 */
#include <array>

#include "slideshow/form_ambrena.h"

namespace ambrena {

namespace {

using forms::cp1253Text;
using enum forms::ControlClass;
using forms::kHidden;
using forms::kNoTabIndex;
using forms::kShown;

// Red is the lowest byte, then green, then blue: kOrange, 0x000080FF, has red 255, green 128 and
// blue 0.
constexpr forms::Colour kPaleYellow{0x0080FFFF};
constexpr forms::Colour kCyan{0x00FFFF00};
constexpr forms::Colour kOrange{0x000080FF};
constexpr forms::Colour kRed{0x000000FF};
constexpr forms::Colour kLightCyan{0x00FFFFC0};
constexpr forms::Colour kLightBlue{0x00FF8080};

constexpr forms::FontSpec comic(double points) { return {.face = "Comic Sans MS", .points = points}; }

// cp1253Text converts while compiling, so a letter that code page 1253 lacks stops the build
// instead of showing up wrong in the window.
constexpr auto kForwardCaption = cp1253Text<u8"δες ό,τι δεν είδες!!">();
constexpr std::string_view kMagnifier = ":/cursor/magnifier.cur";

// The Graphical style is needed for the yellow face: ButtonWidget ignores backColor for other
// styles and takes the palette's button colour.
constexpr forms::Properties button(forms::Cp1253Text caption, forms::MousePointer pointer, std::string_view icon)
{
    return {.caption = caption, .backColor = kPaleYellow, .font = comic(12),
            .style = forms::ButtonStyle::Graphical, .pointer = pointer, .mouseIcon = icon};
}
constexpr forms::Properties exitButton = button(cp1253Text<u8"έξοδος">(), forms::MousePointer::Default, {});
constexpr forms::Properties forwardButton = button(kForwardCaption, forms::MousePointer::Custom, kMagnifier);

// The photos foto1 to foto6 share one rectangle, so each covers the one before. The last pair does
// not: foto7 ends at 480 + 7215 = 7695 and foto8 begins at 8160, so an older photo would show in
// the gap, which is why the last step hides those six.
constexpr forms::Properties photo(std::string_view picture) { return {.picture = picture, .stretch = true}; }

// The four photo captions made here share one rectangle, 720 to 3135 across and 4560 to 5895 down.
// It lies wholly within foto7, which is higher in the table, so the last step covers them without
// hiding them. Moving either rectangle can break that.
constexpr forms::Properties caption(forms::Cp1253Text text, double points)
{
    return {.caption = text, .backColor = kCyan, .font = comic(points),
            .alignment = forms::Alignment::Center, .border = forms::BorderStyle::FixedSingle};
}

constexpr forms::Properties heading = {
    .caption = cp1253Text<u8"4ο Πανελλήνιο Συνέδριο Εκπ/κών για τις ΤΠΕ">(), .backColor = kCyan,
    .foreColor = kOrange, .font = comic(14.25), .alignment = forms::Alignment::Center,
    .border = forms::BorderStyle::FixedSingle};

// Being transparent, this label does not get its backColor painted; the red that appears is the
// text, from foreColor.
constexpr forms::Properties hint = {
    .caption = cp1253Text<u8"Αν θέλεις μπορείς να γράφεις τη λεζάντα που ταιριάζει σε κάθε φωτογραφία">(),
    .backColor = kRed, .foreColor = kRed, .font = comic(12), .alignment = forms::Alignment::Center,
    .backStyle = forms::BackStyle::Transparent};

constexpr forms::Properties captionBox = {
    .backColor = kLightCyan, .font = forms::FontSpec{.face = "MS Sans Serif", .points = 12},
    .alignment = forms::Alignment::Center};

// Stacking order: the first entry lies on top. Rectangles in twips.
constexpr std::array<forms::ControlEntry, kControlCount> kControls = {{
    // name        class          Left    Top  Width Height   at start  TabIndex     properties
    {"Cb_exit",    CommandButton, {16560, 10560, 2175,  615}, kShown,   13,          exitButton},
    {"Cb6",        CommandButton, {16560,  9240, 2175, 1215}, kHidden,  12,          forwardButton},
    {"Cb5",        CommandButton, {16560,  9240, 2175, 1215}, kHidden,  11,          forwardButton},
    {"Cb4",        CommandButton, {16560,  9240, 2175, 1215}, kHidden,  9,           forwardButton},
    {"Cb3",        CommandButton, {16560,  9240, 2175, 1215}, kHidden,  6,           forwardButton},
    {"Cb2",        CommandButton, {16560,  9240, 2175, 1215}, kHidden,  4,           forwardButton},
    {"Cb1",        CommandButton, {16560,  9240, 2175, 1215}, kShown,   2,           forwardButton},
    {"Text1",      TextBox,       { 6240,  9840, 7455,  735}, kHidden,  1,           captionBox},
    {"foto8",      Image,         { 8160,  2280, 8175, 6135}, kHidden,  kNoTabIndex, photo(":/photos/foto8.jpg")},
    {"foto7",      Image,         {  480,  2880, 7215, 4935}, kHidden,  kNoTabIndex, photo(":/photos/foto7.jpg")},
    {"kiauto",     Label,         {  720,  4560, 2415, 1335}, kHidden,  10,          caption(cp1253Text<u8"Είδαμε κι αυτό!!">(), 15.75)},
    {"foto6",      Image,         { 4440,  1680, 11175, 7095}, kHidden, kNoTabIndex, photo(":/photos/foto6.jpg")},
    {"olpc",       Label,         {  720,  4560, 2415, 1335}, kHidden,  8,           caption(cp1253Text<u8"Eίδαμε αυτό!! OLPC">(), 15.75)},
    {"foto5",      Image,         { 4440,  1680, 11175, 7095}, kHidden, kNoTabIndex, photo(":/photos/foto5.jpg")},
    {"parousiasi", Label,         {  720,  4560, 2415, 1335}, kHidden,  7,           caption(cp1253Text<u8"Ήμασταν στις συνεδρίες!!">(), 15.75)},
    {"foto4",      Image,         { 4440,  1680, 11175, 7095}, kHidden, kNoTabIndex, photo(":/photos/foto4.jpg")},
    {"a_etos",     Label,         {  720,  4560, 2415, 1335}, kHidden,  5,           caption(cp1253Text<u8"Εκπρόσωποι του έτους μας">(), 18)},
    {"foto3",      Image,         { 4440,  1680, 11175, 7095}, kHidden, kNoTabIndex, photo(":/photos/foto3.jpg")},
    {"foto2",      Image,         { 4440,  1680, 11175, 7095}, kHidden, kNoTabIndex, photo(":/photos/foto2.jpg")},
    {"Label2",     Label,         {  600,  9240, 2415, 1575}, kHidden,  3,           hint},
    {"foto1",      Image,         { 4440,  1680, 11175, 7095}, kShown,  kNoTabIndex, photo(":/photos/foto1.jpg")},
    {"Label1",     Label,         { 6360,   480, 6855,  615}, kShown,   0,           heading},
}};

// Checks the table against a second, handwritten list in the order of Ctl. Two swapped rows would
// otherwise compile and make control(window, id) return the wrong control. A new control needs its
// name here, a row in the table and an id in the enum, all at the same position.
constexpr bool namesFollowIds()
{
    constexpr std::array<std::string_view, kControlCount> kNames = {
        "Cb_exit", "Cb6", "Cb5", "Cb4", "Cb3", "Cb2", "Cb1", "Text1", "foto8", "foto7", "kiauto",
        "foto6", "olpc", "foto5", "parousiasi", "foto4", "a_etos", "foto3", "foto2", "Label2", "foto1", "Label1"};
    for (std::size_t i = 0; i < kControlCount; ++i)
        if (kControls[i].name != kNames[i])
            return false;
    return true;
}
static_assert(namesFollowIds(), "the entries must stand in the order of Ctl");

// The controls reach 16560 + 2175 = 18735 twips across and 10560 + 615 = 11175 down, inside the
// 19110 by 11520 given as client; at 96 dpi that is 1274 x 768 pixels.
constexpr forms::WindowDescription kWindow = {
    .form = {.name = "Form_Ambrena",
             .caption = cp1253Text<u8"Αμβρένα Μάιος 2007">(),
             .backColor = kLightBlue,
             .windowState = forms::WindowState::Maximized,
             .border = forms::FormBorder::FixedSingle,
             .maxButton = false,
             .minButton = false,
             .linkTopic = "Form1",
             .client = {45, 435, 19110, 11520},
             .startUpPosition = forms::StartUpPosition::WindowsDefault},
    .controls = kControls,
};

}  // namespace

// The reference is to a constant with static storage, so its address can be kept for the whole
// run, as startupDescription does.
const forms::WindowDescription& windowDescription()
{
    return kWindow;
}

}  // namespace ambrena
