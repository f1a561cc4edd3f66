namespace forms { void prepareApplication() {} void prepareFonts() {} }
