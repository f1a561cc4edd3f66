#include "forms/picture_loader.h"
