// The seven views as drawn: which photo fills the photo area, what the caption
// frame shows, and the strips of the two-photo view.

#include <gtest/gtest.h>

#include "forms/widgets.h"
#include "support/ambrena_window.h"
#include "support/reveal_model.h"

namespace ambrena::test {
namespace {

constexpr QRgb kBack = qRgb(128, 128, 255);
constexpr QRgb kCyan = qRgb(0, 255, 255);

// The photo's own pixel under a window point, as its frame holds it.
QRgb photoPixel(const Window& w, Ctl frame, QPoint windowPoint)
{
    auto* image = static_cast<forms::ImageWidget*>(w[frame].widget());
    return image->picture().pixel(windowPoint - w.rectOf(frame).topLeft());
}

// Points that each view's photos cover: the photo area's corners and centre.
const QRect kPhotoArea(296, 112, 745, 473);
const QPoint kAreaPoints[] = {kPhotoArea.topLeft() + QPoint(2, 2), kPhotoArea.center(),
                              kPhotoArea.bottomRight() - QPoint(2, 2), {kPhotoArea.left() + 2, kPhotoArea.bottom() - 2}};
const QPoint kCaptionCorner(48 + 5, 304 + 89 - 5);  // inside the border, clear of the text

// The five strips of the photo area that the pair leaves free.
const QRect kStrips[] = {{296, 112, 217, 80}, {296, 521, 217, 64}, {513, 112, 31, 473},
                         {544, 112, 497, 40}, {544, 561, 497, 24}};

TEST(Views, EachStepShowsItsPhotoAndCaption)
{
    const Ctl photoOf[] = {Ctl::foto1, Ctl::foto2, Ctl::foto3, Ctl::foto4, Ctl::foto5, Ctl::foto6};
    Window w;
    for (int step = 0; step <= 5; ++step) {
        SCOPED_TRACE("view after step " + std::to_string(step));
        const QImage shot = w.grab();
        for (QPoint p : kAreaPoints)
            EXPECT_EQ(shot.pixel(p), photoPixel(w, photoOf[step], p)) << p.x() << "," << p.y();
        EXPECT_EQ(shot.pixel(kCaptionCorner), step >= 2 ? kCyan : kBack);
        // Only the pixels of the one photo on top: the one below differs somewhere.
        if (step > 0) {
            int differs = 0;
            for (QPoint p : kAreaPoints)
                differs += photoPixel(w, photoOf[step - 1], p) != shot.pixel(p);
            EXPECT_GT(differs, 0);
        }
        w.clickAt(designRect(Ctl::Cb1).center());
    }

    const QImage pair = w.grab();
    for (const QRect& strip : kStrips)
        for (QPoint p : {strip.topLeft(), strip.center(), strip.bottomRight()})
            EXPECT_EQ(pair.pixel(p), kBack) << "strip point " << p.x() << "," << p.y();
    EXPECT_EQ(pair.pixel(kCaptionCorner), photoPixel(w, Ctl::foto7, kCaptionCorner)) << "foto7 covers the captions";
    const QPoint inFoto8(800, 300);
    EXPECT_EQ(pair.pixel(inFoto8), photoPixel(w, Ctl::foto8, inFoto8));
}

TEST(Views, PhotosFillTheirFramesExactlyAndStretch)
{
    Window w;
    const QImage shot = w.grab();
    const QRect area = w.rectOf(Ctl::foto1);
    EXPECT_EQ(area, kPhotoArea);
    auto* image = static_cast<forms::ImageWidget*>(w[Ctl::foto1].widget());
    EXPECT_EQ(image->picture().size(), area.size()) << "the whole photo, scaled to the frame";
    // Just inside each edge is photo, just outside is window.
    EXPECT_EQ(shot.pixel(area.left() - 1, area.center().y()), kBack);
    EXPECT_EQ(shot.pixel(area.right() + 1, area.center().y()), kBack);
    EXPECT_EQ(shot.pixel(area.center().x(), area.top() - 1), kBack);
    EXPECT_EQ(shot.pixel(area.center().x(), area.bottom() + 1), kBack);
    for (QPoint p : {area.topLeft(), area.topRight(), area.bottomLeft(), area.bottomRight()})
        EXPECT_EQ(shot.pixel(p), image->picture().pixel(p - area.topLeft()));
    // Hidden frames draw nothing: where foto7 and foto8 will stand outside the area.
    EXPECT_EQ(shot.pixel(100, 250), kBack);
    EXPECT_EQ(shot.pixel(1060, 300), kBack);
}

}  // namespace
}  // namespace ambrena::test
