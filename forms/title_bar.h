#pragma once
// The title bar a window draws itself where the platform draws no frame: the
// window's title and a close box; it moves the window when dragged.

#include <QWidget>

namespace forms {

class TitleBar final : public QWidget {
public:
    explicit TitleBar(QWidget* window);

    static constexpr int kHeight = 24;  // pixels

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QRect closeBox() const;

    bool closing_ = false;  // the close box is held down
};

}  // namespace forms
