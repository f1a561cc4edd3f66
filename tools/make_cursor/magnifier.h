#pragma once
// The slideshow's magnifying-glass pointer.

#include "tools/make_cursor/cursor_writer.h"

namespace make_cursor {

// The hot spot is the middle of the lens, so a click lands where the user looks.
Picture magnifier();

}  // namespace make_cursor
