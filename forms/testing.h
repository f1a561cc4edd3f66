#pragma once
// Seams for the tests alone: the program itself never calls these.

#include <functional>

#include "forms/controls.h"

namespace forms {
struct RuntimeError;
}

namespace forms::testing {

// Consulted before every Visible put; a negative result makes that put fail
// without touching the control. An empty function removes the fault.
using VisiblePutFault = std::function<ResultCode(const Control& control, Truth value)>;
void setVisiblePutFault(VisiblePutFault fault);

// Replaces the standard handling of an unhandled run-time error (a message box,
// then the end of the program). An empty function restores it.
using UnhandledErrorHandler = std::function<void(const RuntimeError& error)>;
void setUnhandledErrorHandler(UnhandledErrorHandler handler);

// Replaces the end of the program. An empty function restores it.
void setEndProgram(std::function<void()> end);

}  // namespace forms::testing
