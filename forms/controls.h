#pragma once
// The standard controls as the program sees them: a named object whose one
// run-time property is Visible.

#include <cstdint>
#include <string_view>

#include "forms/description.h"
#include "forms/objects.h"

class QWidget;

namespace forms {

// A put's result: negative on failure.
using ResultCode = std::int32_t;
inline constexpr ResultCode kOk = 0;
inline constexpr ResultCode kFailed = static_cast<ResultCode>(0x80004005u);

// A truth value as the controls' properties take it, 16 bits wide: -1 true, 0 false.
enum class Truth : std::int16_t { False = 0, True = -1 };
constexpr Truth toTruth(bool b) { return b ? Truth::True : Truth::False; }

class Control final : public Object {
public:
    Control(const ControlEntry& entry, QWidget* widget) : entry_(entry), widget_(widget) {}

    const ControlEntry& entry() const { return entry_; }
    std::string_view name() const { return entry_.name; }
    ControlClass controlClass() const { return entry_.cls; }
    QWidget* widget() const { return widget_; }

    // The Visible put of the control's class interface.
    ResultCode putVisible(Truth value);
    // The flag itself, whether or not the window is on the screen.
    bool visible() const;

private:
    const ControlEntry& entry_;
    QWidget* widget_;  // owned by the window's widget tree
};

std::string_view className(ControlClass cls);

}  // namespace forms
