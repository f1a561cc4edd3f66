#pragma once
// What assistive technology finds of the controls that paint themselves: a
// label is static text named by its caption, a photo frame a graphic.

namespace forms {

// Once per application, before the first window is queried.
void installAccessibility();

}  // namespace forms
