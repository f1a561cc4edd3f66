#pragma once
// The runtime's side of the test seams (see testing.h).

#include "forms/testing.h"

namespace forms::seams {

const testing::VisiblePutFault& visiblePutFault();

}  // namespace forms::seams
