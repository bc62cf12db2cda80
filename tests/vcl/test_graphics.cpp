/*
 * Tests colour values and the font, pen and brush objects. System colours are resolved through a
 * fixed palette, and RGB values and special colours pass through unchanged. Colours convert to and
 * from names, "$" hex text and numbers. The graphics objects fire OnChange only on real changes,
 * keep font size and height in step, expose published properties by name, and copy through Assign
 * only between objects of the same class.
 */
#include "vcl/Graphics.h"

#include <gtest/gtest.h>

using namespace vcl;

// System colours are resolved to RGB through the palette; plain RGB values come back as given, and
// clNone and clDefault are returned as their own values.
TEST(Colors, SystemColorsResolveThroughThePalette) {
  struct Case {
    TColor Color;
    COLORREF Rgb;
  };
  for (Case C : {Case{clWindow, RGB(255, 255, 255)}, Case{clWindowText, RGB(0, 0, 0)},
                 Case{clBtnFace, RGB(212, 208, 200)}, Case{clHighlight, RGB(10, 36, 106)},
                 Case{clHighlightText, RGB(255, 255, 255)}, Case{clInfoBk, RGB(255, 255, 225)},
                 Case{clBtnShadow, RGB(128, 128, 128)}, Case{cl3DDkShadow, RGB(64, 64, 64)},
                 Case{clGrayText, RGB(128, 128, 128)}, Case{clRed, 0x0000FFu}, Case{0x00CCBDB5, 0x00CCBDB5u},
                 Case{clNone, 0x1FFFFFFFu}, Case{clDefault, 0x20000000u}}) {
    // The colour's text names the failing case.
    EXPECT_EQ(ColorToRGB(C.Color), C.Rgb) << ColorToString(C.Color);
  }
  EXPECT_EQ(static_cast<uint32_t>(clWindow), 0x80000005u);
  EXPECT_EQ(static_cast<uint32_t>(clInfoBk), 0x80000018u);
  // GetSysColor gives 0 for an index outside the palette.
  EXPECT_EQ(GetSysColor(99), 0u);
}

TEST(Colors, RgbComponents) {
  COLORREF C = RGB(0x12, 0x34, 0x56);
  // COLORREF keeps red in the low byte, so RGB(0x12, 0x34, 0x56) packs to 0x563412.
  EXPECT_EQ(C, 0x563412u);
  EXPECT_EQ(GetRValue(C), 0x12);
  EXPECT_EQ(GetGValue(C), 0x34);
  EXPECT_EQ(GetBValue(C), 0x56);
  EXPECT_EQ(static_cast<COLORREF>(clRed), RGB(255, 0, 0));
  EXPECT_EQ(static_cast<COLORREF>(clBlue), RGB(0, 0, 255));
}

// Named colours write as their name; any other value, including an unnamed system colour, writes
// as "$" with eight hex digits, and both read back.
TEST(Colors, NamesAndHexTextRoundTrip) {
  struct Case {
    TColor Color;
    const char* Text;
  };
  for (Case C : {Case{clRed, "clRed"}, Case{clBtnFace, "clBtnFace"}, Case{clWindowText, "clWindowText"},
                 Case{cl3DDkShadow, "cl3DDkShadow"}, Case{clNone, "clNone"}, Case{clDefault, "clDefault"},
                 Case{clSilver, "clSilver"}, Case{0x00CCBDB5, "$00CCBDB5"}, Case{0x00000001, "$00000001"},
                 Case{static_cast<TColor>(0x80000019), "$80000019"}}) {
    EXPECT_EQ(ColorToString(C.Color), C.Text);
    EXPECT_EQ(StringToColor(C.Text), C.Color) << C.Text;
  }
}

TEST(Colors, ReadingAcceptsAliasesCaseAndNumbers) {
  EXPECT_EQ(StringToColor("CLRED"), clRed);
  EXPECT_EQ(StringToColor("clLtGray"), clSilver);
  EXPECT_EQ(StringToColor("clDkGray"), clGray);
  EXPECT_EQ(StringToColor("255"), clRed);
  // Decimal text is read as a signed 32-bit value: -2147483643 is 0x80000005, which is clWindow.
  EXPECT_EQ(StringToColor("-2147483643"), clWindow);
  EXPECT_EQ(StringToColor("$ccbdb5"), 0x00CCBDB5);
  EXPECT_EQ(StringToColor("0xFF"), clRed);
  TColor C = 0;
  EXPECT_FALSE(IdentToColor("clNotAColour", C));
  String Ident;
  EXPECT_FALSE(ColorToIdent(0x123456, Ident));
}

