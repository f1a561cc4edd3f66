// Writes the magnifying-glass pointer: make_cursor OUTPUT.cur
#include <cstdio>
#include <exception>
#include <fstream>

#include "tools/make_cursor/cursor_writer.h"
#include "tools/make_cursor/magnifier.h"

int main(int argc, char** argv)
{
    // Wrong usage returns 2, while failures during the work return 1.
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT.cur\n", argv[0]);
        return 2;
    }
    try {
        // Encodes before the file is opened, so a rejected picture does not empty an existing
        // file.
        const auto bytes = make_cursor::encodeCursor(make_cursor::magnifier());
        std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Closing flushes the buffer, so the test below also catches errors from the last write.
        out.close();
        if (!out) {
            std::fprintf(stderr, "cannot write %s\n", argv[1]);
            return 1;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
