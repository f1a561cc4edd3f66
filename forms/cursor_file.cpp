#include "forms/cursor_file.h"
