#pragma once
// The widgets that draw the standard controls as the platform draws them.

#include <future>
#include <span>

#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

#include "forms/description.h"

namespace forms {

// A push button whose graphical style paints its face in its back colour.
// Enter, the main key or the keypad's, clicks it as Space does, since no button
// is a default button.
class ButtonWidget final : public QPushButton {
public:
    ButtonWidget(const ControlEntry& entry, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    const ControlEntry& entry_;
};

// A windowless label: fill, sunken border, lines broken at spaces from the top.
class LabelWidget final : public QWidget {
    Q_OBJECT  // named by its class for the accessibility factory

public:
    LabelWidget(const ControlEntry& entry, QWidget* parent);

    const QString& caption() const { return text_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const ControlEntry& entry_;
    QString text_;
};

// A single-line text box in its back colour. Its sunken edge is drawn as a
// label's is: the style's own frame draws part of it in the window's colour,
// which here is the form's back colour.
class TextBoxWidget final : public QLineEdit {
public:
    TextBoxWidget(const ControlEntry& entry, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// An image control: its photo stretched over the whole rectangle, opaque.
// The photo is held decoded at the device-pixel size of the rectangle and
// decoded again from its source whenever that size changes. A photo still
// being decoded is waited for only when it is first needed.
class ImageWidget final : public QWidget {
    Q_OBJECT  // named by its class for the accessibility factory

public:
    ImageWidget(const ControlEntry& entry, QWidget* parent);

    QSize deviceSize() const;
    void setPicture(QImage picture);
    void setPendingPicture(std::future<QImage> pending) { pending_ = std::move(pending); }
    const QImage& picture();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::span<const std::byte> source_;
    std::future<QImage> pending_;
    QImage picture_;
};

// The bytes of an embedded resource, read in place.
std::span<const std::byte> resourceBytes(std::string_view path);

QColor toQColor(Colour c);

}  // namespace forms