TEST(Colors, InvalidTextRaisesConvertError) {
  // Rejected: empty text, an unknown name, "$" alone, hex wider than 32 bits, trailing junk, a
  // decimal above 2147483647 and a lone minus; each message quotes the input.
  for (const char* Bad : {"", "clNotAColour", "$", "$1FFFFFFFF", "12a", "2147483648", "-"}) {
    try {
      StringToColor(Bad);
      ADD_FAILURE() << Bad;
    } catch (const EConvertError& E) {
      EXPECT_EQ(E.Message(), String("'") + Bad + "' is not a valid integer value");
    }
  }
}

TEST(Colors, ColorValuesListsEveryNameOnce) {
  std::vector<String> Names;
  // Every name is passed exactly once, 52 in all, and each one parses and writes back unchanged.
  GetColorValues([&](const String& N) { Names.push_back(N); });
  ASSERT_EQ(Names.size(), 52u);
  EXPECT_EQ(Names.front(), "clBlack");
  EXPECT_EQ(Names.back(), "clWindowText");
  for (const String& N : Names) {
    TColor C;
    ASSERT_TRUE(IdentToColor(N, C)) << N;
    EXPECT_EQ(ColorToString(C), N);
  }
}

class GraphicsObjects : public ::testing::Test {
protected:
  int Changes = 0;
  // Hooks OnChange to count calls and checks that each call names the object itself as Sender.
  void Count(TGraphicsObject& O) {
    O.OnChange = [this, &O](TObject* Sender) {
      EXPECT_EQ(Sender, &O);
      ++Changes;
    };
  }
};

// Only real changes count: on the font, the default colour, repeated red and repeated style add
// nothing, leaving 3; on the pen, width 0 clamps to the default 1, so only width, style and mode
// count, making 6; the brush's style and colour make 8, and Assign into the unhooked Copy adds
// none.
TEST_F(GraphicsObjects, SettersNotifyOnlyOnChange) {
  TFont F;
  Count(F);
  F.SetColor(clWindowText); // the default: no change
  F.SetColor(clRed);
  F.SetColor(clRed);
  F.SetStyle({fsBold, fsItalic});
  F.SetStyle({fsBold, fsItalic});
  F.SetName("Arial");
  EXPECT_EQ(Changes, 3);

  TPen P;
  Count(P);
  P.SetWidth(0); // clamps to 1, the default
  P.SetWidth(3);
  P.SetStyle(psDot);
  P.SetMode(pmXor);
  EXPECT_EQ(Changes, 6);

  TBrush B;
  Count(B);
  B.SetStyle(bsClear);
  B.SetColor(clBtnFace);
  TBrush Copy;
  Copy.Assign(&B);
  EXPECT_EQ(Copy.GetColor(), clBtnFace);
  EXPECT_EQ(Copy.GetStyle(), bsClear);
  EXPECT_EQ(Changes, 8);
}

TEST_F(GraphicsObjects, FontSizeAndHeightFollowEachOther) {
  TFont F;
  EXPECT_EQ(F.GetSize(), 8);
  EXPECT_EQ(F.GetHeight(), -11);
  EXPECT_EQ(F.GetName(), "MS Sans Serif");
  EXPECT_EQ(F.GetColor(), clWindowText);
  struct Case {
    int Size, Height;
  };
  // Height is minus the size times 4/3, rounded: 8 gives -10.67, which rounds to -11, and 10 gives
  // -13.
  for (Case C : {Case{8, -11}, Case{9, -12}, Case{10, -13}, Case{12, -16}, Case{24, -32}}) {
    F.SetSize(C.Size);
    EXPECT_EQ(F.GetHeight(), C.Height);
    EXPECT_EQ(F.GetSize(), C.Size);
  }
  F.SetHeight(13); // a cell height
  // A positive height gives a negative size: 13 times 3/4 is 9.75, which rounds to 10 and is
  // negated.
  EXPECT_EQ(F.GetSize(), -10);
}

