#pragma once
// The start routine and what it is made of, so that tests can build the same
// window in their own application.

#include "forms/description.h"
#include "forms/form.h"

class QApplication;

namespace forms {

// Creates the start-up window from the description, shows it and runs the
// message loop; the program ends with it. It reads no command line.
[[noreturn]] void start(const StartupDescription& startup);

// The look, identity and accessibility that every window of the program shares.
void configureApplication(QApplication& app, const StartupDescription& startup);

// The start-up window, created but not yet shown.
Ref<Form> createStartupForm(const StartupDescription& startup);

}  // namespace forms
