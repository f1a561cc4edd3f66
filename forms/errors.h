#pragma once
// Run-time errors, the error frame every handler runs under, and the end call.

#include <stdexcept>
#include <string>

#include "forms/controls.h"
#include "forms/objects.h"

namespace forms {

class Form;

enum class Operation : std::uint8_t { VisiblePut };

struct RuntimeError : std::runtime_error {
    RuntimeError(ResultCode code, std::string control, ControlClass iface, Operation op);

    ResultCode code;
    std::string control;
    ControlClass iface;
    Operation op;
};

// Raises a RuntimeError for a failed operation on `control` through `iface`.
void checkResultObj(ResultCode code, const Control& control, ControlClass iface, Operation op);

// The frame a handler runs under: it holds the window from entry to exit and
// the handler's one temporary control reference. Leaving it, normally or by a
// raised error, drops the temporary (clean-up) and then the window (exit).
class ErrorFrame {
public:
    explicit ErrorFrame(Form& window);
    ErrorFrame(const ErrorFrame&) = delete;
    ErrorFrame& operator=(const ErrorFrame&) = delete;
    ~ErrorFrame();

    Form& window() const { return *window_; }
    Control& objSet(Control& control);
    void freeObj() noexcept { temporary_.reset(); }

private:
    Ref<Form> window_;
    Ref<Control> temporary_;
};

// Ends the program at once; returns to the caller, and the message loop stops.
void endProgram();

// Runs a handler; an error it leaves unhandled gets the standard handling.
void dispatch(ClickHandler handler, Form& window);

}  // namespace forms
