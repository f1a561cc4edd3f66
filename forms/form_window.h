#pragma once
// The top-level window of a form: its frame as the description stores it, and
// how it takes the screen. The controls lie in its client area.

#include <QWidget>

#include "forms/description.h"

namespace forms {

class TitleBar;

class FormWindow final : public QWidget {
public:
    explicit FormWindow(const FormEntry& entry);

    // The whole window, but where the window draws its own title bar.
    QWidget* clientArea() const { return client_; }

    // In the stored state. Maximized with no window manager to size it, it
    // covers the screen itself.
    void showAsStored();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QSize designedSize() const;
    void holdGivenSize();
    void releaseGivenSize();
    void freeSize();

    const FormEntry& entry_;
    bool pinsMaximizedSize_ = false;
    TitleBar* titleBar_ = nullptr;
    QWidget* client_ = this;
};

}  // namespace forms
