#pragma once
// Qt gives up on a display it cannot reach with a fatal message and an abort.
// While the application is made its messages are held back: on the fatal one
// the program says in one line which display it missed and fails with status
// 1; otherwise they go out once the application stands.

namespace forms {

class StartupMessages {
public:
    explicit StartupMessages(const char* program);
    StartupMessages(const StartupMessages&) = delete;
    StartupMessages& operator=(const StartupMessages&) = delete;
    ~StartupMessages() { release(); }

    void release();
};

}  // namespace forms
