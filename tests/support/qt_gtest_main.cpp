#include <QApplication>
#include <gtest/gtest.h>

#include "forms/runtime.h"

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    forms::prepareApplication();
    QApplication app(argc, argv);
    forms::prepareFonts();
    return RUN_ALL_TESTS();
}
