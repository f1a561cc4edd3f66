/*
 * Runs the GoogleTest suites inside one QApplication, configured from the slideshow's startup
 * description before any test starts.
 */
#include <QApplication>
#include <gtest/gtest.h>

#include "forms/runtime.h"
#include "slideshow/form_ambrena.h"

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    forms::configureApplication(app, ambrena::startupDescription());
    return RUN_ALL_TESTS();
}
