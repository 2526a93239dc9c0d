/*
 * Tests write_png by writing Images into a fresh temporary folder for each test and inspecting
 * what lands there. The raw bytes are checked for the signature, the IHDR fields and the chunk
 * order, and libpng's simplified read API is used to check the pixels. The fixture names the
 * folder after the process id and the test, so the folder listings it checks hold only what
 * write_png left. sample() varies the three channels independently, so a swapped channel order
 * shows up as a pixel mismatch.
 */
#include "frontends/sim/png_file.h"

#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace corvane {
namespace {

namespace fs = std::filesystem;

class PngFile : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("png_file_test_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears a folder left behind by an earlier run with the same process id and test name, so
        // each test starts empty.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string path(const std::string& name) const { return (dir_ / name).string(); }

    fs::path dir_;
};

// Reads the whole file as bytes; a file that cannot be opened gives an empty vector.
std::vector<unsigned char> bytes_of(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Reads a 32-bit PNG field, most significant byte first: the bytes 00 00 00 07 give 7.
std::uint32_t big_endian(const unsigned char* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
           p[3];
}

// The chunk types in file order.
std::vector<std::string> chunks_of(const std::vector<unsigned char>& file) {
    std::vector<std::string> types;
    std::size_t at = 8;  // past the signature
    // Each chunk is a 4-byte length, a 4-byte type, its data and a 4-byte CRC, so it takes 12
    // bytes plus its length. The walk stops once another header and CRC no longer fit.
    while (at + 12 <= file.size()) {
        const std::uint32_t length = big_endian(&file[at]);
        types.emplace_back(reinterpret_cast<const char*>(&file[at + 4]), 4);
        at += 12 + std::size_t{length};
    }
    return types;
}

// A picture whose pixels differ in every channel, red, green and blue alike.
Image sample(int w, int h) {
    Image image(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.set_pixel(x, y, rgb(17 * x + 1, 29 * y + 2, (x * 7 + y * 13 + 3) & 0xFF));
    return image;
}

TEST_F(PngFile, ReadsBackAsTheSamePixelsInEightBitRgb) {
    const Image image = sample(7, 5);
    const std::string file = path("out.png");
    ASSERT_TRUE(write_png(file, image));

    const std::vector<unsigned char> bytes = bytes_of(file);
    // 8 signature bytes, plus IHDR's length, type, 13 data bytes and CRC, make 33.
    ASSERT_GE(bytes.size(), 33u);
    const unsigned char signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    EXPECT_EQ(std::memcmp(bytes.data(), signature, 8), 0);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&bytes[12]), 4), "IHDR");
    EXPECT_EQ(big_endian(&bytes[16]), 7u);  // width
    EXPECT_EQ(big_endian(&bytes[20]), 5u);  // height
    EXPECT_EQ(bytes[24], 8);                // bits per channel
    EXPECT_EQ(bytes[25], 2);                // colour type: RGB, no alpha

    // The simplified API needs a zeroed png_image with its version set before begin_read.
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    ASSERT_NE(png_image_begin_read_from_file(&png, file.c_str()), 0) << png.message;
    // Asks libpng for packed 3-byte RGB whatever the file stores, so the pixels compare byte by
    // byte.
    png.format = PNG_FORMAT_RGB;
    std::vector<unsigned char> rgb(PNG_IMAGE_SIZE(png));
    ASSERT_NE(png_image_finish_read(&png, nullptr, rgb.data(), 0, nullptr), 0) << png.message;
    ASSERT_EQ(rgb.size(), 7u * 5u * 3u);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x) {
            const ColorRef c = image.at(x, y);
            const unsigned char* p = &rgb[(y * 7 + x) * 3];
            // The test expects red in the low byte of a ColorRef and blue in bits 16 to 23.
            EXPECT_EQ(p[0], c & 0xFF) << x << ", " << y;
            EXPECT_EQ(p[1], (c >> 8) & 0xFF) << x << ", " << y;
            EXPECT_EQ(p[2], (c >> 16) & 0xFF) << x << ", " << y;
        }
}

TEST_F(PngFile, EqualPicturesGiveEqualBytesWithoutATimeStamp) {
    const std::string a = path("a.png"), b = path("b.png");
    ASSERT_TRUE(write_png(a, sample(40, 30)));
    ASSERT_TRUE(write_png(b, sample(40, 30)));
    const std::vector<unsigned char> bytes = bytes_of(a);
    EXPECT_EQ(bytes, bytes_of(b));

    const std::vector<std::string> chunks = chunks_of(bytes);
    ASSERT_FALSE(chunks.empty());
    EXPECT_EQ(chunks.front(), "IHDR");
    EXPECT_EQ(chunks.back(), "IEND");
    // A tIME chunk would record the writing time and make equal pictures give different bytes.
    for (const std::string& type : chunks) EXPECT_NE(type, "tIME");
}

TEST_F(PngFile, ReplacesAnOldFileAndLeavesNoTemporaryBehind) {
    const std::string file = path("out.png");
    { std::ofstream(file) << "not a picture"; }
    ASSERT_TRUE(write_png(file, sample(3, 2)));
    const std::vector<unsigned char> bytes = bytes_of(file);
    ASSERT_GE(bytes.size(), 8u);
    EXPECT_EQ(bytes[1], 'P');

    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_))
        names.push_back(entry.path().filename().string());
    // Only the target remains, so any temporary file beside it must be gone after a successful
    // write.
    EXPECT_EQ(names, std::vector<std::string>{"out.png"});
}

TEST_F(PngFile, FailsWithoutWritingAnything) {
    EXPECT_FALSE(write_png(path("no such folder/out.png"), sample(2, 2)));
    EXPECT_FALSE(write_png(path("empty.png"), Image()));
    // Neither failed call may leave a file behind, whether partial or temporary.
    EXPECT_TRUE(fs::is_empty(dir_));
}

}  // namespace
}  // namespace corvane
