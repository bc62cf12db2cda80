/*
 * Tests the integer edits TVYKDbIntEdit and TVYKDbPosEdit with TypedEditFixture, whose helpers
 * define fields, add records, make and bind edits, send keys, leave the control, and count beeps
 * and error messages. Most tests use IntEditTest::BoundEdit to make one QTY field and an edit
 * bound to it, then focus, type and Leave so that the exit writes the value into the record. The
 * display and value-setter tests use an unbound edit and set its value directly. Table-driven
 * suites cover typing and sign keys, formatting, bounds validation and accepted field types;
 * single tests cover nulls, 32- and 64-bit ranges, and property publishing and storing.
 */
#include "typed_edit_support.h"

#include <optional>

using namespace vcl;
using namespace qdb;
using typed_edit_test::TypedEditFixture;

namespace {

class IntEditTest : public TypedEditFixture {
protected:
  // One integer field QTY holding Initial (null when absent), an edit of class E bound to it.
  template <class E = TVYKDbIntEdit>
  E* BoundEdit(std::optional<Int64> Initial, TFieldType Type = ftInteger) {
    DefineFields({{"QTY", Type}});
    AddRecord([&](TDataSet& D) {
      // SetAsLargeInt lets 64-bit start values such as 5000000000 reach an ftLargeint field.
      if (Initial) D.FieldByName("QTY")->SetAsLargeInt(*Initial);
    });
    return Bind(MakeEdit<E>(), "QTY");
  }
};

// ---- typing ----------------------------------------------------------------------------------

struct TypingCase {
  const char* Name;
  bool PosEdit;
  Int64 Initial;
  bool UseSignToggling;
  bool ShowPosSign;
  bool Deselect; // End after focusing, so that the keys do not replace the selected text
  const char* Keys;
  const char* TextAfterKeys;
  Int64 ValueAfterKeys;
  // Number of keys the edit refused, counted by the fixture's beep counter.
  int Beeps;
  // Text after the exit has reformatted the value, which can differ from TextAfterKeys, for
  // example when separators were typed.
  const char* TextAfterExit;
};

class IntEditTyping : public IntEditTest, public ::testing::WithParamInterface<TypingCase> {};

TEST_P(IntEditTyping, KeysTextValueAndField) {
  const TypingCase& C = GetParam();
  // The conditional's common pointer type is TVYKDbPosEdit*, so both edit classes are driven
  // through that one pointer.
  TVYKDbPosEdit* Edit = C.PosEdit ? BoundEdit<TVYKDbPosEdit>(C.Initial) : BoundEdit<TVYKDbIntEdit>(C.Initial);
  Edit->SetUseSignToggling(C.UseSignToggling);
  Edit->SetShowPosSign(C.ShowPosSign);
  Edit->SetFocus();
  // Without End, focusing selects the whole text, so the first key replaces it instead of acting
  // on the existing value.
  if (C.Deselect) SendKey(Edit, VK_END);
  TypeText(Edit, C.Keys);
  EXPECT_EQ(Edit->GetText(), C.TextAfterKeys);
  EXPECT_EQ(Edit->GetAsInt64(), C.ValueAfterKeys);
  EXPECT_EQ(Beeps, C.Beeps);
  Leave();
  EXPECT_EQ(Edit->GetText(), C.TextAfterExit);
  EXPECT_EQ(Field("QTY")->GetAsLargeInt(), C.ValueAfterKeys);
  EXPECT_TRUE(Errors().empty());
}

// For example, "1,234" is accepted while typing as the value 1234 and is shown as "1234" after the
// exit because separators are off. A backspace over the selection leaves empty text, which reads
// as 0 and is shown as "0" on exit. Each letter or decimal separator that is refused adds one
// beep.
INSTANTIATE_TEST_SUITE_P(
    Cases, IntEditTyping,
    ::testing::Values(
        TypingCase{"DigitsReplaceSelection", false, 5, true, false, false, "123", "123", 123, 0, "123"},
        TypingCase{"MinusStartsNegativeEntry", false, 42, true, false, false, "-7", "-7", -7, 0, "-7"},
        TypingCase{"MinusTogglesSign", false, 42, true, false, true, "-", "-42", -42, 0, "-42"},
        TypingCase{"MinusTwiceTogglesBack", false, 42, true, false, true, "--", "42", 42, 0, "42"},
        TypingCase{"MinusWithoutTogglingOnlyNegates", false, 42, false, false, true, "--", "-42", -42, 0,
                   "-42"},
        TypingCase{"PlusMakesPositiveAndShowsSign", false, -42, true, false, true, "+", "+42", 42, 0, "+42"},
        TypingCase{"PlusTwiceHidesSignAgain", false, -42, true, false, true, "++", "42", 42, 0, "42"},
        TypingCase{"PlusWithoutTogglingKeepsDisplay", false, -42, false, false, true, "+", "42", 42, 0, "42"},
        TypingCase{"PlusWithoutTogglingOnPositive", false, 42, false, true, true, "+", "+42", 42, 0, "+42"},
        TypingCase{"PlusOnEmptyTextIsTyped", false, 5, true, false, false, "+5", "+5", 5, 0, "+5"},
        TypingCase{"PlusOnEmptyTextHidingSignIsDropped", false, 5, true, true, false, "+7", "7", 7, 0, "7"},
        TypingCase{"PosEditRefusesMinus", true, 5, true, false, true, "-", "5", 5, 1, "5"},
        TypingCase{"PosEditRefusesDecimalSeparator", true, 5, true, false, true, ".", "5", 5, 1, "5"},
        TypingCase{"IntEditRefusesDecimalSeparator", false, 5, true, false, true, ".", "5", 5, 1, "5"},
        TypingCase{"LettersAreRefused", false, 5, true, false, true, "ab", "5", 5, 2, "5"},
        TypingCase{"ThousandsSeparatorIsTyped", false, 5, true, false, false, "1,234", "1,234", 1234, 0,
                   "1234"},
        TypingCase{"BackspaceLeavesZero", false, 5, true, false, false, "\b", "", 0, 0, "0"}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// A lone "-" is accepted while typing but cannot be converted on exit. The exit then raises
// EConvertError, keeps the focus on the edit and leaves the field at 5.
TEST_F(IntEditTest, SignOnlyTextIsNoErrorWhileTypingButIsOnExit) {
  TVYKDbIntEdit* Edit = BoundEdit(5);
  Edit->SetFocus();
  EXPECT_NO_THROW(TypeText(Edit, "-"));
  EXPECT_EQ(Edit->GetText(), "-");
  EXPECT_THROW(Leave(), EConvertError);
  EXPECT_EQ(Active(), Edit);
  EXPECT_EQ(Field("QTY")->GetAsInteger(), 5);
}

// With OnConvertError assigned, the exit reports the text to the handler instead of raising. The
// focus still stays, yet the field is written with 0, the value that the lone sign produced while
// typing.
TEST_F(IntEditTest, ConvertErrorOnExitGoesToTheEvent) {
  TVYKDbIntEdit* Edit = BoundEdit(5);
  std::vector<String> Reported;
  Edit->OnConvertError = [&](TObject* Sender, const String& Text) {
    EXPECT_EQ(Sender, Edit);
    Reported.push_back(Text);
  };
  Edit->SetFocus();
  TypeText(Edit, "-");
  EXPECT_NO_THROW(Leave());
  EXPECT_EQ(Reported, std::vector<String>{"-"});
  EXPECT_EQ(Active(), Edit);
  // The record receives what typing left in the value: a sign alone counts as 0.
  EXPECT_EQ(Field("QTY")->GetAsInteger(), 0);
}

// With the caret at the end, "-" toggles 42 to -42; that key alone must move the dataset into
// dsEdit so that the exit writes -42.
TEST_F(IntEditTest, MinusAfterFocusInBrowseModeStartsAnEntryAndSurvivesTheExit) {
  TVYKDbIntEdit* Edit = BoundEdit(42);
  ASSERT_EQ(DataSet->GetState(), dsBrowse);
  Edit->SetFocus();
  SendKey(Edit, VK_END);
  TypeText(Edit, "-");
  EXPECT_EQ(DataSet->GetState(), dsEdit);
  Leave();
  EXPECT_EQ(Field("QTY")->GetAsInteger(), -42);
}

// On a read-only edit both sign keys are ignored, so neither the value nor the dataset state
// changes.
TEST_F(IntEditTest, SignKeysOnAReadOnlyEditChangeNothing) {
  TVYKDbIntEdit* Edit = BoundEdit(42);
  Edit->SetReadOnly(true);
  Edit->SetFocus();
  SendKey(Edit, VK_END);
  TypeText(Edit, "-+");
  EXPECT_EQ(Edit->GetText(), "42");
  EXPECT_EQ(Edit->GetAsInt64(), 42);
  Leave();
  EXPECT_EQ(Field("QTY")->GetAsInteger(), 42);
  EXPECT_EQ(DataSet->GetState(), dsBrowse);
}

// ---- display ---------------------------------------------------------------------------------

struct DisplayCase {
  Int64 Value;
  Integer MaxLength;
  // ZeroPad pads to MaxLength characters, and the sign and any separators count toward that width.
  bool ZeroPad, PosSign, Thousands, BlankWhenZero;
  const char* Expected;
};

class IntEditDisplay : public IntEditTest, public ::testing::WithParamInterface<DisplayCase> {};

TEST_P(IntEditDisplay, FormatsTheValue) {
  const DisplayCase& C = GetParam();
  auto* Edit = MakeEdit<TVYKDbIntEdit>();
  Edit->SetMaxLength(C.MaxLength);
  Edit->SetZeroPad(C.ZeroPad);
  Edit->SetShowPosSign(C.PosSign);
  Edit->SetShowThousandSeparators(C.Thousands);
  Edit->SetBlankWhenZero(C.BlankWhenZero);
  Edit->SetAsInt64(C.Value);
  EXPECT_EQ(Edit->GetText(), C.Expected);
  // Reading back must give the value even for blank zero text, which reads as 0.
  EXPECT_EQ(Edit->GetAsInt64(), C.Value) << "the shown text reads back as the value";
}

// For example, -42 in width 6 gives "-00042", and -1234 with separators in width 8 gives
// "-001,234". Width 1 never truncates "-5". Because the width is one byte, 260 gives a width of 4
// ("0042") and 256 gives 0, so nothing is padded.
INSTANTIATE_TEST_SUITE_P(Cases, IntEditDisplay,
                         ::testing::Values(DisplayCase{42, 6, true, false, false, false, "000042"},
                                           DisplayCase{-42, 6, true, false, false, false, "-00042"},
                                           DisplayCase{42, 6, true, true, false, false, "+00042"},
                                           DisplayCase{0, 6, true, true, false, false, "000000"},
                                           DisplayCase{42, 0, true, false, false, false, "42"},
                                           DisplayCase{-5, 1, true, false, false, false, "-5"},
                                           DisplayCase{1234567, 0, false, false, true, false, "1,234,567"},
                                           DisplayCase{-1234, 8, true, false, true, false, "-001,234"},
                                           DisplayCase{0, 0, false, false, false, true, ""},
                                           DisplayCase{0, 0, false, true, false, false, "0"},
                                           DisplayCase{42, 0, false, true, false, false, "+42"},
                                           DisplayCase{-42, 0, false, true, false, false, "-42"},
                                           // The padding width travels as one byte.
                                           DisplayCase{42, 260, true, false, false, false, "0042"},
                                           DisplayCase{42, 256, true, false, false, false, "42"}));

// Formatting sets the suite's sign and blank-zero switches for the duration of one display; the
// test expects both to be false again afterwards.
TEST_F(IntEditTest, DisplayRestoresTheGlobalsItSets) {
  auto* Edit = MakeEdit<TVYKDbIntEdit>();
  Edit->SetShowPosSign(true);
  Edit->SetBlankWhenZero(true);
  Edit->SetAsInt64(7);
  EXPECT_FALSE(qbase::VYKNumPosSign);
  EXPECT_FALSE(qbase::VYKBlankWhenZero);
}

// Each option setter redisplays at once; with the sign, padding and width 7, 1234 becomes
// "+001234".
TEST_F(IntEditTest, DisplayOptionsRedisplayAtOnce) {
  auto* Edit = MakeEdit<TVYKDbIntEdit>();
  Edit->SetAsInt64(1234);
  Edit->SetShowThousandSeparators(true);
  EXPECT_EQ(Edit->GetText(), "1,234");
  Edit->SetShowPosSign(true);
  EXPECT_EQ(Edit->GetText(), "+1,234");
  Edit->SetShowThousandSeparators(false);
  Edit->SetZeroPad(true);
  Edit->SetMaxLength(7);
  EXPECT_EQ(Edit->GetText(), "+001234");
}

// ColorFontPos is used for zero and positive values and ColorFontNeg for negative ones; changing
// the colour that is currently in use repaints at once.
TEST_F(IntEditTest, FontColourFollowsTheSign) {
  auto* Edit = MakeEdit<TVYKDbIntEdit>();
  Edit->SetColorFontNeg(clRed);
  Edit->SetColorFontPos(clBlue);
  EXPECT_EQ(Edit->GetFont()->GetColor(), clBlue);
  Edit->SetAsInt64(-1);
  EXPECT_EQ(Edit->GetFont()->GetColor(), clRed);
  Edit->SetColorFontNeg(clGreen);
  EXPECT_EQ(Edit->GetFont()->GetColor(), clGreen) << "a new colour shows at once";
  Edit->SetAsInt64(0);
  EXPECT_EQ(Edit->GetFont()->GetColor(), clBlue);
  Edit->SetAsInt64(3);
  EXPECT_EQ(Edit->GetFont()->GetColor(), clBlue);
}

// ---- value setters ---------------------------------------------------------------------------

TEST_F(IntEditTest, ValueSettersShareTheIntegerValue) {
  // All setters share one 64-bit value. 4294967295 read as a signed 32-bit integer is -1, and -7
  // read as unsigned is 4294967289, which is 2^32 - 7. 2^40 is shown in full as "1099511627776".
  auto* Edit = MakeEdit<TVYKDbIntEdit>();
  Edit->SetAsLongWord(4294967295u);
  EXPECT_EQ(Edit->GetAsInt64(), 4294967295);
  EXPECT_EQ(Edit->GetAsInteger(), -1);
  EXPECT_EQ(Edit->GetAsLongWord(), 4294967295u);
  Edit->SetAsInteger(-7);
  EXPECT_EQ(Edit->GetAsInt64(), -7);
  EXPECT_EQ(Edit->GetAsLongWord(), 4294967289u);
  Edit->SetAsInt64(int64_t{1} << 40);
  EXPECT_EQ(Edit->GetText(), "1099511627776");
}

TEST_F(IntEditTest, SettingTheHeldValueWhileNullEndsTheNullState) {
  // A null value reads as 0, yet setting 0 explicitly still ends the null state and shows "0".
  TVYKDbIntEdit* Edit = BoundEdit(std::nullopt);
  ASSERT_TRUE(Edit->GetNull());
  EXPECT_EQ(Edit->GetAsInt64(), 0);
  Edit->SetAsInteger(0);
  EXPECT_FALSE(Edit->GetNull());
  EXPECT_EQ(Edit->GetText(), "0");
}

// ---- null ------------------------------------------------------------------------------------

TEST_F(IntEditTest, NullFieldShowsNullTextAndIsNotWrittenBack) {
  // Focusing and leaving without typing writes nothing: the field stays null and the dataset stays
  // in browse mode.
  TVYKDbIntEdit* Edit = BoundEdit(std::nullopt);
  EXPECT_TRUE(Edit->GetNull());
  EXPECT_EQ(Edit->GetText(), "(null)");
  Edit->SetFocus();
  Leave();
  EXPECT_TRUE(Field("QTY")->IsNull());
  EXPECT_EQ(DataSet->GetState(), dsBrowse);
  Edit->SetBlankWhenNull(true);
  EXPECT_EQ(Edit->GetText(), "");
}

TEST_F(IntEditTest, TypingIntoANullValueEndsIt) {
  TVYKDbIntEdit* Edit = BoundEdit(std::nullopt);
  Edit->SetFocus();
  TypeText(Edit, "12");
  EXPECT_FALSE(Edit->GetNull());
  Leave();
  EXPECT_EQ(Field("QTY")->GetAsInteger(), 12);
}

// ---- bounds ----------------------------------------------------------------------------------

struct BoundsCase {
  // Both bounds are inclusive, and bounds of 0 and 0 still allow only 0.
  Integer Lower, Upper;
  const char* Typed;
  const char* Message; // empty: within bounds
  // 0 means within bounds, 1 below BoundLower and 2 above BoundUpper.
  int Code;
};

class IntEditBounds : public IntEditTest, public ::testing::WithParamInterface<BoundsCase> {};

// A bounds error keeps the focus on the edit and shows the message, otherwise the focus moves to
// Other. In both cases the typed value has already reached the field.
TEST_P(IntEditBounds, MessageAndFocus) {
  const BoundsCase& C = GetParam();
  TVYKDbIntEdit* Edit = BoundEdit(1);
  Edit->SetBoundLower(C.Lower);
  Edit->SetBoundUpper(C.Upper);
  Edit->SetBoundsValidation(true);
  Edit->SetFocus();
  TypeText(Edit, C.Typed);
  Leave();
  EXPECT_EQ(Edit->GetBoundsErrorCode(), C.Code);
  if (*C.Message) {
    EXPECT_EQ(Errors(), std::vector<String>{C.Message});
    EXPECT_EQ(Active(), Edit);
  } else {
    EXPECT_TRUE(Errors().empty());
    EXPECT_EQ(Active(), Other);
  }
  EXPECT_EQ(Field("QTY")->GetAsLargeInt(), StrToInt64(C.Typed)) << "the value reaches the field either way";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, IntEditBounds,
    ::testing::Values(BoundsCase{0, 0, "5", "Your entered Value is above the acceptable limit of 0", 2},
                      BoundsCase{0, 0, "0", "", 0},
                      BoundsCase{10, 20, "9", "Your entered Value is below the acceptable limit of 10", 1},
                      BoundsCase{10, 20, "10", "", 0}, BoundsCase{10, 20, "20", "", 0},
                      BoundsCase{10, 20, "21", "Your entered Value is above the acceptable limit of 20", 2},
                      BoundsCase{-5, 5, "-6", "Your entered Value is below the acceptable limit of -5", 1},
                      BoundsCase{-5, 5, "-5", "", 0}));

// An OnBoundsError handler receives the text and code in place of the message, and the focus then
// moves on as if no error occurred.
TEST_F(IntEditTest, BoundsEventReplacesTheMessage) {
  TVYKDbIntEdit* Edit = BoundEdit(1);
  Edit->SetBoundLower(10);
  Edit->SetBoundUpper(20);
  Edit->SetBoundsValidation(true);
  std::vector<std::pair<String, int>> Calls;
  Edit->OnBoundsError = [&](TObject*, const String& Text, Byte Code) { Calls.emplace_back(Text, Code); };
  Edit->SetFocus();
  TypeText(Edit, "25");
  Leave();
  EXPECT_EQ(Calls, (std::vector<std::pair<String, int>>{{"25", 2}}));
  EXPECT_TRUE(Errors().empty());
  EXPECT_EQ(Active(), Other);
}

// Bounds are checked only after SetBoundsValidation(true); here 99 passes an upper bound of 3
// without any error.
TEST_F(IntEditTest, NoBoundsCheckWithoutBoundsEnabled) {
  TVYKDbIntEdit* Edit = BoundEdit(1);
  Edit->SetBoundUpper(3);
  Edit->SetFocus();
  TypeText(Edit, "99");
  Leave();
  EXPECT_TRUE(Errors().empty());
  EXPECT_EQ(Edit->GetBoundsErrorCode(), 0);
}

// ---- fields ----------------------------------------------------------------------------------

struct FieldTypeCase {
  TFieldType Type;
  bool Accepted;
};

class IntEditFieldType : public IntEditTest, public ::testing::WithParamInterface<FieldTypeCase> {};

// A rejected type makes SetDataField raise EInvalidFieldType with the integer-only message and
// leaves DataField empty.
TEST_P(IntEditFieldType, FromDataField) {
  DefineFields({{"F", GetParam().Type}});
  auto* Edit = MakeEdit<TVYKDbIntEdit>();
  Edit->SetDataSource(Source.get());
  if (GetParam().Accepted) {
    EXPECT_NO_THROW(Edit->SetDataField("F"));
    EXPECT_EQ(Edit->GetDataField(), "F");
  } else {
    try {
      Edit->SetDataField("F");
      ADD_FAILURE() << "no exception";
    } catch (const qbase::EInvalidFieldType& E) {
      EXPECT_EQ(E.Message(), "Only Integer type Fields permitted.");
    }
    EXPECT_EQ(Edit->GetDataField(), "");
  }
}

// With the dataset closed the field type cannot be checked when binding, so the check happens, and
// can raise, when Open is called.
TEST_P(IntEditFieldType, OnOpeningTheDataSet) {
  DefineFields({{"F", GetParam().Type}});
  DataSet->Close();
  auto* Edit = MakeEdit<TVYKDbPosEdit>();
  Edit->SetDataSource(Source.get());
  Edit->SetDataField("F");
  if (GetParam().Accepted) {
    EXPECT_NO_THROW(DataSet->Open());
  } else {
    EXPECT_THROW(DataSet->Open(), qbase::EInvalidFieldType);
  }
}

// Only ftSmallint, ftInteger, ftWord and ftLargeint are accepted; ftAutoInc is refused as well.
INSTANTIATE_TEST_SUITE_P(Types, IntEditFieldType,
                         ::testing::Values(FieldTypeCase{ftSmallint, true}, FieldTypeCase{ftInteger, true},
                                           FieldTypeCase{ftWord, true}, FieldTypeCase{ftLargeint, true},
                                           FieldTypeCase{ftAutoInc, false}, FieldTypeCase{ftString, false},
                                           FieldTypeCase{ftFloat, false}, FieldTypeCase{ftCurrency, false},
                                           FieldTypeCase{ftDate, false}, FieldTypeCase{ftBoolean, false}));

TEST_F(IntEditTest, LargeIntegerFieldKeepsValuesBeyond32Bits) {
  TVYKDbIntEdit* Edit = BoundEdit(5000000000, ftLargeint);
  EXPECT_EQ(Edit->GetText(), "5000000000");
  EXPECT_EQ(Edit->GetAsInt64(), 5000000000);
  Edit->SetFocus();
  TypeText(Edit, "-6000000000");
  Leave();
  EXPECT_EQ(Field("QTY")->GetAsLargeInt(), -6000000000);
}

// 4294967301 is 2^32 + 5, whose low 32 bits equal the stored 5. The field must refuse it with
// EDatabaseError on exit, keeping the focus on the edit, rather than store a truncated value.
TEST_F(IntEditTest, ValueOutsideA32BitFieldIsRefusedNotCut) {
  TVYKDbIntEdit* Edit = BoundEdit(5);
  Edit->SetFocus();
  TypeText(Edit, "4294967301");
  EXPECT_THROW(Leave(), EDatabaseError);
  EXPECT_EQ(Active(), Edit);
  EXPECT_EQ(Field("QTY")->GetAsInteger(), 5);
}

// 40000 is beyond the smallint range and is refused; after selecting all and typing "-300", the
// value is in range and is written.
TEST_F(IntEditTest, SmallintFieldRangeIsChecked) {
  TVYKDbIntEdit* Edit = BoundEdit(5, ftSmallint);
  Edit->SetFocus();
  TypeText(Edit, "40000");
  EXPECT_THROW(Leave(), EDatabaseError);
  Edit->SelectAll();
  TypeText(Edit, "-300");
  EXPECT_NO_THROW(Leave());
  EXPECT_EQ(Field("QTY")->GetAsInteger(), -300);
}

// Each record is redisplayed as the cursor moves: -3 in the negative colour, then the cleared
// record as null text.
TEST_F(IntEditTest, ScrollingShowsEachRecord) {
  DefineFields({{"QTY", ftInteger}});
  AddRecord([](TDataSet& D) { D.FieldByName("QTY")->SetAsInteger(-3); });
  AddRecord([](TDataSet& D) { D.FieldByName("QTY")->Clear(); });
  auto* Edit = Bind(MakeEdit<TVYKDbIntEdit>(), "QTY");
  Edit->SetColorFontNeg(clRed);
  DataSet->First();
  EXPECT_EQ(Edit->GetText(), "-3");
  EXPECT_EQ(Edit->GetFont()->GetColor(), clRed);
  DataSet->Next();
  EXPECT_EQ(Edit->GetText(), "(null)");
  EXPECT_TRUE(Edit->GetNull());
}

// ---- published properties ----------------------------------------------------------------------

TEST_F(IntEditTest, PublishedPropertiesAndStoredRules) {
  // The edit's own properties must all be published and must appear in this order in the property
  // list.
  auto* Edit = MakeEdit<TVYKDbIntEdit>();
  std::vector<String> Names;
  for (PPropInfo P : GetPropList(Edit)) Names.push_back(P->Name);
  // Gives Names.size() for a missing name, which the ASSERT_LT below reports as not published.
  auto Pos = [&](const String& N) { return std::find(Names.begin(), Names.end(), N) - Names.begin(); };
  const std::vector<String> Own = {
      "BlankWhenZero",   "ColorFontNeg", "ColorFontPos", "ShowPosSign", "ShowThousandSeparators",
      "UseSignToggling", "ZeroPad",      "AsInteger",    "AsInt64",     "AsLongWord",
      "BoundLower",      "BoundUpper"};
  for (size_t I = 0; I < Own.size(); ++I) {
    ASSERT_LT(Pos(Own[I]), static_cast<long>(Names.size())) << Own[I];
    if (I > 0) { EXPECT_LT(Pos(Own[I - 1]), Pos(Own[I])) << Own[I]; }
  }
  EXPECT_FALSE(IsPublishedProp(Edit, "DecimalPlaces"));
  EXPECT_TRUE(IsPublishedProp(Edit, "MaxLength"));
  EXPECT_TRUE(IsPublishedProp(Edit, "Version"));
  EXPECT_EQ(GetPropInfo(Edit, "AsInteger")->PropType->Name, "Integer");
  EXPECT_EQ(GetPropInfo(Edit, "AsInt64")->PropType->Name, "Int64");
  EXPECT_EQ(GetPropInfo(Edit, "AsLongWord")->PropType->Name, "Cardinal");
  EXPECT_EQ(GetPropInfo(Edit, "ColorFontNeg")->PropType->Name, "TColor");

  // The As* value properties mirror the held value and are never stored, while the options below
  // are stored only once they leave their defaults.
  for (const char* N : {"AsInteger", "AsInt64", "AsLongWord"}) EXPECT_FALSE(IsStoredProp(Edit, N)) << N;
  for (const char* N : {"BlankWhenZero", "ShowPosSign", "ShowThousandSeparators", "UseSignToggling",
                        "ZeroPad", "BoundLower", "BoundUpper", "ColorFontNeg"})
    EXPECT_FALSE(IsStoredProp(Edit, N)) << N << " holds its default";
  SetOrdProp(Edit, "BoundLower", -4);
  SetOrdProp(Edit, "UseSignToggling", 0);
  SetOrdProp(Edit, "ColorFontNeg", clRed);
  EXPECT_TRUE(IsStoredProp(Edit, "BoundLower"));
  EXPECT_TRUE(IsStoredProp(Edit, "UseSignToggling"));
  EXPECT_TRUE(IsStoredProp(Edit, "ColorFontNeg"));
  EXPECT_EQ(Edit->GetBoundLower(), -4);
  // Setting AsInt64 through the property system updates the text just as the setter does.
  SetInt64Prop(Edit, "AsInt64", 77);
  EXPECT_EQ(Edit->GetText(), "77");
}

TEST_F(IntEditTest, ClassesAreRegistered) {
  EXPECT_EQ(GetClass("TVYKDbIntEdit"), TVYKDbIntEdit::StaticClass());
  EXPECT_EQ(GetClass("TVYKDbPosEdit"), TVYKDbPosEdit::StaticClass());
  // The shared base class is not registered, so only the two concrete edits can be created by
  // class name.
  EXPECT_EQ(GetClass("TVYKDbBaseNumericEdit"), nullptr);
}

} // namespace
