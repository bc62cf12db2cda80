/*
 * Tests the global suite settings: their default values, and how TVYKSettingsScope and
 * TVYKScopedValue put them back when a block ends or throws. Also covers the one-byte enumerations
 * with their ordinals and type information, the currency type information, the field type
 * exception and the event signatures. SettingsTest applies the defaults before and after each
 * test, so each TEST_F starts from the same globals and leaves none changed.
 */
#include "qbase5/qbase5.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace qbase;

namespace {

class SettingsTest : public ::testing::Test {
protected:
  // Applying the defaults in TearDown as well keeps a test that fails midway from leaking changed
  // globals into later tests.
  void SetUp() override { TVYKSettings::Defaults().Apply(); }
  void TearDown() override { TVYKSettings::Defaults().Apply(); }
};

TEST_F(SettingsTest, DefaultsAreTheDocumentedOnes) {
  EXPECT_EQ(VYKNullStr, "");
  EXPECT_EQ(VYKROColor, 0x00CCBDB5);
  EXPECT_EQ(VYK2DigitYr, vtyCutOff);
  EXPECT_EQ(VYK2DigitCutOff, 1950);
  EXPECT_TRUE(VYKEnterAsTab);
  EXPECT_TRUE(VYKESCAsUndo);
  EXPECT_TRUE(VYKArrowsAsTab);
  EXPECT_FALSE(VYKBlankWhenZero);
  EXPECT_FALSE(VYKNumPosSign);
  EXPECT_TRUE(VYKRaiseDateError);
  EXPECT_TRUE(VYKUseCurrencySymbol);
  EXPECT_EQ(VYKCurrencyFormatType, cfCurrNum);
  EXPECT_EQ(VYKNegativeFormatType, nfMinCurrNum);
}

// Sets every suite global to a non-default value, plus the currency string of the format settings.
// A scope that missed any one of them would leave Current() different from Before.
void ChangeEverything() {
  VYKNullStr = "<null>";
  VYKROColor = 0x123456;
  VYK2DigitYr = vtyRelative;
  VYK2DigitCutOff = 1930;
  VYKEnterAsTab = false;
  VYKESCAsUndo = false;
  VYKArrowsAsTab = false;
  VYKBlankWhenZero = true;
  VYKNumPosSign = true;
  VYKRaiseDateError = false;
  VYKUseCurrencySymbol = false;
  VYKCurrencyFormatType = cfNumSpCurr;
  VYKNegativeFormatType = nfParNumSpCurr;
  vcl::FormatSettings.CurrencyString = "EUR";
}

TEST_F(SettingsTest, ScopeRestoresEverySettingOnNormalExit) {
  const TVYKSettings Before = TVYKSettings::Current();
  {
    TVYKSettingsScope Scope;
    ChangeEverything();
    EXPECT_NE(TVYKSettings::Current(), Before);
  }
  EXPECT_EQ(TVYKSettings::Current(), Before);
  // The currency string was set to "EUR" inside the block and must be back at "$", so the scope
  // restores the format settings as well as the suite globals.
  EXPECT_EQ(vcl::FormatSettings.CurrencyString, "$");
}

TEST_F(SettingsTest, ScopeRestoresEverySettingWhenAnExceptionLeavesIt) {
  const TVYKSettings Before = TVYKSettings::Current();
  EXPECT_THROW(
      {
        TVYKSettingsScope Scope;
        ChangeEverything();
        throw vcl::EConvertError("bad text");
      },
      vcl::EConvertError);
  EXPECT_EQ(TVYKSettings::Current(), Before);
}

TEST_F(SettingsTest, ScopedValueSetsAndRestoresOneSetting) {
  // Both scoped values are destroyed in reverse order while the exception unwinds, and both
  // globals must be false again afterwards.
  EXPECT_THROW(
      {
        TVYKScopedValue Blank(VYKBlankWhenZero, true);
        TVYKScopedValue Sign(VYKNumPosSign, true);
        EXPECT_TRUE(VYKBlankWhenZero);
        EXPECT_TRUE(VYKNumPosSign);
        throw std::runtime_error("formatter failed");
      },
      std::runtime_error);
  EXPECT_FALSE(VYKBlankWhenZero);
  EXPECT_FALSE(VYKNumPosSign);
  {
    // The template argument is spelled out here, while the bool cases above rely on class template
    // argument deduction.
    TVYKScopedValue<String> Str(VYKNullStr, "(none)");
    EXPECT_EQ(VYKNullStr, "(none)");
  }
  EXPECT_EQ(VYKNullStr, "");
}

TEST(TypesTest, EnumerationsAreOneByteWithTheirOrdinals) {
  // The static_assert fails the build, not just the test, if either enumeration is wider than one
  // byte.
  static_assert(sizeof(TVYKDateFormatType) == 1 && sizeof(TNegativeFormatType) == 1);
  EXPECT_EQ(vdfCustom, 2);
  EXPECT_EQ(vtfCustom, 2);
  EXPECT_EQ(vcfCustom, 2);
  EXPECT_EQ(vmfLongName, 2);
  EXPECT_EQ(vdwLongName, 2);
  EXPECT_EQ(vtyRelative, 2);
  EXPECT_EQ(cfNumSpCurr, 3);
  EXPECT_EQ(nfParNumSpCurr, 15);
}

TEST(TypesTest, EnumerationsHaveNamedTypeInformation) {
  struct Case {
    vcl::PTypeInfo Info;
    const char* Name;
    size_t Count;
    const char* Third;
  };
  const Case Cases[] = {
      {vcl::TypeInfoOf<TVYKDateFormatType>(), "TVYKDateFormatType", 3, "vdfCustom"},
      {vcl::TypeInfoOf<TVYKTimeFormatType>(), "TVYKTimeFormatType", 3, "vtfCustom"},
      {vcl::TypeInfoOf<TVYKCurrencyFormatType>(), "TVYKCurrencyFormatType", 3, "vcfCustom"},
      {vcl::TypeInfoOf<TVYKMonthFormatType>(), "TVYKMonthFormatType", 3, "vmfLongName"},
      {vcl::TypeInfoOf<TVYKDOWFormatType>(), "TVYKDOWFormatType", 3, "vdwLongName"},
      {vcl::TypeInfoOf<TVYK2DigitYr>(), "TVYK2DigitYr", 3, "vtyRelative"},
      {vcl::TypeInfoOf<TCurrencyFormatType>(), "TCurrencyFormatType", 4, "cfCurrSpNum"},
      {vcl::TypeInfoOf<TNegativeFormatType>(), "TNegativeFormatType", 16, "nfCurrMinNum"},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    ASSERT_NE(C.Info, nullptr);
    EXPECT_EQ(C.Info->Name, C.Name);
    EXPECT_EQ(C.Info->Kind, vcl::tkEnumeration);
    EXPECT_EQ(C.Info->EnumNames.size(), C.Count);
    // EnumName(2) must give the name with ordinal 2. The counts check that no name is missing: for
    // example, TNegativeFormatType has 16 names because its last ordinal, nfParNumSpCurr, is 15.
    EXPECT_EQ(C.Info->EnumName(2), C.Third);
  }
  EXPECT_EQ(vcl::TypeInfoOf<TVYKCalcGlyphType>()->EnumName(1), "vcgCalc2");
}

TEST(TypesTest, CurrencyAmountsHaveTypeInformationOfTheirOwn) {
  vcl::PTypeInfo Curr = TypeInfoTVYKCurrency();
  EXPECT_EQ(Curr->Name, "TVYKCurrency");
  EXPECT_EQ(Curr->Kind, vcl::tkInteger);
  EXPECT_EQ(Curr->MinValue, INT32_MIN);
  EXPECT_EQ(Curr->MaxValue, INT32_MAX);
  // TVYKCurrency has a type information record of its own with the full 32-bit range. That record
  // is distinct from the plain Integer one, yet repeated calls return the same pointer.
  EXPECT_NE(Curr, vcl::TypeInfos::Integer());
  EXPECT_EQ(Curr, TypeInfoTVYKCurrency());
  vcl::PTypeInfo Long = TypeInfoTVYKLongCurrency();
  EXPECT_EQ(Long->Name, "TVYKLongCurrency");
  EXPECT_EQ(Long->Kind, vcl::tkInt64);
  EXPECT_NE(Long, vcl::TypeInfos::Int64());
}

TEST(TypesTest, InvalidFieldTypeCarriesItsMessage) {
  try {
    // Catching it as vcl::Exception shows that EInvalidFieldType derives from it and keeps the
    // message it was built with.
    throw EInvalidFieldType("Only Integer type Fields permitted.");
  } catch (const vcl::Exception& E) { EXPECT_EQ(E.Message(), "Only Integer type Fields permitted."); }
}

TEST(TypesTest, EventsTakeTheirArgumentsByReferenceWhereTheHandlerMayChangeThem) {
  // The text and the validate flag are taken by non-const reference, so the handler's changes
  // reach the caller. The bounds event below gets the text by const reference and the code by
  // value.
  TVYKExitStartEvent Exit = [](vcl::TObject*, String& S, bool& Validate) {
    S = "42";
    Validate = false;
  };
  String Text = "x";
  bool Validate = true;
  Exit(nullptr, Text, Validate);
  EXPECT_EQ(Text, "42");
  EXPECT_FALSE(Validate);
  TVYKCalcEvent Calc = [](vcl::TObject*, Extended& V) { V *= 2; };
  Extended V = 2.5L;
  Calc(nullptr, V);
  EXPECT_EQ(V, 5.0L);
  Byte Seen = 0;
  TVYKBoundsValidationEvent Bounds = [&](vcl::TObject*, const String&, Byte Code) { Seen = Code; };
  Bounds(nullptr, "7", 2);
  EXPECT_EQ(Seen, 2);
}

} // namespace
