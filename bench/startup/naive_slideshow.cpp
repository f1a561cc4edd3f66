// The slideshow's first view made the simple way, as the baseline of the
// start-up benchmark: the same window, controls and rectangles, but every photo
// decoded whole, one after another, before the window is made, and scaled to
// its frame at every paint. Nothing is clicked here, so no handler is bound.

#include <vector>

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QPainter>

#include "forms/runtime.h"
#include "forms/units.h"
#include "forms/widgets.h"
#include "slideshow/form_ambrena.h"

namespace {

using forms::ControlClass;
using forms::ControlEntry;

class NaivePhoto final : public QWidget {
public:
    NaivePhoto(QImage photo, QWidget* parent) : QWidget(parent), photo_(std::move(photo))
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.drawImage(rect(), photo_);
    }

private:
    QImage photo_;
};

QImage decodeWhole(const ControlEntry& e)
{
    const auto bytes = forms::resourceBytes(e.props.picture);
    QImage image;
    image.loadFromData(reinterpret_cast<const uchar*>(bytes.data()), static_cast<int>(bytes.size()), "JPEG");
    return image;
}

QWidget* makeControl(const ControlEntry& e, QImage photo, QWidget* parent)
{
    switch (e.cls) {
    case ControlClass::CommandButton:
        return new forms::ButtonWidget(e, parent);
    case ControlClass::Label:
        return new forms::LabelWidget(e, parent);
    case ControlClass::TextBox:
        return new QLineEdit(parent);
    case ControlClass::Image:
        break;
    }
    return new NaivePhoto(std::move(photo), parent);
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    forms::configureApplication(app, ambrena::startupDescription());
    const forms::WindowDescription& description = ambrena::windowDescription();

    std::vector<QImage> photos;
    for (const ControlEntry& e : description.controls)
        photos.push_back(e.cls == ControlClass::Image ? decodeWhole(e) : QImage());

    QWidget window;
    window.setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint);
    window.setWindowTitle(forms::decodeCp1253(description.form.caption));
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, forms::toQColor(description.form.backColor));
    window.setPalette(palette);
    window.setAutoFillBackground(true);

    for (std::size_t i = 0; i < description.controls.size(); ++i) {
        const ControlEntry& e = description.controls[i];
        QWidget* w = makeControl(e, std::move(photos[i]), &window);
        w->lower();  // the first entry lies on top
        w->setGeometry(forms::twipsToPixels(e.rect, window.logicalDpiX(), window.logicalDpiY()));
        w->setHidden(!e.visible);
    }
    window.showMaximized();
    return QApplication::exec();
}
