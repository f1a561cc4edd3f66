#pragma once
// The window built from a window description: its controls in stacking order,
// their widgets, the tab order and the dispatch of Click to the handlers.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "forms/controls.h"
#include "forms/description.h"
#include "forms/objects.h"

class QWidget;

namespace forms {

class FormWindow;
class PhotoBatch;

class Form final : public Object {
public:
    // First: the window goes up before its controls are made, so that the
    // window manager's answer, which the first frame waits for, is on its way
    // meanwhile. The first frame shows the window complete either way.
    enum class Showing : std::uint8_t { Later, First };

    Form(const WindowDescription& description, std::span<const HandlerBinding> handlers,
         Showing showing = Showing::Later);

    // The accessor of the control at `place`; it has no failure result.
    Control& control(std::size_t place) const { return *controls_[place]; }
    std::size_t controlCount() const { return controls_.size(); }
    // The top-level window.
    QWidget* window() const;

    // Maximized, with the focus on the lowest tab index that can take it.
    void show();

private:
    ~Form() override;

    void showWindow();
    void focusFirst();

    const WindowDescription& description_;
    std::unique_ptr<FormWindow> window_;
    std::vector<Ref<Control>> controls_;
    std::unique_ptr<PhotoBatch> photos_;  // destroyed first: its workers are joined before the widgets go
};

}  // namespace forms
