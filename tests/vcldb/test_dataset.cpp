/*
 * Tests TMemDataset on its own: the browse/edit/insert state machine, navigation, field lookup,
 * bookmarks, Locate, required fields, post-error handling, event order, field definitions,
 * persistent fields, autoinc numbering and published properties. Most tests start from MakeTable's
 * three records, whose fields are ID, NAME and QTY, with NAME values "one", "two" and "three".
 * ErrorOf turns an expected EDatabaseError into its message, so expectations can compare the exact
 * text.
 */
#include "DbTestSupport.h"

using namespace vcl;
using namespace dbtest;

namespace {

class DataSetTest : public DbFixture {};

// Returns the EDatabaseError message, or a sentinel text when Action does not throw; any other
// exception type propagates and fails the test.
template <class F>
std::string ErrorOf(F&& Action) {
  try {
    Action();
  } catch (const EDatabaseError& E) { return E.Message(); }
  return "no EDatabaseError";
}

TEST_F(DataSetTest, DesignSetupSnippetWorks) {
  auto ds = std::make_unique<vcl::TMemDataset>(nullptr);
  ds->GetFieldDefs()->Add("QTY", vcl::ftInteger, 0, /*Required*/ false);
  ds->CreateDataset(); // opens it
  ds->Append();
  ds->FieldByName("QTY")->SetAsInteger(5);
  ds->Post();
  auto src = std::make_unique<vcl::TDataSource>(nullptr);
  src->SetDataSet(ds.get());
  // A source attached to an already open dataset starts in dsBrowse.
  EXPECT_EQ(src->GetState(), dsBrowse);
  EXPECT_EQ(ds->GetRecordCount(), 1);
  EXPECT_EQ(ds->FieldByName("QTY")->GetAsInteger(), 5);
}

TEST_F(DataSetTest, ClosedDatasetRefusesWork) {
  auto ds = MakeTable();
  ds->Close();
  EXPECT_FALSE(ds->GetActive());
  EXPECT_EQ(ds->GetFieldCount(), 0); // default fields live while open
  const std::string Closed = "Cannot perform this operation on a closed dataset";
  EXPECT_EQ(ErrorOf([&] { ds->Edit(); }), Closed);
  EXPECT_EQ(ErrorOf([&] { ds->Append(); }), Closed);
  EXPECT_EQ(ErrorOf([&] { ds->Next(); }), Closed);
  EXPECT_EQ(ErrorOf([&] { ds->First(); }), Closed);
  EXPECT_EQ(ErrorOf([&] { ds->Delete(); }), Closed);
  // Post on a closed dataset reports the mode check, not the closed check.
  EXPECT_EQ(ErrorOf([&] { ds->Post(); }), "Dataset not in edit or insert mode");
  EXPECT_NO_THROW(ds->Cancel()); // nothing to cancel
  ds->Open();
  // The default fields are rebuilt on open, and the three records are still there.
  EXPECT_EQ(ds->GetRecordCount(), 3); // records survive close and open
}

TEST_F(DataSetTest, WritesOutsideEditingRaise) {
  auto ds = MakeTable();
  TField* Qty = ds->FieldByName("QTY");
  EXPECT_EQ(ErrorOf([&] { Qty->SetAsInteger(1); }), "Dataset not in edit or insert mode");
  EXPECT_EQ(ErrorOf([&] { Qty->Clear(); }), "Dataset not in edit or insert mode");
  EXPECT_EQ(ErrorOf([&] { ds->Post(); }), "Dataset not in edit or insert mode");
  EXPECT_EQ(ErrorOf([&] { ds->UpdateRecord(); }), "Dataset not in edit or insert mode");
  // None of the refused writes changed the first record's QTY.
  EXPECT_EQ(Qty->GetAsInteger(), 10);
}

TEST_F(DataSetTest, ReadOnlyDataset) {
  auto ds = MakeTable();
  ds->SetReadOnly(true);
  EXPECT_FALSE(ds->CanModify());
  EXPECT_FALSE(ds->FieldByName("QTY")->CanModify());
  // Each modifying operation is called through a member pointer, and each is refused with the same
  // message.
  for (auto Op : {&TDataSet::Edit, &TDataSet::Insert, &TDataSet::Append, &TDataSet::Delete})
    EXPECT_EQ(ErrorOf([&] { (ds.get()->*Op)(); }), "Cannot modify a read-only dataset");
  EXPECT_EQ(ds->GetState(), dsBrowse);
}

TEST_F(DataSetTest, FieldLookup) {
  auto ds = MakeTable();
  // Lookup ignores case, and FindField returns null where FieldByName raises.
  EXPECT_EQ(ds->FindField("name"), ds->FieldByName("NAME"));
  EXPECT_EQ(ds->FindField("XYZ"), nullptr);
  EXPECT_EQ(ErrorOf([&] { ds->FieldByName("XYZ"); }), "Field 'XYZ' not found");
  EXPECT_EQ(ds->GetFieldCount(), 3);
  EXPECT_EQ(ds->GetFields()->GetFields(1)->GetFieldName(), "NAME");
  // Index is zero-based and FieldNo one-based: QTY is third, so it has index 2 and field number 3.
  EXPECT_EQ(ds->FieldByName("QTY")->GetIndex(), 2);
  EXPECT_EQ(ds->FieldByName("QTY")->GetFieldNo(), 3);
  // With three fields, index 3 is one past the end.
  EXPECT_EQ(ErrorOf([&] { ds->GetFields()->GetFields(3); }), "Field index out of range");
}

TEST_F(DataSetTest, StateMachine) {
  auto ds = MakeTable();
  EXPECT_EQ(ds->GetState(), dsBrowse);
  ds->Edit();
  EXPECT_EQ(ds->GetState(), dsEdit);
  // Entering edit mode does not set Modified; only the field write below does, and Post clears it.
  EXPECT_FALSE(ds->GetModified());
  ds->FieldByName("QTY")->SetAsInteger(11);
  EXPECT_TRUE(ds->GetModified());
  ds->Post();
  EXPECT_EQ(ds->GetState(), dsBrowse);
  EXPECT_FALSE(ds->GetModified());
  ds->Insert();
  EXPECT_EQ(ds->GetState(), dsInsert);
  EXPECT_TRUE(ds->FieldByName("ID")->IsNull());
  ds->Cancel();
  EXPECT_EQ(ds->GetState(), dsBrowse);
  EXPECT_EQ(ds->GetRecordCount(), 3);
  // Cancelling the insert discards the new record, and the cursor is back on the record that was
  // just posted with QTY 11.
  EXPECT_EQ(ds->FieldByName("QTY")->GetAsInteger(), 11);
}

TEST_F(DataSetTest, EditOnEmptyDatasetInserts) {
  auto ds = std::make_unique<TMemDataset>(nullptr);
  ds->GetFieldDefs()->Add("A", ftInteger);
  ds->CreateDataset();
  EXPECT_TRUE(ds->IsEmpty());
  // An empty dataset is at both Bof and Eof at once.
  EXPECT_TRUE(ds->Bof());
  EXPECT_TRUE(ds->Eof());
  ds->Edit();
  // Edit on an empty dataset starts an insert instead of failing.
  EXPECT_EQ(ds->GetState(), dsInsert);
  EXPECT_EQ(ErrorOf([&] {
              // Cancel leaves the dataset empty, so the Delete that follows raises.
              ds->Cancel();
              ds->Delete();
            }),
            "Cannot perform this operation on an empty dataset");
}

TEST_F(DataSetTest, InsertGoesBeforeTheCurrentRecordAndAppendAtTheEnd) {
  auto ds = MakeTable();
  ds->Next(); // on "two"
  ds->Insert();
  ds->FieldByName("NAME")->SetAsString("one+");
  ds->Post();
  // Inserting from record 2 puts the new record at position 2 and pushes "two" to 3.
  EXPECT_EQ(ds->GetRecNo(), 2);
  ds->Append();
  EXPECT_EQ(ds->GetRecNo(), 0); // a record being inserted has no position yet
  ds->FieldByName("NAME")->SetAsString("last");
  ds->Post();
  // After the post the appended record sits at the end, position 5 of 5.
  EXPECT_EQ(ds->GetRecNo(), 5);
  std::vector<std::string> Names;
  for (ds->First(); !ds->Eof(); ds->Next()) Names.push_back(ds->FieldByName("NAME")->GetAsString());
  EXPECT_EQ(Names, (std::vector<std::string>{"one", "one+", "two", "three", "last"}));
}

TEST_F(DataSetTest, Navigation) {
  auto ds = MakeTable();
  EXPECT_TRUE(ds->Bof());
  EXPECT_FALSE(ds->Eof());
  EXPECT_EQ(ds->GetRecNo(), 1);
  // MoveBy returns how far it actually moved: from record 1 only 2 steps are possible, so 5
  // becomes 2, and the cursor stops at 3 with Eof set.
  EXPECT_EQ(ds->MoveBy(5), 2);
  EXPECT_TRUE(ds->Eof());
  EXPECT_EQ(ds->GetRecNo(), 3);
  EXPECT_EQ(ds->MoveBy(1), 0);
  // At the end a forward move returns 0, and a backward move returns -1 and clears Eof.
  EXPECT_EQ(ds->MoveBy(-1), -1);
  EXPECT_FALSE(ds->Eof());
  ds->Prior();
  ds->Prior();
  // The first Prior reaches record 1; the second one cannot move and sets Bof.
  EXPECT_TRUE(ds->Bof());
  EXPECT_EQ(ds->GetRecNo(), 1);
  ds->Last();
  EXPECT_TRUE(ds->Eof());
  EXPECT_EQ(ds->FieldByName("ID")->GetAsInteger(), 3);
  ds->SetRecNo(2);
  EXPECT_EQ(ds->FieldByName("ID")->GetAsInteger(), 2);
  EXPECT_FALSE(ds->Bof());
  EXPECT_FALSE(ds->Eof());
}

TEST_F(DataSetTest, NavigationLeavesEditModePostingOrCancelling) {
  auto ds = MakeTable();
  ds->Edit();
  ds->Next(); // nothing changed: cancelled
  EXPECT_EQ(ds->GetState(), dsBrowse);
  ds->Edit();
  ds->FieldByName("QTY")->SetAsInteger(21);
  ds->Next(); // changed: posted
  ds->Prior();
  EXPECT_EQ(ds->FieldByName("QTY")->GetAsInteger(), 21);
  // The record created by Append holds only what OnNewRecord set, so leaving it counts as
  // unmodified and it is dropped.
  ds->Append(); // OnNewRecord-only record is not modified and disappears
  ds->First();
  EXPECT_EQ(ds->GetRecordCount(), 3);
}

TEST_F(DataSetTest, Delete) {
  auto ds = MakeTable();
  ds->Next();
  ds->Delete();
  EXPECT_EQ(ds->GetRecordCount(), 2);
  // Deleting moves the cursor to the following record.
  EXPECT_EQ(ds->FieldByName("NAME")->GetAsString(), "three");
  ds->Delete();
  EXPECT_EQ(ds->FieldByName("NAME")->GetAsString(), "one");
  // Deleting the last record moves the cursor back to "one", now the last remaining record, and
  // sets Eof.
  EXPECT_TRUE(ds->Eof());
  ds->Delete();
  EXPECT_TRUE(ds->IsEmpty());
  // Once every record is deleted, field reads return null.
  EXPECT_TRUE(ds->FieldByName("NAME")->IsNull());
}

TEST_F(DataSetTest, Bookmarks) {
  auto ds = MakeTable();
  ds->Next();
  TBookmark B = ds->GetBookmark();
  EXPECT_TRUE(ds->BookmarkValid(B));
  ds->First();
  ds->Insert(); // moves "two" to the third place
  ds->FieldByName("NAME")->SetAsString("zero");
  ds->Post();
  ds->GotoBookmark(B);
  // The bookmark follows the record rather than its position: after the insert, "two" is found at
  // position 3.
  EXPECT_EQ(ds->FieldByName("NAME")->GetAsString(), "two");
  EXPECT_EQ(ds->GetRecNo(), 3);
  ds->Delete();
  EXPECT_FALSE(ds->BookmarkValid(B));
  // Deleting the record invalidates its bookmark, and GotoBookmark then raises.
  EXPECT_EQ(ErrorOf([&] { ds->GotoBookmark(B); }), "Record not found");
  ds->FreeBookmark(B);
  // FreeBookmark invalidates the handle itself.
  EXPECT_FALSE(B.IsValid());
}

TEST_F(DataSetTest, Locate) {
  auto ds = MakeTable();
  EXPECT_TRUE(ds->Locate("NAME", "two"));
  EXPECT_EQ(ds->GetRecNo(), 2);
  // The default match is exact and case-sensitive.
  EXPECT_FALSE(ds->Locate("NAME", "TWO"));
  EXPECT_EQ(ds->GetRecNo(), 2); // not found: cursor kept
  EXPECT_TRUE(ds->Locate("NAME", "THR", {loCaseInsensitive, loPartialKey}));
  EXPECT_EQ(ds->GetRecNo(), 3);
  // From "three", a case-sensitive partial match on "th" may only fail or land on record 3; the
  // expression is false in both cases.
  EXPECT_FALSE(ds->Locate("NAME", "th", {loPartialKey}) && ds->GetRecNo() != 3);
  // Several field names are separated by ';' and matched in order against the vector's values.
  EXPECT_TRUE(ds->Locate("ID;QTY", std::vector<TFieldValue>{1, 10}));
  EXPECT_EQ(ds->GetRecNo(), 1);
  EXPECT_FALSE(ds->Locate("ID;QTY", std::vector<TFieldValue>{1, 20}));
  // A floating-point key finds the integer field's value 30 on record 3.
  EXPECT_TRUE(ds->Locate("QTY", 30.0));
  EXPECT_EQ(ds->GetRecNo(), 3);
  EXPECT_EQ(ErrorOf([&] { ds->Locate("NOPE", 1); }), "Field 'NOPE' not found");
}

TEST_F(DataSetTest, RequiredFieldBlocksPost) {
  auto ds = MakeTable(/*QtyRequired*/ true);
  ds->Append();
  ds->FieldByName("ID")->SetAsInteger(4);
  // The message names the field until a DisplayLabel is set, and the failed post leaves the record
  // in dsInsert.
  EXPECT_EQ(ErrorOf([&] { ds->Post(); }), "Field 'QTY' must have a value");
  EXPECT_EQ(ds->GetState(), dsInsert);
  ds->FieldByName("QTY")->SetDisplayLabel("Quantity");
  EXPECT_EQ(ErrorOf([&] { ds->Post(); }), "Field 'Quantity' must have a value");
  // Zero counts as a value, so the post goes through and the record count becomes 4.
  ds->FieldByName("QTY")->SetAsInteger(0);
  ds->Post();
  EXPECT_EQ(ds->GetRecordCount(), 4);
}

TEST_F(DataSetTest, PostErrorActions) {
  auto ds = MakeTable(/*QtyRequired*/ true);
  int Calls = 0;
  ds->OnPostError = [&](TDataSet* D, EDatabaseError& E, TDataAction& Action) {
    ++Calls;
    EXPECT_EQ(E.Message(), "Field 'QTY' must have a value");
    D->FieldByName("QTY")->SetAsInteger(1); // repair, then retry
    // daRetry makes Post try again after the handler has repaired the field; the second try
    // succeeds, so the handler runs once.
    Action = daRetry;
  };
  ds->Append();
  ds->Post();
  EXPECT_EQ(Calls, 1);
  EXPECT_EQ(ds->GetState(), dsBrowse);

  ds->OnPostError = [](TDataSet*, EDatabaseError&, TDataAction& Action) { Action = daAbort; };
  ds->Append();
  // daAbort turns the failure into EAbort, and the record stays in dsInsert for another attempt.
  EXPECT_THROW(ds->Post(), EAbort);
  EXPECT_EQ(ds->GetState(), dsInsert);
  ds->OnPostError = [](TDataSet*, EDatabaseError&, TDataAction&) {}; // daFail
  EXPECT_THROW(ds->Post(), EDatabaseError);
}

TEST_F(DataSetTest, BeforePostCanRefuse) {
  auto ds = MakeTable();
  ds->BeforePost = [](TDataSet*) { Abort(); };
  ds->Edit();
  ds->FieldByName("QTY")->SetAsInteger(1);
  EXPECT_THROW(ds->Post(), EAbort);
  // The refused post keeps the dataset in edit mode, and Cancel then restores QTY 10.
  EXPECT_EQ(ds->GetState(), dsEdit);
  ds->Cancel();
  EXPECT_EQ(ds->FieldByName("QTY")->GetAsInteger(), 10);
}

TEST_F(DataSetTest, OnNewRecordDefaultsAndFailure) {
  auto ds = MakeTable();
  ds->OnNewRecord = [](TDataSet* D) { D->FieldByName("QTY")->SetAsInteger(1); };
  ds->Append();
  EXPECT_EQ(ds->FieldByName("QTY")->GetAsInteger(), 1);
  // Defaults set in OnNewRecord are part of the new record but do not count as a change.
  EXPECT_FALSE(ds->GetModified()); // defaults do not count as a change
  ds->Cancel();
  ds->OnNewRecord = [](TDataSet*) { throw EDatabaseError("no new records"); };
  ds->Next();
  EXPECT_THROW(ds->Insert(), EDatabaseError);
  EXPECT_EQ(ds->GetState(), dsBrowse);
  // A throwing OnNewRecord makes Insert fail completely: the state is browse and the cursor is
  // still on record 2.
  EXPECT_EQ(ds->GetRecNo(), 2);
}

TEST_F(DataSetTest, EventOrderOfOpenEditPostDeleteClose) {
  Log L;
  auto ds = MakeTable();
  ds->Close();
  // With no source, Record hooks only the dataset's own events.
  Record(ds.get(), nullptr, L);
  ds->Open();
  ds->Edit();
  ds->FieldByName("QTY")->SetAsInteger(2);
  ds->Post();
  ds->Delete();
  ds->Close();
  // Open ends with AfterScroll, Post adds no scroll events, and Delete nests its scroll between
  // BeforeDelete and AfterDelete.
  EXPECT_EQ(
      L, (Log{"BeforeOpen", "AfterOpen", "AfterScroll", "BeforeEdit", "AfterEdit", "BeforePost", "AfterPost",
              "BeforeDelete", "BeforeScroll", "AfterDelete", "AfterScroll", "BeforeClose", "AfterClose"}));
}

TEST_F(DataSetTest, FieldDefs) {
  auto ds = std::make_unique<TMemDataset>(nullptr);
  TFieldDefs* Defs = ds->GetFieldDefs();
  Defs->Add("A", ftString);
  // A string definition added without a size gets size 20.
  EXPECT_EQ(Defs->GetItems(0)->GetSize(), 20);
  // Names are compared case-insensitively, and the message quotes the rejected name as it was
  // given.
  EXPECT_EQ(ErrorOf([&] { Defs->Add("a", ftInteger); }), "Duplicate field name 'a'");
  Defs->Add("B", ftInteger, 99, true);
  // The size passed for an integer definition is ignored and stored as 0.
  EXPECT_EQ(Defs->GetItems(1)->GetSize(), 0);
  EXPECT_TRUE(Defs->GetItems(1)->GetRequired());
  EXPECT_EQ(Defs->IndexOf("b"), 1);
  ds->CreateDataset();
  // Definitions are frozen once the dataset is open.
  EXPECT_EQ(ErrorOf([&] { Defs->Add("C", ftInteger); }), "Cannot perform this operation on an open dataset");
  EXPECT_TRUE(ds->FieldByName("B")->GetRequired());
  EXPECT_EQ(ds->FieldByName("A")->GetSize(), 20);
}

TEST_F(DataSetTest, PersistentFieldsKeepTheirSettingsAcrossClose) {
  auto ds = std::make_unique<TMemDataset>(nullptr);
  ds->GetFieldDefs()->Add("QTY", ftInteger);
  auto Qty = std::make_unique<TIntegerField>(nullptr);
  Qty->SetFieldName("QTY");
  Qty->SetMaxValue(100);
  Qty->SetDataSet(ds.get());
  ds->CreateDataset();
  // A field attached before CreateDataset takes the place of the default field for that name.
  EXPECT_EQ(ds->FieldByName("QTY"), Qty.get());
  ds->Append();
  // MaxValue on the persistent field is enforced while a value is written.
  EXPECT_THROW(Qty->SetAsInteger(101), EDatabaseError);
  Qty->SetAsInteger(5);
  ds->Post();
  EXPECT_THROW(Qty->SetDataSet(nullptr), EDatabaseError); // not while open
  ds->Close();
  // Unlike default fields, the persistent field stays registered across the close.
  EXPECT_EQ(ds->GetFieldCount(), 1);
  ds->Open();
  EXPECT_EQ(Qty->GetAsInteger(), 5);
  Qty.reset(); // freeing a field of an open dataset closes it
  EXPECT_FALSE(ds->GetActive());
  EXPECT_EQ(ds->GetFieldCount(), 0);
}

TEST_F(DataSetTest, EmptyDatasetAndAutoInc) {
  auto ds = std::make_unique<TMemDataset>(nullptr);
  ds->GetFieldDefs()->Add("ID", ftAutoInc);
  ds->GetFieldDefs()->Add("S", ftString, 5);
  ds->CreateDataset();
  for (const char* S : {"a", "b"}) {
    ds->Append();
    ds->FieldByName("S")->SetAsString(S);
    ds->Post();
    EXPECT_FALSE(ds->FieldByName("ID")->IsNull());
  }
  EXPECT_EQ(ds->FieldByName("ID")->GetAsInteger(), 2);
  ds->EmptyDataset();
  EXPECT_TRUE(ds->IsEmpty());
  ds->Append();
  ds->Post();
  // Autoinc numbers continue after EmptyDataset: two records were numbered 1 and 2, so the next
  // one gets 3.
  EXPECT_EQ(ds->FieldByName("ID")->GetAsInteger(), 3); // numbers are never reused
}

TEST_F(DataSetTest, PublishedProperties) {
  auto ds = MakeTable();
  // Boolean properties read through the published-property API as ordinals 1 and 0.
  EXPECT_EQ(GetOrdProp(ds.get(), "Active"), 1);
  SetOrdProp(ds.get(), "Active", 0);
  EXPECT_FALSE(ds->GetActive());
  TDataSource src(nullptr);
  SetObjectProp(&src, "DataSet", ds.get());
  EXPECT_EQ(src.GetDataSet(), ds.get());
  EXPECT_EQ(GetOrdProp(&src, "AutoEdit"), 1);
  // Enabled is not stored while it keeps its default value.
  EXPECT_FALSE(IsStoredProp(&src, "Enabled"));
  EXPECT_TRUE(IsPublishedProp(ds.get(), "BeforePost"));
  EXPECT_TRUE(IsPublishedProp(&src, "OnDataChange"));
}

} // namespace
