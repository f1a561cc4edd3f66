// Must not compile: Cyrillic letters are not in code page 1253.
#include "forms/cp1253.h"

constexpr auto kForeign = forms::cp1253Text<u8"Привет">();

int main() { return static_cast<int>(kForeign.bytes.size()); }
