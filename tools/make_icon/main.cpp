// make_icon PICTURE_FOLDER OUTPUT.ico
// Writes the application icon from its text pictures, so that the committed icon can be
// made again after a picture changes.

#include <exception>
#include <filesystem>
#include <iostream>
#include <vector>

#include "make_icon/byte_io.h"
#include "make_icon/ico_writer.h"
#include "make_icon/icon_picture.h"

int main(int argc, char** argv)
{
    constexpr int kArguments = 3;  // program, picture folder, output file
    constexpr int kUsageStatus = 2;
    constexpr int kFailureStatus = 1;
    if (argc != kArguments) {
        std::cerr << "usage: make_icon PICTURE_FOLDER OUTPUT.ico\n";
        return kUsageStatus;
    }
    try {
        const std::filesystem::path folder = argv[1];
        std::vector<make_icon::Picture> pictures;
        for (auto name : make_icon::kAmbrenaPictures)
            pictures.push_back(make_icon::readPicture(folder / name));
        make_icon::writeBytes(argv[2], make_icon::encodeIcon(pictures));
    } catch (const std::exception& error) {
        std::cerr << "make_icon: " << error.what() << '\n';
        return kFailureStatus;
    }
    return 0;
}
