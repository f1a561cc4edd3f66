// make_icon PICTURE_FOLDER OUTPUT_FOLDER
// Writes the application icon from its text pictures, so that the committed icon can be
// made again after a picture changes: the icon file that the window shows, and the icon
// group and images that the resource script puts into the Windows program.

#include <cstdint>
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "make_icon/byte_io.h"
#include "make_icon/ico_writer.h"
#include "make_icon/icon_picture.h"

namespace {

// The names and numbers that the resource script gives the same files.
constexpr const char* kIconFileName = "ambrena.ico";
constexpr const char* kGroupFileName = "group_1.bin";
constexpr std::uint16_t kFirstImageNumber = 30001;  // resource number of the first image

std::string imageFileName(int number) { return "image_" + std::to_string(number) + ".bin"; }

}  // namespace

int main(int argc, char** argv)
{
    constexpr int kArguments = 3;  // program, picture folder, output folder
    constexpr int kUsageStatus = 2;
    constexpr int kFailureStatus = 1;
    if (argc != kArguments) {
        std::cerr << "usage: make_icon PICTURE_FOLDER OUTPUT_FOLDER\n";
        return kUsageStatus;
    }
    try {
        const std::filesystem::path folder = argv[1];
        const std::filesystem::path output = argv[2];
        std::vector<make_icon::Picture> pictures;
        for (auto name : make_icon::kAmbrenaPictures)
            pictures.push_back(make_icon::readPicture(folder / name));
        make_icon::writeBytes(output / kIconFileName, make_icon::encodeIcon(pictures));
        make_icon::writeBytes(output / kGroupFileName, make_icon::encodeIconGroup(pictures, kFirstImageNumber));
        for (std::size_t i = 0; i < pictures.size(); ++i)
            make_icon::writeBytes(output / imageFileName(kFirstImageNumber + static_cast<int>(i)),
                                  make_icon::encodeIconImage(pictures[i]));
    } catch (const std::exception& error) {
        std::cerr << "make_icon: " << error.what() << '\n';
        return kFailureStatus;
    }
    return 0;
}
