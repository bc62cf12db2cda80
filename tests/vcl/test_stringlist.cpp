/*
 * Exercises TStringList through its public interface with GoogleTest. A fixture owns one list and
 * counts the changing and change events it raises, and each test drives that list or local lists
 * and checks contents, indexes, event counts and error texts. Items copies a list into a vector so
 * whole contents compare in one expectation, and ExpectListError runs an action that must throw
 * EStringListError with an exact message. Tests cover editing, update batching, bounds errors,
 * case handling, sorting and duplicates, attached objects, name=value lines, text and comma-text
 * conversion, and assignment.
 */
#include "vcl/vcl.h"

#include <gtest/gtest.h>

using namespace vcl;

namespace {

std::vector<String> Items(const TStrings& L) {
  std::vector<String> R;
  for (int I = 0; I < L.Count(); ++I) R.push_back(L.Strings(I));
  return R;
}

void ExpectListError(const std::function<void()>& Action, const String& Message) {
  try {
    Action();
    // Reached only when Action returns normally; an exception of any other type is not caught here
    // and reaches the test framework.
    ADD_FAILURE() << "no exception, expected: " << Message;
  } catch (const EStringListError& E) { EXPECT_EQ(E.Message(), Message); }
}

// GoogleTest builds a new fixture for each test, so every test starts with an empty list and both
// counters at zero.
class StringListTest : public ::testing::Test {
protected:
  TStringList L;
  int Changes = 0, Changings = 0;
  void SetUp() override {
    // Besides counting, the handler checks that the list passes itself as Sender, so every change
    // event in every test verifies this.
    L.SetOnChange([this](TObject* Sender) {
      EXPECT_EQ(Sender, &L);
      ++Changes;
    });
    L.SetOnChanging([this](TObject*) { ++Changings; });
  }
};

TEST_F(StringListTest, AddInsertDeleteKeepOrderAndFireEventsAroundEachChange) {
  EXPECT_EQ(L.Add("b"), 0);
  EXPECT_EQ(L.Add("c"), 1);
  L.Insert(0, "a");
  EXPECT_EQ(Items(L), (std::vector<String>{"a", "b", "c"}));
  // Each of the three edits fires one changing and one change event, giving 3 and 3.
  EXPECT_EQ(Changes, 3);
  EXPECT_EQ(Changings, 3);
  L.Delete(1);
  EXPECT_EQ(Items(L), (std::vector<String>{"a", "c"}));
  L.SetStrings(1, "z");
  EXPECT_EQ(L.GetStrings(1), "z");
  L.Clear();
  EXPECT_EQ(L.GetCount(), 0);
  // Delete, SetStrings and Clear add one change each: 3 + 3 = 6.
  EXPECT_EQ(Changes, 6);
  L.Clear(); // nothing to clear: no event
  EXPECT_EQ(Changes, 6);
}

TEST_F(StringListTest, BeginUpdateBatchesTheEvents) {
  L.BeginUpdate();
  L.BeginUpdate();
  L.Add("a");
  L.Add("b");
  // The inner EndUpdate leaves one level open, so nothing fires yet; when the outer one closes,
  // the two Adds produce a single changing and change pair.
  L.EndUpdate();
  EXPECT_EQ(Changes, 0);
  L.EndUpdate();
  EXPECT_EQ(Changes, 1);
  EXPECT_EQ(Changings, 1);
  // Replacing the whole text fires one change rather than one per line: 1 + 1 = 2.
  L.SetText("x\r\ny\r\nz");
  EXPECT_EQ(Changes, 2);
}

TEST_F(StringListTest, IndexErrorsNameTheIndex) {
  L.Add("a");
  // Reads and writes accept 0 to Count()-1, and the message carries the offending index, negatives
  // included.
  ExpectListError([&] { L.Strings(1); }, "List index out of bounds (1)");
  ExpectListError([&] { L.Strings(-1); }, "List index out of bounds (-1)");
  ExpectListError([&] { L.SetStrings(5, "x"); }, "List index out of bounds (5)");
  ExpectListError([&] { L.Delete(3); }, "List index out of bounds (3)");
  ExpectListError([&] { L.Insert(2, "x"); }, "List index out of bounds (2)");
  ExpectListError([&] { L.Objects(7); }, "List index out of bounds (7)");
  // Index 0 is valid, so the reported index is the second one, 4.
  ExpectListError([&] { L.Exchange(0, 4); }, "List index out of bounds (4)");
  L.Insert(1, "end"); // Count itself is a valid insertion point
  EXPECT_EQ(L.Strings(1), "end");
}

TEST_F(StringListTest, IndexOfIgnoresCaseUnlessCaseSensitive) {
  // Case folding also applies to bytes above 127, as the match at index 2 shows.
  for (const char* S : {"Apple", "pear", "\xC9t\xE9"}) L.Add(S); // "Été"
  EXPECT_EQ(L.IndexOf("APPLE"), 0);
  EXPECT_EQ(L.IndexOf("\xE9T\xC9"), 2); // "éTÉ"
  EXPECT_EQ(L.IndexOf("plum"), -1);
  L.SetCaseSensitive(true);
  EXPECT_EQ(L.IndexOf("APPLE"), -1);
  EXPECT_EQ(L.IndexOf("Apple"), 0);
}

TEST_F(StringListTest, SortedListKeepsOrderAndSearchesBinary) {
  L.SetSorted(true);
  // Each Add places the string at its sorted position, compared without case, so Alpha comes
  // before bravo.
  for (const char* S : {"delta", "Alpha", "charlie", "bravo"}) L.Add(S);
  EXPECT_EQ(Items(L), (std::vector<String>{"Alpha", "bravo", "charlie", "delta"}));
  int Index = -1;
  EXPECT_TRUE(L.Find("CHARLIE", Index));
  EXPECT_EQ(Index, 2);
  // On a miss Find still sets Index, here to the insertion point: bz sorts after bravo and before
  // charlie, so 2.
  EXPECT_FALSE(L.Find("bz", Index));
  EXPECT_EQ(Index, 2);
  EXPECT_EQ(L.IndexOf("DELTA"), 3);
  // Add returns where the string landed, here the end of the list.
  EXPECT_EQ(L.Add("echo"), 4);
  // Operations that put a string at a chosen position are refused on a sorted list.
  ExpectListError([&] { L.Insert(0, "x"); }, "Operation not allowed on sorted list");
  ExpectListError([&] { L.SetStrings(0, "x"); }, "Operation not allowed on sorted list");
  ExpectListError([&] { L.Move(0, 1); }, "Operation not allowed on sorted list");
  ExpectListError([&] { L.Exchange(0, 1); }, "Operation not allowed on sorted list");
  EXPECT_EQ(L.Count(), 5); // nothing lost by the refused operations
}

TEST_F(StringListTest, DuplicatesOfASortedList) {
  struct Case {
    TDuplicates Dup;
    int Count;
    bool Raises;
  };
  // The list ignores case, so A duplicates a: dupIgnore keeps the list at 2 and returns the
  // existing index 0, dupAccept grows it to 3, and dupError throws and stays at 2.
  for (Case C : {Case{dupIgnore, 2, false}, Case{dupAccept, 3, false}, Case{dupError, 2, true}}) {
    TStringList S;
    S.SetSorted(true);
    S.SetDuplicates(C.Dup);
    S.Add("a");
    S.Add("b");
    if (C.Raises)
      ExpectListError([&] { S.Add("A"); }, "String list does not allow duplicates");
    else
      EXPECT_EQ(S.Add("A"), 0);
    EXPECT_EQ(S.Count(), C.Count) << C.Dup;
  }
  TStringList Unsorted; // duplicates matter only for sorted lists
  Unsorted.SetDuplicates(dupError);
  Unsorted.Add("a");
  Unsorted.Add("a");
  EXPECT_EQ(Unsorted.Count(), 2);
}

TEST_F(StringListTest, SettingSortedSortsAndCustomSortIsStable) {
  for (const char* S : {"b2", "a1", "B1", "a0"}) L.Add(S);
  // The comparator looks only at the lowercased first letter, so a1/a0 and b2/B1 tie and keep
  // their insertion order.
  L.CustomSort([](TStringList* List, int A, int B) {
    return static_cast<int>(std::tolower(List->Strings(A)[0])) - std::tolower(List->Strings(B)[0]);
  });
  EXPECT_EQ(Items(L), (std::vector<String>{"a1", "a0", "b2", "B1"}));
  // Sort compares whole strings without case: a0, a1, B1, b2.
  L.Sort();
  EXPECT_EQ(Items(L), (std::vector<String>{"a0", "a1", "B1", "b2"}));
}

TEST_F(StringListTest, SortingFollowsTheLinguisticOrderOfTheCodePage) {
  // Accented letters sort next to their base letter; a case-sensitive list puts lower case first.
  for (const char* S : {"f", "\xE9", "E", "b", "e", "B"}) L.Add(S);
  L.SetCaseSensitive(true);
  L.SetDuplicates(dupError);
  // Turning Sorted on sorts the existing entries at once, using the case-sensitive comparison set
  // just before.
  L.SetSorted(true);
  EXPECT_EQ(Items(L), (std::vector<String>{"b", "B", "e", "E", "\xE9", "f"}));
  EXPECT_EQ(L.IndexOf("E"), 3);
  L.Add("\xC9"); // "É" differs from "é" in case only: no duplicate here
  // The new entry sorts right after the one it differs from only in case, which sits at 4.
  EXPECT_EQ(L.IndexOf("\xC9"), 5);
  L.SetCaseSensitive(false);
  EXPECT_EQ(L.IndexOf("\xC9"), 4); // first of the two that now compare equal
}

TEST_F(StringListTest, ObjectsTravelWithTheirStrings) {
  TStringList A, B;
  L.AddObject("one", &A);
  L.AddObject("two", &B);
  L.Add("three");
  // Exchange swaps strings and objects together, so two and B move to index 0.
  L.Exchange(0, 1);
  EXPECT_EQ(L.Objects(0), &B);
  // Move takes entry 0 out and reinserts it at 2, shifting the others up by one.
  L.Move(0, 2);
  EXPECT_EQ(Items(L), (std::vector<String>{"one", "three", "two"}));
  EXPECT_EQ(L.Objects(2), &B);
  EXPECT_EQ(L.IndexOfObject(&A), 0);
  L.SetObjects(1, &A);
  EXPECT_EQ(L.GetObjects(1), &A);
  // Sorting reorders whole pairs, so the object is fetched by the string's new index.
  L.SetSorted(true);
  EXPECT_EQ(L.Objects(L.IndexOf("two")), &B);
}

TEST_F(StringListTest, NamesAndValues) {
  // Names splits a line at its '='; a line without one has an empty name and does not match in
  // Values.
  L.SetText("Host=example.org\r\nPort=80\r\nplain");
  EXPECT_EQ(L.Names(0), "Host");
  EXPECT_EQ(L.Names(2), "");
  // Name lookup ignores case, so port finds Port.
  EXPECT_EQ(L.Values("port"), "80");
  EXPECT_EQ(L.Values("plain"), "");
  EXPECT_EQ(L.IndexOfName("HOST"), 0);
  EXPECT_EQ(L.GetValueFromIndex(0), "example.org");
  L.SetValues("Port", "8080");
  L.SetValues("User", "me");
  // An empty value deletes the line, and a name not yet present is appended, leaving Port, plain,
  // User.
  L.SetValues("Host", "");
  EXPECT_EQ(Items(L), (std::vector<String>{"Port=8080", "plain", "User=me"}));
}

TEST_F(StringListTest, TextJoinsWithCrLfAndSplitsOnEveryLineBreak) {
  struct Case {
    const char* In;
    std::vector<String> Lines;
  };
  // CR, LF and CR LF each end a line, and a final break adds no empty line: "\r\n" gives one empty
  // line, "a\r\r\nb" gives a blank between a and b.
  for (const Case& C :
       {Case{"", {}}, Case{"a", {"a"}}, Case{"a\r\n", {"a"}}, Case{"a\nb\rc\r\nd", {"a", "b", "c", "d"}},
        Case{"\r\n", {""}}, Case{"a\n\nb", {"a", "", "b"}}, Case{"a\r\r\nb", {"a", "", "b"}}}) {
    L.SetText(C.In);
    EXPECT_EQ(Items(L), C.Lines) << C.In;
  }
  L.SetText("x\ny");
  // GetText ends every line, the last one included, with CR LF.
  EXPECT_EQ(L.GetText(), "x\r\ny\r\n");
}

TEST_F(StringListTest, CommaTextQuotesWhatNeedsIt) {
  struct Case {
    std::vector<String> Lines;
    const char* Comma;
  };
  // Strings with a space, comma or quote are quoted and inner quotes doubled; a lone empty string
  // is written as two quotes, while one between others is just two adjacent commas.
  for (const Case& C :
       {Case{{}, ""}, Case{{""}, "\"\""}, Case{{"a", "b"}, "a,b"}, Case{{"a b", "c"}, "\"a b\",c"},
        Case{{"say \"hi\"", "x,y"}, "\"say \"\"hi\"\"\",\"x,y\""}, Case{{"a", "", "b"}, "a,,b"}}) {
    L.Clear();
    for (const String& S : C.Lines) L.Add(S);
    EXPECT_EQ(L.GetCommaText(), C.Comma);
    TStringList Back;
    Back.SetCommaText(C.Comma);
    EXPECT_EQ(Items(Back), C.Lines) << C.Comma;
  }
  // Unquoted spaces split items like commas and surrounding blanks are dropped; the trailing comma
  // yields a final empty item.
  L.SetCommaText("  a b , c,");
  EXPECT_EQ(Items(L), (std::vector<String>{"a", "b", "c", ""}));
}

TEST_F(StringListTest, AssignAddStringsAndEquals) {
  TStringList Other;
  Other.SetCommaText("x,y");
  L.Add("old");
  L.Assign(&Other);
  EXPECT_TRUE(L.Equals(&Other));
  // Assign's clearing and copying together fire one change event.
  EXPECT_EQ(Changes, 2); // Add, then one batch for Assign
  L.AddStrings(&Other);
  EXPECT_EQ(Items(L), (std::vector<String>{"x", "y", "x", "y"}));
  EXPECT_FALSE(L.Equals(&Other));
  Other.SetCommaText("x,Y,x,y");
  EXPECT_FALSE(L.Equals(&Other)); // exact comparison
  EXPECT_THROW(L.Assign(nullptr), EConvertError);
  EXPECT_EQ(L.ClassName(), "TStringList");
  EXPECT_TRUE(L.InheritsFrom(TStrings::StaticClass()));
}

} // namespace
