/*
 * Checks saving and loading TBitmap as BMP and PNG: the exact BMP byte layout and file size,
 * loading of top-down and zero-alpha BMP variants, rejection of damaged data, PNG output read
 * through libpng, file-name encoding, and the exception types for failures. Each test gets its own
 * temporary directory, named from the run's random seed and the test name, and removed in
 * TearDown. Paint and ExpectPainted write and check a 5 x 3 picture whose pixels all differ, each
 * colour computed from its position, so a swapped row, column or channel shows up.
 */
#include "vcl/Graphics.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <png.h>

using namespace vcl;

namespace {

class GraphicsFiles : public ::testing::Test {
protected:
  std::filesystem::path Dir;
  void SetUp() override {
    Dir = std::filesystem::temp_directory_path() /
          ("vcl_graphics_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(Dir);
  }
  void TearDown() override { std::filesystem::remove_all(Dir); }
  // Builds a path inside this test's directory.
  String File(const char* Name) const { return (Dir / Name).string(); }

  // A 5 x 3 picture (odd width, so 24-bit rows need padding) with a distinct colour per pixel.
  static void Paint(TBitmap& B) {
    B.SetSize(5, 3);
    for (int Y = 0; Y < 3; ++Y)
      for (int X = 0; X < 5; ++X)
        B.GetCanvas()->SetPixels(X, Y, static_cast<TColor>(RGB(X * 50, Y * 100, 7)));
  }
  static void ExpectPainted(const TBitmap& B) {
    ASSERT_EQ(B.GetWidth(), 5);
    ASSERT_EQ(B.GetHeight(), 3);
    for (int Y = 0; Y < 3; ++Y)
      for (int X = 0; X < 5; ++X)
        EXPECT_EQ(B.GetCanvas()->GetPixels(X, Y), static_cast<TColor>(RGB(X * 50, Y * 100, 7)))
            << X << "," << Y;
  }
};

} // namespace

TEST_F(GraphicsFiles, BmpRoundTripIn24And32Bits) {
  for (TPixelFormat Format : {pf24bit, pf32bit, pfDevice}) {
    TBitmap B;
    Paint(B);
    B.SetPixelFormat(Format);
    B.SaveToFile(File("a.bmp"));
    auto Size = std::filesystem::file_size(File("a.bmp"));
    // A 54-byte header plus three rows: 32-bit rows are 5 x 4 = 20 bytes, 24-bit rows are 15 bytes
    // padded to the next multiple of 4, 16; pfDevice is written as 24-bit.
    EXPECT_EQ(Size, Format == pf32bit ? 54u + 5 * 4 * 3 : 54u + 16 * 3);
    TBitmap Back;
    Back.LoadFromFile(File("a.bmp"));
    ExpectPainted(Back);
    // Because pfDevice is written as 24-bit, it loads back as pf24bit.
    EXPECT_EQ(Back.GetPixelFormat(), Format == pf32bit ? pf32bit : pf24bit);
  }
}

TEST_F(GraphicsFiles, BmpHeaderIsTheClassicLayout) {
  TBitmap B;
  Paint(B);
  std::vector<Byte> D = B.SaveToBytes();
  EXPECT_EQ(D[0], 'B');
  EXPECT_EQ(D[1], 'M');
  EXPECT_EQ(D[10], 54); // pixel data offset
  EXPECT_EQ(D[14], 40); // BITMAPINFOHEADER
  EXPECT_EQ(D[18], 5);  // width
  EXPECT_EQ(D[22], 3);  // height, positive: bottom row first
  EXPECT_EQ(D[28], 24); // bits per pixel
  // First stored pixel is the bottom-left one, as B, G, R.
  EXPECT_EQ(D[54], 7);
  // The bottom-left pixel is X 0, Y 2: blue 7, green 2 x 100 = 200, red 0.
  EXPECT_EQ(D[55], 200);
  EXPECT_EQ(D[56], 0);
}

TEST_F(GraphicsFiles, TopDownAndZeroAlphaFilesLoad) {
  TBitmap B;
  Paint(B);
  B.SetPixelFormat(pf32bit);
  std::vector<Byte> D = B.SaveToBytes();
  // Make it a top-down file with the alpha bytes cleared, as many writers leave them.
  std::vector<Byte> T = D;
  int32_t NegH = -3;
  // A negative height marks a top-down file, so the 20-byte rows are reversed to put the top row
  // first.
  std::memcpy(&T[22], &NegH, 4);
  for (int Y = 0; Y < 3; ++Y)
    for (int X = 0; X < 20; ++X) T[54 + Y * 20 + X] = D[54 + (2 - Y) * 20 + X];
  // In 32-bit data each pixel's fourth byte, starting at offset 57, is its alpha.
  for (size_t I = 54 + 3; I < T.size(); I += 4) T[I] = 0;
  TBitmap Back;
  Back.LoadFromBytes(T);
  ExpectPainted(Back);
  // A file with all alpha bytes zero loads as fully opaque.
  EXPECT_EQ(Back.Surface().Get(0, 0) >> 24, 0xFFu);
}

TEST_F(GraphicsFiles, InvalidBmpDataRaises) {
  TBitmap B;
  Paint(B);
  std::vector<Byte> Good = B.SaveToBytes();
  auto Broken = [&](auto Change) {
    std::vector<Byte> D = Good;
    Change(D);
    TBitmap X;
    EXPECT_THROW(X.LoadFromBytes(D), EInvalidGraphic);
  };
  // A wrong signature byte.
  Broken([](std::vector<Byte>& D) { D[0] = 'X'; });
  Broken([](std::vector<Byte>& D) { D[28] = 8; });               // 8-bit palette image
  Broken([](std::vector<Byte>& D) { D[30] = 1; });               // RLE compression
  Broken([](std::vector<Byte>& D) { D.resize(D.size() - 10); }); // truncated pixels
  Broken([](std::vector<Byte>& D) { D.resize(20); });            // truncated header
  // Also checks the exception message for input holding only the signature.
  try {
    TBitmap X;
    X.LoadFromBytes({'B', 'M'});
  } catch (const EInvalidGraphic& E) { EXPECT_EQ(E.Message(), "Bitmap image is not valid"); }
  TBitmap X;
  // A missing file raises EInOutError rather than EInvalidGraphic.
  EXPECT_THROW(X.LoadFromFile(File("missing.bmp")), EInOutError);
}

TEST_F(GraphicsFiles, PngIsReadableByLibpng) {
  for (TPixelFormat Format : {pf24bit, pf32bit}) {
    TBitmap B;
    Paint(B);
    B.SetPixelFormat(Format);
    B.SaveToPngFile(File("a.png"));

    png_image Image{};
    Image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&Image, File("a.png").c_str())) << Image.message;
    EXPECT_EQ(Image.width, 5u);
    EXPECT_EQ(Image.height, 3u);
    // Only a 32-bit bitmap gets an alpha channel in its PNG.
    EXPECT_EQ((Image.format & PNG_FORMAT_FLAG_ALPHA) != 0, Format == pf32bit);
    // Requesting plain RGB for both formats lets one 3-bytes-per-pixel loop check them.
    Image.format = PNG_FORMAT_RGB;
    std::vector<png_byte> Px(PNG_IMAGE_SIZE(Image));
    // A row stride of 0 lets libpng compute it; the buffer was sized with PNG_IMAGE_SIZE for the
    // requested format.
    ASSERT_TRUE(png_image_finish_read(&Image, nullptr, Px.data(), 0, nullptr)) << Image.message;
    for (int Y = 0; Y < 3; ++Y)
      for (int X = 0; X < 5; ++X) {
        const png_byte* P = &Px[(Y * 5 + X) * 3];
        EXPECT_EQ(P[0], X * 50);
        EXPECT_EQ(P[1], Y * 100);
        EXPECT_EQ(P[2], 7);
      }