TEST(GraphicsPublished, PropertiesInClassicOrderWithTheirTypeNames) {
  auto Names = [](const TObject* O) {
    String All;
    for (PPropInfo P : GetPropList(O)) All += P->Name + ":" + P->PropType->Name + " ";
    return All;
  };
  TFont F;
  TPen P;
  TBrush B;
  // The properties come in alphabetical order in all three classes, each with its type name.
  EXPECT_EQ(Names(&F), "Charset:TFontCharset Color:TColor Height:Integer Name:string Pitch:TFontPitch "
                       "Size:Integer Style:TFontStyles ");
  EXPECT_EQ(Names(&P), "Color:TColor Mode:TPenMode Style:TPenStyle Width:Integer ");
  EXPECT_EQ(Names(&B), "Color:TColor Style:TBrushStyle ");
  EXPECT_EQ(F.ClassName(), "TFont");
  EXPECT_TRUE(F.InheritsFrom(TPersistent::StaticClass()));
}

TEST(GraphicsPublished, ReadAndWrittenByName) {
  TFont F;
  int Changes = 0;
  F.OnChange = [&](TObject*) { ++Changes; };
  // Writing by name goes through the setters, so colour, style, name and size fire four changes,
  // and the height follows the size.
  SetOrdProp(&F, "Color", clRed);
  EXPECT_EQ(F.GetColor(), clRed);
  SetOrdProp(&F, "Style", TFontStyles{fsBold, fsUnderline}.Bits());
  EXPECT_EQ(F.GetStyle(), (TFontStyles{fsBold, fsUnderline}));
  SetStrProp(&F, "Name", "Tahoma");
  SetOrdProp(&F, "Size", 10);
  EXPECT_EQ(GetOrdProp(&F, "Height"), -13);
  EXPECT_EQ(Changes, 4);
  EXPECT_EQ(GetEnumProp(&F, "Pitch"), "fpDefault");
  // A misspelled property name throws EPropertyError.
  EXPECT_THROW(GetOrdProp(&F, "Colour"), EPropertyError);

  TBrush B;
  // A brush colour is stored only when it differs from its default, and a default font size is not
  // stored.
  EXPECT_FALSE(IsStoredProp(&B, "Color")); // clWhite is the default
  B.SetColor(clBtnFace);
  EXPECT_TRUE(IsStoredProp(&B, "Color"));
  EXPECT_FALSE(IsStoredProp(&F, "Size"));
  EXPECT_TRUE(IsStoredProp(&F, "Color")); // no default: written whenever the font is
}

TEST(GraphicsPublished, ColourAndCharsetValuesHaveNames) {
  PTypeInfo T = TColorTypeInfo();
  String Ident;
  ASSERT_TRUE(T->IntToIdent);
  EXPECT_TRUE(T->IntToIdent(clBtnFace, Ident));
  EXPECT_EQ(Ident, "clBtnFace");
  // A colour without a name has no identifier.
  EXPECT_FALSE(T->IntToIdent(0x00CCBDB5, Ident));
  int64_t V = 0;
  EXPECT_TRUE(T->IdentToInt("clInfoBk", V));
  EXPECT_EQ(V, clInfoBk);
  PTypeInfo C = TFontCharsetTypeInfo();
  EXPECT_TRUE(C->IntToIdent(DEFAULT_CHARSET, Ident));
  EXPECT_EQ(Ident, "DEFAULT_CHARSET");
  // Charset names are read regardless of case.
  EXPECT_TRUE(C->IdentToInt("russian_charset", V));
  EXPECT_EQ(V, 204);
}

TEST(GraphicsPublished, AssignCopiesBetweenSameClassesOnly) {
  TFont A, B;
  A.SetColor(clRed);
  A.SetStyle({fsItalic});
  A.SetSize(12);
  B.Assign(&A);
  EXPECT_EQ(B.GetColor(), clRed);
  EXPECT_EQ(B.GetStyle(), TFontStyles{fsItalic});
  EXPECT_EQ(B.GetSize(), 12);
  TPen P;
  try {
    // Assign between different classes throws, naming both classes.
    P.Assign(&A);
    ADD_FAILURE();
  } catch (const EConvertError& E) { EXPECT_EQ(E.Message(), "Cannot assign a TFont to a TPen"); }
  TBitmap Bmp, Copy;
  Bmp.SetSize(2, 2);
  Bmp.GetCanvas()->SetPixels(1, 1, clRed);
  // Assigning a bitmap copies its pixels.
  Copy.Assign(&Bmp);
  EXPECT_EQ(Copy.GetCanvas()->GetPixels(1, 1), clRed);
}
