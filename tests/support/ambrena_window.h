#pragma once
// A fresh slideshow window on the screen, and ways to drive and read it as a
// person would: presses at window points, keys to the focused widget, pixels.

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QTest>
#include <QWidget>

#include "forms/errors.h"
#include "forms/runtime.h"
#include "forms/testing.h"
#include "forms/units.h"
#include "slideshow/form_ambrena.h"

namespace ambrena::test {

using forms::kDesignDpi;

class Window {
public:
    Window() : form_(forms::createStartupForm(startupDescription()))
    {
        form_->show();
        QApplication::setActiveWindow(widget());
        [[maybe_unused]] const bool exposed = QTest::qWaitForWindowExposed(widget());
    }
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    ~Window() { widget()->hide(); }

    forms::Form& form() const { return *form_; }
    QWidget* widget() const { return form_->window(); }
    forms::Control& operator[](Ctl id) const { return control(*form_, id); }
    bool visible(Ctl id) const { return (*this)[id].visible(); }

    // The widget that a mouse press at this client point reaches.
    QWidget* hit(QPoint p) const { return widget()->childAt(p); }

    void clickAt(QPoint p) const { QTest::mouseClick(widget()->windowHandle(), Qt::LeftButton, {}, p); }
    void clickCentre(Ctl id) const { clickAt(rectOf(id).center()); }
    static void key(Qt::Key k, Qt::KeyboardModifiers mods = {})
    {
        QTest::keyClick(QApplication::focusWidget(), k, mods);
    }
    // Any text, Greek included: each character as the key event a keyboard layout would give.
    static void type(const QString& text)
    {
        for (QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(QApplication::focusWidget(), &press);
            QApplication::sendEvent(QApplication::focusWidget(), &release);
        }
    }

    QRect rectOf(Ctl id) const { return (*this)[id].widget()->geometry(); }
    QImage grab() const { return widget()->grab().toImage(); }

private:
    forms::Ref<forms::Form> form_;
};

// Twips of the design to pixels at 96 dots per inch.
inline QPoint px(int xTwips, int yTwips)
{
    return {forms::twipsToPixels(xTwips, kDesignDpi), forms::twipsToPixels(yTwips, kDesignDpi)};
}

// The centre of a control's designed rectangle, in pixels at 96 dots per inch.
inline QPoint designRectCentre(Ctl id)
{
    const auto& r = windowDescription().controls[place(id)].rect;
    return px(r.left + r.width / 2, r.top + r.height / 2);
}

inline QColor rgbOf(forms::Colour c) { return QColor(c.red(), c.green(), c.blue()); }

}  // namespace ambrena::test