    TBitmap Back;
    Back.LoadFromPngFile(File("a.png"));
    ExpectPainted(Back);
  }
}

TEST_F(GraphicsFiles, FileNamesAreWindows1252OnTheHostInUtf8) {
  TBitmap B;
  Paint(B);
  // Names are passed with a single high byte and must appear on disk in UTF-8; loading by the same
  // name finds the file again.
  B.SaveToFile(File("caf\xE9.bmp"));
  B.SaveToPngFile(File("caf\xE9.png"));
  EXPECT_TRUE(std::filesystem::exists(Dir / "caf\xC3\xA9.bmp"));
  EXPECT_TRUE(std::filesystem::exists(Dir / "caf\xC3\xA9.png"));
  TBitmap Back;
  Back.LoadFromPngFile(File("caf\xE9.png"));
  ExpectPainted(Back);
}

TEST_F(GraphicsFiles, PngErrors) {
  TBitmap Empty;
  // An empty bitmap cannot be saved as PNG.
  EXPECT_THROW(Empty.SaveToPngFile(File("e.png")), EInvalidGraphic);
  TBitmap B;
  Paint(B);
  EXPECT_THROW(B.SaveToPngFile(File("no/such/dir.png")), EInOutError);
  B.SaveToFile(File("not.png"));
  // Loading BMP data as PNG raises EInvalidGraphic and leaves the bitmap's existing picture
  // intact.
  EXPECT_THROW(B.LoadFromPngFile(File("not.png")), EInvalidGraphic);
  ExpectPainted(B);
}
