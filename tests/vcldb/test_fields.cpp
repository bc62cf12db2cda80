// Field conversions and texts. The expected values were checked against Free Pascal's fcl-db
// fields (TBufDataset) with the same format settings; rows marked "differs" follow the classic
// behaviour where Free Pascal departs from it (see docs/data-access.md).
#include "DbTestSupport.h"

using namespace vcl;
using namespace dbtest;

namespace {

// Defines one field of each type, with size 5 for both string kinds and 4 for BCD, then appends a
// record so every field starts null and accepts writes.
class FieldTest : public DbFixture {
protected:
  void SetUp() override {
    DbFixture::SetUp();
    ds = std::make_unique<TMemDataset>(nullptr);
    TFieldDefs* D = ds->GetFieldDefs();
    D->Add("S", ftString, 5);
    D->Add("WS", ftWideString, 5);
    D->Add("SI", ftSmallint);
    D->Add("I", ftInteger);
    D->Add("W", ftWord);
    D->Add("L", ftLargeint);
    D->Add("B", ftBoolean);
    D->Add("F", ftFloat);
    D->Add("C", ftCurrency);
    D->Add("BCD", ftBCD, 4);
    D->Add("D", ftDate);
    D->Add("T", ftTime);
    D->Add("DT", ftDateTime);
    D->Add("A", ftAutoInc);
    ds->CreateDataset();
    ds->Append();
  }
  std::unique_ptr<TMemDataset> ds;
};

// Selects which setter Apply uses for a case.
enum TOp { opText, opFloat, opInt };

// One write and its expected results: AsString, DisplayText and the edit Text; Input is read only
// for opText and Number only for the other kinds.
struct TCase {
  const char* Field;
  TOp Op;
  const char* Input; // text for opText
  double Number;     // for opFloat and opInt
  const char* AsString;
  const char* Display;
  const char* Text;
  const char* Error; // when set: the write raises this message and the value stays
};

// Labels each case in failure output with its field and input.
std::string Describe(const TCase& C) {
  return std::string(C.Field) +
         (C.Op == opText ? " text '" + std::string(C.Input) + "'" : " number " + std::to_string(C.Number));
}

void Apply(TField* F, const TCase& C) {
  switch (C.Op) {
  case opText:
    F->SetText(C.Input);
    break;
  case opFloat:
    F->SetAsFloat(C.Number);
    break;
  case opInt:
    // opInt truncates Number to an Integer, so its cases use whole numbers such as 70000 or 5.
    F->SetAsInteger(static_cast<Integer>(C.Number));
    break;
  }
}

// Runs the cases in order on the same record, so each case starts from the value the previous one
// left.
void RunCases(TDataSet* ds, std::initializer_list<TCase> Cases) {
  for (const TCase& C : Cases) {
    SCOPED_TRACE(Describe(C));
    TField* F = ds->FieldByName(C.Field);
    // Snapshot taken before the write, so a refused write can be shown to leave the value
    // unchanged.
    const String Before = F->GetAsString();
    if (C.Error) {
      try {
        Apply(F, C);
        ADD_FAILURE() << "no exception";
      } catch (const Exception& E) { EXPECT_EQ(E.Message(), C.Error); }
      EXPECT_EQ(F->GetAsString(), Before);
      continue;
    }
    Apply(F, C);
    // For error cases the three expected texts are never read.
    EXPECT_EQ(F->GetAsString(), C.AsString);
    EXPECT_EQ(F->GetDisplayText(), C.Display);
    EXPECT_EQ(F->GetText(), C.Text);
  }
}

TEST_F(FieldTest, NullReadsAsEmptyAndZero) {
  // Every field of the appended record, including the autoinc field, reads as null and as empty
  // text before anything is written.
  for (TField* F : *ds->GetFields()) {
    SCOPED_TRACE(F->GetFieldName());
    EXPECT_TRUE(F->IsNull());
    EXPECT_EQ(F->GetAsString(), "");
    EXPECT_EQ(F->GetDisplayText(), "");
    EXPECT_EQ(F->GetText(), "");
    EXPECT_TRUE(F->GetValue().IsNull());
  }
  // Typed getters turn null into zero, false or a zero date.
  EXPECT_EQ(ds->FieldByName("I")->GetAsInteger(), 0);
  EXPECT_EQ(ds->FieldByName("F")->GetAsFloat(), 0.0);
  EXPECT_FALSE(ds->FieldByName("B")->GetAsBoolean());
  EXPECT_EQ(ds->FieldByName("D")->GetAsDateTime(), 0.0);
}

TEST_F(FieldTest, StringsAndIntegers) {
  RunCases(ds.get(), {
                         {"S", opText, "abcdefgh", 0, "abcde", "abcde", "abcde", nullptr}, // cut to Size
                         {"WS", opText, "wide!!", 0, "wide!", "wide!", "wide!", nullptr},
                         {"S", opText, "", 0, "", "", "", nullptr},
                         {"SI", opText, "-32768", 0, "-32768", "-32768", "-32768", nullptr},
                         {"SI", opText, "40000", 0, "", "", "",
                          "40000 is not a valid value for field 'SI'. The allowed range is -32768 to 32767"},
                         {"SI", opInt, "", 70000, "", "", "",
                          "70000 is not a valid value for field 'SI'. The allowed range is -32768 to 32767"},
                         {"SI", opText, "abc", 0, "", "", "", "'abc' is not a valid integer value"},
                         {"I", opText, "abc", 0, "", "", "", "'abc' is not a valid integer value"},
                         {"I", opText, " 12 ", 0, "", "", "", "' 12 ' is not a valid integer value"},
                         {"I", opText, "1.5", 0, "", "", "", "'1.5' is not a valid integer value"},
                         {"I", opText, "$10", 0, "16", "16", "16", nullptr},
                         {"I", opFloat, "", 2.5, "2", "2", "2", nullptr}, // halves round to even
                         {"I", opFloat, "", 3.5, "4", "4", "4", nullptr},
                         {"I", opFloat, "", -2.5, "-2", "-2", "-2", nullptr},
                         // differs: Free Pascal wraps the value around
                         {"I", opFloat, "", 1e12, "", "", "",
                          "1000000000000 is not a valid value for field 'I'. The allowed range is "
                          "-2147483648 to 2147483647"},
                         {"W", opText, "-1", 0, "", "", "",
                          "-1 is not a valid value for field 'W'. The allowed range is 0 to 65535"},
                         {"W", opText, "65535", 0, "65535", "65535", "65535", nullptr},
                         {"W", opText, "65536", 0, "", "", "",
                          "65536 is not a valid value for field 'W'. The allowed range is 0 to 65535"},
                         {"L", opText, "9223372036854775807", 0, "9223372036854775807", "9223372036854775807",
                          "9223372036854775807", nullptr},
                         {"L", opText, "x9", 0, "", "", "",
                          "'x9' is not a valid integer value"}, // differs: Free Pascal reads 9
                         {"I", opText, "", 0, "", "", "", nullptr},
                     });
  EXPECT_TRUE(ds->FieldByName("I")->IsNull());
}

TEST_F(FieldTest, IntegerBoundsAndFormats) {
  auto* I = static_cast<TIntegerField*>(ds->FieldByName("I"));
  // With bounds 1 to 10, 10 is accepted while 11 and 0 both raise.
  I->SetMinValue(1);
  I->SetMaxValue(10);
  RunCases(ds.get(), {
                         {"I", opInt, "", 10, "10", "10", "10", nullptr},
                         {"I", opInt, "", 11, "", "", "",
                          "11 is not a valid value for field 'I'. The allowed range is 1 to 10"},
                         {"I", opInt, "", 0, "", "", "",
                          "0 is not a valid value for field 'I'. The allowed range is 1 to 10"},
                     });
  // Setting both bounds to 0 removes the range check, so 1234 is accepted below.
  I->SetMinValue(0);
  I->SetMaxValue(0);
  I->SetDisplayFormat("#,##0.00");
  // Without an EditFormat the edit text follows the DisplayFormat.
  RunCases(ds.get(), {{"I", opInt, "", 1234, "1234", "1,234.00", "1,234.00", nullptr}});
  I->SetEditFormat("0000");
  // Once an EditFormat is set, only the edit Text follows it, while DisplayText keeps the
  // DisplayFormat.
  RunCases(ds.get(), {{"I", opInt, "", 1234, "1234", "1,234.00", "1234", nullptr}});
  // Integer fields are right-justified by default.
  EXPECT_EQ(I->GetAlignment(), taRightJustify);
}

TEST_F(FieldTest, Booleans) {
  RunCases(ds.get(),
           {
               {"B", opText, "T", 0, "True", "True", "True", nullptr},
               {"B", opText, "f", 0, "False", "False", "False", nullptr},
               {"B", opText, "yes", 0, "", "", "", "'yes' is not a valid boolean value for field 'B'"},
               {"B", opText, "", 0, "", "", "", nullptr},
           });
  EXPECT_TRUE(ds->FieldByName("B")->IsNull());
  // Custom display values replace True;False, both for output and for parsing.
  static_cast<TBooleanField*>(ds->FieldByName("B"))->SetDisplayValues("Yes;No");
  RunCases(ds.get(), {
                         {"B", opText, "y", 0, "Yes", "Yes", "Yes", nullptr},
                         {"B", opText, "No", 0, "No", "No", "No", nullptr},
                         {"B", opInt, "", 5, "Yes", "Yes", "Yes", nullptr},
                     });
  EXPECT_EQ(ds->FieldByName("B")->GetAsInteger(), 1);
  // Boolean fields are left-justified.
  EXPECT_EQ(ds->FieldByName("B")->GetAlignment(), taLeftJustify);
}

TEST_F(FieldTest, Floats) {
  RunCases(
      ds.get(),
      {
          {"F", opText, "1.5", 0, "1.5", "1.5", "1.5", nullptr},
          {"F", opText, "abc", 0, "", "", "", "'abc' is not a valid floating point value"},
          {"F", opText, "1,234.5", 0, "", "", "", "'1,234.5' is not a valid floating point value"},
          {"F", opText, "1e3", 0, "1000", "1000", "1000", nullptr},
          // differs: Free Pascal shows 17 digits in DisplayText; the classic precision is 15
          {"F", opFloat, "", 1.0 / 3, "0.333333333333333", "0.333333333333333", "0.333333333333333", nullptr},
          {"F", opFloat, "", 1e20, "1E20", "1E20", "1E20", nullptr},
          {"F", opFloat, "", 0.1, "0.1", "0.1", "0.1", nullptr},
          {"F", opFloat, "", 1234567.891, "1234567.891", "1234567.891", "1234567.891", nullptr},
      });
  // Reading the last value, 1234567.891, as an integer rounds it to 1234568.
  EXPECT_EQ(ds->FieldByName("F")->GetAsInteger(), 1234568);
  auto* F = static_cast<TFloatField*>(ds->FieldByName("F"));
  F->SetMinValue(-1.5);
  F->SetMaxValue(100);
  RunCases(ds.get(), {
                         {"F", opFloat, "", 100.5, "", "", "",
                          "100.5 is not a valid value for field 'F'. The allowed range is -1.5 to 100"},
                         {"F", opFloat, "", -2, "", "", "",
                          "-2 is not a valid value for field 'F'. The allowed range is -1.5 to 100"},
                         {"F", opText, "-1.5", 0, "-1.5", "-1.5", "-1.5", nullptr},
                     });
  F->SetMinValue(0);
  F->SetMaxValue(0);
  F->SetDisplayFormat("#,##0.00");
  // DisplayFormat rounds 1234.567 to two places, while AsString keeps every digit.
  RunCases(ds.get(), {{"F", opFloat, "", 1234.567, "1234.567", "1,234.57", "1,234.57", nullptr}});
  F->SetEditFormat("0.0");
  RunCases(ds.get(), {{"F", opFloat, "", 1234.567, "1234.567", "1,234.57", "1234.6", nullptr}});
  F->SetDisplayFormat("");
  F->SetEditFormat("");
  // With Currency set and no formats, DisplayText uses the currency format with negatives in
  // parentheses, and the edit Text shows two decimals without the symbol.
  F->SetCurrency(true);
  RunCases(ds.get(), {
                         {"F", opFloat, "", 1234.567, "1234.567", "$1,234.57", "1234.57", nullptr},
                         {"F", opFloat, "", -1234.567, "-1234.567", "($1,234.57)", "-1234.57", nullptr},
                     });
}

TEST_F(FieldTest, CurrencyAndBCD) {
  RunCases(ds.get(), {
                         {"C", opFloat, "", 1234.567, "1234.567", "$1,234.57", "1234.57", nullptr},
                         {"C", opFloat, "", -5, "-5", "($5.00)", "-5.00", nullptr},
                         {"C", opText, "$5", 0, "", "", "", "'$5' is not a valid floating point value"},
                         {"C", opText, "12.34567", 0, "12.34567", "$12.35", "12.35", nullptr},
                         {"BCD", opFloat, "", 1234.56789, "1234.5679", "1234.5679", "1234.5679", nullptr},
                         {"BCD", opText, "zz", 0, "", "", "", "'zz' is not a valid floating point value"},
                     });
  // The failed "zz" write kept 1234.5679, which equals the raw value 12345679, so the raw value
  // counts ten-thousandths.
  EXPECT_EQ(ds->FieldByName("BCD")->GetAsCurrency(), Currency::FromRaw(12345679));
  ds->FieldByName("C")->SetAsCurrency(Currency::FromRaw(15));
  EXPECT_EQ(ds->FieldByName("C")->GetAsCurrency(), Currency::FromRaw(15));
}

TEST_F(FieldTest, BCDKeepsItsDecimalPlaces) {
  auto ds2 = std::make_unique<TMemDataset>(nullptr);
  // Size 2 keeps two decimal places.
  ds2->GetFieldDefs()->Add("M", ftBCD, 2);
  ds2->CreateDataset();
  ds2->Append();
  TField* M = ds2->FieldByName("M");
  M->SetAsString("1.005");
  EXPECT_EQ(M->GetAsString(), "1.01"); // the decimal text is exact, so the half rounds away
  M->SetAsFloat(-2.345);
  // The float -2.345 also rounds away from zero, to -2.35.
  EXPECT_EQ(M->GetAsString(), "-2.35");
  static_cast<TBCDField*>(M)->SetMaxValue(Currency::FromInt(10));
  // The upper bound is given as a Currency; 11 exceeds 10, so the write raises and -2.35 stays.
  EXPECT_THROW(M->SetAsInteger(11), EDatabaseError);
  EXPECT_EQ(M->GetAsString(), "-2.35");
}

TEST_F(FieldTest, DatesAndTimes) {
  RunCases(ds.get(), {
                         {"D", opFloat, "", 36526.75, "1/1/2000", "1/1/2000", "1/1/2000",
                          nullptr}, // the time part is dropped
                         {"D", opText, "2/29/2000", 0, "2/29/2000", "2/29/2000", "2/29/2000", nullptr},
                         {"D", opText, "2/30/2000", 0, "", "", "", "'2/30/2000' is not a valid date"},
                         {"D", opText, "abc", 0, "", "", "", "'abc' is not a valid date"},
                         {"T", opFloat, "", 0.75, "6:00:00 PM", "6:00:00 PM", "6:00:00 PM", nullptr},
                         {"T", opFloat, "", 36526.5, "12:00:00 PM", "12:00:00 PM", "12:00:00 PM", nullptr},
                         {"T", opText, "13:05", 0, "1:05:00 PM", "1:05:00 PM", "1:05:00 PM", nullptr},
                         {"T", opText, "25:00", 0, "", "", "", "'25:00' is not a valid time"},
                         {"DT", opFloat, "", 36526.5, "1/1/2000 12:00:00 PM", "1/1/2000 12:00:00 PM",
                          "1/1/2000 12:00:00 PM", nullptr},
                         {"DT", opFloat, "", 36526, "1/1/2000", "1/1/2000", "1/1/2000", nullptr},
                         {"DT", opFloat, "", 0.25, "12/30/1899 6:00:00 AM", "12/30/1899 6:00:00 AM",
                          "12/30/1899 6:00:00 AM", nullptr},
                         {"DT", opText, "1/2/2000 3:04:05 PM", 0, "1/2/2000 3:04:05 PM",
                          "1/2/2000 3:04:05 PM", "1/2/2000 3:04:05 PM", nullptr},
                         {"DT", opText, "nope", 0, "", "", "", "'nope' is not a valid date and time"},
                     });
  EXPECT_DOUBLE_EQ(ds->FieldByName("T")->GetAsDateTime(),
                   13.0 / 24 + 5.0 / 1440); // the failed write kept 13:05
  static_cast<TDateTimeField*>(ds->FieldByName("D"))->SetDisplayFormat("yyyy-mm-dd");
  // The DisplayFormat changes only DisplayText; AsString and the edit Text keep the default date
  // format.
  RunCases(ds.get(), {{"D", opFloat, "", 36526, "1/1/2000", "2000-01-01", "1/1/2000", nullptr}});
}

TEST_F(FieldTest, ConversionsAFieldCannotMake) {
  // Works like ErrorOf but catches any Exception, since some of these failures raise conversion
  // errors.
  auto Msg = [](auto&& Action) -> std::string {
    try {
      Action();
    } catch (const Exception& E) { return E.Message(); }
    return "no exception";
  };
  ds->FieldByName("D")->SetAsDateTime(36526);
  ds->FieldByName("S")->SetAsString("abcde");
  ds->FieldByName("L")->SetAsLargeInt(5000000000LL);
  EXPECT_EQ(Msg([&] { ds->FieldByName("D")->GetAsInteger(); }), "Cannot access field 'D' as type Integer");
  EXPECT_EQ(Msg([&] { ds->FieldByName("D")->SetAsBoolean(true); }),
            "Cannot access field 'D' as type Boolean");
  EXPECT_EQ(Msg([&] { ds->FieldByName("I")->SetAsDateTime(1); }), "Cannot access field 'I' as type DateTime");
  // A string field tries to parse its text as an integer instead of refusing the access.
  EXPECT_EQ(Msg([&] { ds->FieldByName("S")->GetAsInteger(); }), "'abcde' is not a valid integer value");
  // differs: Free Pascal cuts the value to 32 bits
  EXPECT_EQ(Msg([&] { ds->FieldByName("L")->GetAsInteger(); }),
            "5000000000 is not a valid value for field 'L'. The allowed range is -2147483648 to 2147483647");
  // The failed narrowing read leaves the stored 5000000000 untouched.
  EXPECT_EQ(ds->FieldByName("L")->GetAsLargeInt(), 5000000000LL);
  // A date field refuses integer and boolean access but reads as a float, its serial number.
  EXPECT_EQ(ds->FieldByName("D")->GetAsFloat(), 36526.0);
}

TEST_F(FieldTest, ValueAsVariant) {
  TField* I = ds->FieldByName("I");
  I->SetValue(42);
  EXPECT_EQ(I->GetValue(), TFieldValue(42));
  // Writing an int through SetValue keeps the integer kind when read back.
  EXPECT_EQ(I->GetValue().Kind(), TFieldValue::vkInteger);
  I->SetValue(TFieldValue::Null());
  EXPECT_TRUE(I->IsNull());
  // An integer field parses a string value.
  I->SetValue("17");
  EXPECT_EQ(I->GetAsInteger(), 17);
  TField* D = ds->FieldByName("D");
  D->SetValue(TFieldValue::FromDateTime(36526));
  EXPECT_EQ(D->GetValue().Kind(), TFieldValue::vkDateTime);
  EXPECT_EQ(D->GetValue().AsDateTime(), 36526.0);
  ds->FieldByName("S")->SetValue(1.5);
  // A string field stores a float as its text form.
  EXPECT_EQ(ds->FieldByName("S")->GetAsString(), "1.5");
  EXPECT_EQ(TFieldValue(true).AsString(), "True");
  EXPECT_EQ(TFieldValue("2.5").AsFloat(), 2.5);
  // TFieldValue's conversions raise EConvertError, not EDatabaseError, when text is not a number.
  EXPECT_THROW(TFieldValue("x").AsInteger(), EConvertError);
}

TEST_F(FieldTest, OnValidateSeesTheNewValueAndCanRefuseIt) {
  TField* I = ds->FieldByName("I");
  I->SetAsInteger(1);
  std::vector<Integer> Seen;
  // The handler reads the new value through the field itself, so the candidate value is visible
  // before it is committed.
  I->OnValidate = [&](TField* F) {
    Seen.push_back(F->GetAsInteger());
    if (F->GetAsInteger() < 0) throw EDatabaseError("negative");
  };
  I->SetAsInteger(5);
  EXPECT_THROW(I->SetAsInteger(-3), EDatabaseError);
  // The throw rolls the field back to 5, even though -3 was seen during validation.
  EXPECT_EQ(I->GetAsInteger(), 5);
  EXPECT_EQ(Seen, (std::vector<Integer>{5, -3}));
}

TEST_F(FieldTest, OnChangeAndTextEvents) {
  TField* S = ds->FieldByName("S");
  int Changes = 0;
  S->OnChange = [&](TField*) { ++Changes; };
  S->SetAsString("a");
  EXPECT_EQ(Changes, 1);
  // One handler serves both reads; the flag tells DisplayText from the edit Text.
  S->OnGetText = [](TField* F, String& Text, bool DisplayText) {
    Text = (DisplayText ? "<" : "[") + F->GetAsString() + (DisplayText ? ">" : "]");
  };
  EXPECT_EQ(S->GetDisplayText(), "<a>");
  EXPECT_EQ(S->GetText(), "[a]");
  // OnSetText replaces the default parse; the handler's own SetAsString is the single write, so
  // the change count rises by one.
  S->OnSetText = [](TField* F, const String& Text) { F->SetAsString(UpperCase(Text)); };
  S->SetText("bc");
  EXPECT_EQ(S->GetAsString(), "BC");
  EXPECT_EQ(Changes, 2);
}

TEST_F(FieldTest, ReadOnlyFieldRefusesWrites) {
  TField* S = ds->FieldByName("S");
  S->SetReadOnly(true);
  EXPECT_FALSE(S->CanModify());
  try {
    S->SetAsString("x");
    FAIL();
  } catch (const EDatabaseError& E) { EXPECT_EQ(E.Message(), "Field 'S' cannot be modified"); }
}

// Checks each type's default field class, the data type, and a size that is 0 for every type
// except the string kinds and BCD.
TEST_F(FieldTest, ClassesSizesAndWidths) {
  struct {
    const char* Name;
    TClass Class;
    TFieldType Type;
    Integer Size;
  } Rows[] = {{"S", TStringField::StaticClass(), ftString, 5},
              {"WS", TWideStringField::StaticClass(), ftWideString, 5},
              {"SI", TSmallintField::StaticClass(), ftSmallint, 0},
              {"I", TIntegerField::StaticClass(), ftInteger, 0},
              {"W", TWordField::StaticClass(), ftWord, 0},
              {"L", TLargeintField::StaticClass(), ftLargeint, 0},
              {"B", TBooleanField::StaticClass(), ftBoolean, 0},
              {"F", TFloatField::StaticClass(), ftFloat, 0},
              {"C", TCurrencyField::StaticClass(), ftCurrency, 0},
              {"BCD", TBCDField::StaticClass(), ftBCD, 4},
              {"D", TDateField::StaticClass(), ftDate, 0},
              {"T", TTimeField::StaticClass(), ftTime, 0},
              {"DT", TDateTimeField::StaticClass(), ftDateTime, 0},
              {"A", TAutoIncField::StaticClass(), ftAutoInc, 0}};
  for (const auto& R : Rows) {
    SCOPED_TRACE(R.Name);
    TField* F = ds->FieldByName(R.Name);
    EXPECT_EQ(F->ClassType(), R.Class);
    EXPECT_EQ(F->GetDataType(), R.Type);
    EXPECT_EQ(F->GetSize(), R.Size);
  }
  // A string field's display width equals its size, 5.
  EXPECT_EQ(ds->FieldByName("S")->GetDisplayWidth(), 5);
  EXPECT_EQ(ds->FieldByName("B")->GetDisplayWidth(), 5);
  // DisplayValues defaults to "True;False" and is readable as a published string property.
  EXPECT_EQ(GetStrProp(ds->FieldByName("B"), "DisplayValues"), "True;False");
  EXPECT_TRUE(IsPublishedProp(ds->FieldByName("F"), "DisplayFormat"));
  EXPECT_TRUE(IsPublishedProp(ds->FieldByName("I"), "MaxValue"));
}

} // namespace
