// At other pixel densities the same twips cover more pixels: the controls and
// the photos cover their twips rectangles in device pixels.

#include <QScreen>
#include <gtest/gtest.h>

#include "forms/widgets.h"
#include "support/ambrena_window.h"

namespace ambrena::test {
namespace {

// Device pixels per inch of the test screen.
int deviceDpi()
{
    // Logical dots per inch leave out the screen's scaling, so the ratio is multiplied in: 96
    // logical dots at a ratio of 1.5 give 144 device dots.
    const QScreen* s = QGuiApplication::primaryScreen();
    return qRound(s->logicalDotsPerInchX() * s->devicePixelRatio());
}

TEST(Density, ControlsCoverTheirTwipsRectanglesInDevicePixels)
{
    Window w;
    const int dpi = deviceDpi();
    // At the design density the twips and device rectangles would agree without any scaling, so
    // the test would prove nothing; it stops here instead.
    ASSERT_GT(dpi, kDesignDpi) << "run with a dense test screen";
    const qreal ratio = w.widget()->devicePixelRatioF();
    for (std::size_t i = 0; i < kControlCount; ++i) {
        const QRect expected = forms::twipsToPixels(windowDescription().controls[i].rect, dpi, dpi);
        const QRect logical = w.form().control(i).widget()->geometry();
        // Qt keeps widget geometry in logical pixels, so it is scaled up before it is compared
        // with the device-pixel rectangle.
        const QRectF device(logical.x() * ratio, logical.y() * ratio, logical.width() * ratio,
                            logical.height() * ratio);
        EXPECT_NEAR(device.left(), expected.left(), 1) << i;
        EXPECT_NEAR(device.top(), expected.top(), 1) << i;
        // QRectF::right() is left plus width, but QRect::right() is one less, so the expected edge
        // is summed by hand.
        EXPECT_NEAR(device.right(), expected.left() + expected.width(), 1) << i;
        EXPECT_NEAR(device.bottom(), expected.top() + expected.height(), 1) << i;
    }
}

TEST(Density, PhotosAreDecodedAtTheDeviceSizeOfTheirFrames)
{
    Window w;
    const int dpi = deviceDpi();
    const QImage shot = w.grab();
    for (Ctl id : {Ctl::foto1, Ctl::foto7, Ctl::foto8}) {
        auto* frame = static_cast<forms::ImageWidget*>(w[id].widget());
        w[id].putVisible(forms::Truth::True);
        EXPECT_EQ(frame->picture().size(), frame->deviceSize());
        const QRect twips = forms::twipsToPixels(windowDescription().controls[place(id)].rect, dpi, dpi);
        EXPECT_NEAR(frame->deviceSize().width(), twips.width(), 1);
        EXPECT_NEAR(frame->deviceSize().height(), twips.height(), 1);
    }
    const QRect area = forms::twipsToPixels(windowDescription().controls[place(Ctl::foto1)].rect, dpi, dpi);
    const QRgb back = qRgb(128, 128, 255);
    // Two pixels inside or outside the edge stays clear of the one-pixel rounding accepted above:
    // inside must be photo, outside must be the window's back colour.
    EXPECT_NE(shot.pixel(area.left() + 2, area.center().y()), back);
    EXPECT_NE(shot.pixel(area.right() - 2, area.center().y()), back);
    EXPECT_EQ(shot.pixel(area.left() - 2, area.center().y()), back);
    EXPECT_EQ(shot.pixel(area.right() + 2, area.center().y()), back);
    EXPECT_EQ(shot.pixel(area.center().x(), area.bottom() + 2), back);
}

}  // namespace
}  // namespace ambrena::test
