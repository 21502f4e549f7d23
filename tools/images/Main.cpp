// zekimages DIR: writes the shipped screen images into DIR, where the build puts
// the programs and the installer picks the images up.
#include <exception>
#include <filesystem>
#include <iostream>

#include "tools/images/ScreenImage.h"
#include "tools/images/ShippedScreens.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: zekimages DIR\n";
    return 2;
  }
  const std::filesystem::path dir = argv[1];
  try {
    images::WriteImageFile(dir / "zekview.pic",
                           images::EncodeGraphicsImage(images::DrawTitlePicture()));
    images::WriteImageFile(dir / "zekview.bsv", images::EncodeTextImage(images::DrawBackdrop()));
    images::WriteImageFile(dir / "zekhelp.001", images::EncodeTextImage(images::DrawHelpScreen()));
  } catch (const std::exception& fault) {
    std::cerr << "zekimages: " << fault.what() << '\n';
    return 1;
  }
  return 0;
}
