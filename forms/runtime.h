#pragma once
namespace forms {
void prepareApplication();
void prepareFonts();
}
