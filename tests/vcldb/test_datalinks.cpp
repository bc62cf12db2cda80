/*
 * Tests the notification chain from a TMemDataset, through a TDataSource, to field-bound and plain
 * data links. The fixture builds the table with MakeTable and attaches a source and a recording
 * link bound to NAME. It then clears the log and calls Record, so each test's Log holds only the
 * events that test causes. Most expectations compare the whole log, so the contract under test is
 * the order of dataset before/after events, link callbacks and source callbacks. The later tests
 * free the source, the dataset, a link or an owning component and check that every survivor is
 * detached rather than left pointing at freed objects.
 */
#include "DbTestSupport.h"

using namespace vcl;
using namespace dbtest;

namespace {

class DataLinkTest : public DbFixture {
protected:
  void SetUp() override {
    DbFixture::SetUp();
    ds = MakeTable();
    src = std::make_unique<TDataSource>(nullptr);
    src->SetDataSet(ds.get());
    // The link writes "name."-prefixed entries into the same log L that Record later fills with
    // dataset and source events, so one list shows their relative order.
    name = std::make_unique<TRecordingFieldLink>(L, "name");
    name->SetDataSource(src.get());
    name->SetFieldName("NAME");
    // Clearing here drops the ActiveChange and DataChange entries logged while the link bound
    // itself to the open table, so each test starts from an empty log.
    L.clear();
    Record(ds.get(), src.get(), L);
  }

  Log L;
  std::unique_ptr<TMemDataset> ds;
  std::unique_ptr<TDataSource> src;
  std::unique_ptr<TRecordingFieldLink> name;
};

TEST_F(DataLinkTest, BindingFindsTheFieldAndLoadsIt) {
  Log Bind;
  TRecordingFieldLink qty(Bind, "qty");
  qty.SetDataSource(src.get());
  // The link already counts as active once its source has an open dataset, before any field is
  // bound.
  EXPECT_EQ(Bind, (Log{"qty.ActiveChange(true)"})); // no field yet
  qty.SetFieldName("qty");                          // names are case-insensitive
  EXPECT_EQ(qty.GetField(), ds->FieldByName("QTY"));
  // Binding the field triggers one DataChange carrying the current record's QTY, which is 10 on
  // the first record.
  EXPECT_EQ(Bind, (Log{"qty.ActiveChange(true)", "qty.DataChange(10)"}));
  EXPECT_TRUE(qty.Active());
  EXPECT_FALSE(qty.Editing());
  EXPECT_EQ(qty.GetDataSet(), ds.get());
}

TEST_F(DataLinkTest, Scroll) {
  ds->Next();
  // A scroll notifies field links first, then the source with a nil field (meaning the whole
  // record), all between BeforeScroll and AfterScroll.
  EXPECT_EQ(L, (Log{"BeforeScroll", "name.DataChange(two)", "src.DataChange(nil)", "AfterScroll"}));
}

TEST_F(DataLinkTest, ScrollPastTheEndMovesNothingButReportsEof) {
  ds->SetRecNo(3);
  L.clear();
  // Moving past the last record leaves the cursor on "three" but sets Eof, and the full scroll
  // sequence still fires.
  ds->Next();
  EXPECT_TRUE(ds->Eof());
  EXPECT_EQ(L, (Log{"BeforeScroll", "name.DataChange(three)", "src.DataChange(nil)", "AfterScroll"}));
  L.clear();
  ds->Next(); // already at Eof: only BeforeScroll
  EXPECT_EQ(L, (Log{"BeforeScroll"}));
}

TEST_F(DataLinkTest, EditThroughTheLink) {
  EXPECT_TRUE(name->Edit());
  EXPECT_EQ(ds->GetState(), dsEdit);
  // The link's EditingChange precedes the source's StateChange, and the reload of the current
  // value comes after both.
  EXPECT_EQ(L, (Log{"BeforeEdit", "name.EditingChange(true)", "src.StateChange(dsEdit)",
                    "name.DataChange(one)", "src.DataChange(nil)", "AfterEdit"}));
  L.clear();
  EXPECT_TRUE(name->Edit()); // already editing: nothing happens
  EXPECT_TRUE(L.empty());
}

TEST_F(DataLinkTest, ModifiedValueIsWrittenOnPost) {
  name->Edit();
  name->Write = [](TField* F) { F->SetText("uno"); };
  name->Modified();
  L.clear();
  ds->Post();
  // Post first asks the modified link for its value; the Write callback sets "uno", which reaches
  // the source as DataChange(NAME) but not the link itself, which hears the new value only after
  // the state returns to browse.
  EXPECT_EQ(L, (Log{"name.UpdateData", "src.DataChange(NAME)", "src.UpdateData", "BeforePost",
                    "name.EditingChange(false)", "src.StateChange(dsBrowse)", "name.DataChange(uno)",
                    "src.DataChange(nil)", "AfterPost"}));
  EXPECT_EQ(ds->FieldByName("NAME")->GetAsString(), "uno");
}

TEST_F(DataLinkTest, UnmodifiedLinkIsNotAskedForItsValue) {
  name->Edit();
  L.clear();
  ds->UpdateRecord();
  // Without Modified() the link's UpdateData is skipped; only the source takes part in
  // UpdateRecord.
  EXPECT_EQ(L, (Log{"src.UpdateData"}));
}

TEST_F(DataLinkTest, ResetReloadsAndDropsTheModification) {
  name->Edit();
  name->Write = [](TField* F) { F->SetText("lost"); };
  name->Modified();
  L.clear();
  name->Reset();
  // Reset reloads the field's current value into the link and clears its modified flag, so the
  // following UpdateRecord never calls Write and "lost" never reaches the field.
  EXPECT_EQ(L, (Log{"name.DataChange(one)"}));
  EXPECT_FALSE(name->GetModified());
  L.clear();
  ds->UpdateRecord();
  EXPECT_EQ(L, (Log{"src.UpdateData"}));
  EXPECT_EQ(ds->FieldByName("NAME")->GetAsString(), "one");
}

TEST_F(DataLinkTest, Cancel) {
  name->Edit();
  ds->FieldByName("NAME")->SetAsString("changed");
  L.clear();
  ds->Cancel();
  EXPECT_EQ(L, (Log{"BeforeCancel", "name.EditingChange(false)", "src.StateChange(dsBrowse)",
                    "name.DataChange(one)", "src.DataChange(nil)", "AfterCancel"}));
  // The direct field write is discarded by Cancel, and the link reloads "one".
  EXPECT_EQ(ds->FieldByName("NAME")->GetAsString(), "one");
}

TEST_F(DataLinkTest, FieldWritesReachOnlyTheLinksOfThatField) {
  ds->Edit();
  L.clear();
  ds->FieldByName("QTY")->SetAsInteger(99);
  // No link is bound to QTY, so only the source hears about that field.
  EXPECT_EQ(L, (Log{"src.DataChange(QTY)"}));
  L.clear();
  ds->FieldByName("NAME")->SetAsString("x");
  EXPECT_EQ(L, (Log{"name.DataChange(x)", "src.DataChange(NAME)"}));
}

TEST_F(DataLinkTest, ScrollingWhileModifiedPostsTheControlValue) {
  name->Edit();
  name->Write = [](TField* F) { F->SetText("eins"); };
  name->Modified();
  // The link still holds an unposted value; Next posts it through the link before scrolling, and
  // First returns to the first record to read it back.
  ds->Next();
  ds->First();
  EXPECT_EQ(ds->FieldByName("NAME")->GetAsString(), "eins");
  EXPECT_EQ(ds->GetState(), dsBrowse);
}

TEST_F(DataLinkTest, AppendAndCancelTheNewRecord) {
  ds->Append();
  // OnNewRecord runs before the links reload, and the new record's null NAME reloads as empty
  // text.
  EXPECT_EQ(L,
            (Log{"BeforeInsert", "BeforeScroll", "name.EditingChange(true)", "src.StateChange(dsInsert)",
                 "OnNewRecord", "name.DataChange()", "src.DataChange(nil)", "AfterInsert", "AfterScroll"}));
  L.clear();
  ds->Cancel();
  // Cancelling the appended record returns the cursor to "one", which adds a trailing AfterScroll
  // that an ordinary cancel does not produce.
  EXPECT_EQ(L, (Log{"BeforeCancel", "name.EditingChange(false)", "src.StateChange(dsBrowse)",
                    "name.DataChange(one)", "src.DataChange(nil)", "AfterCancel", "AfterScroll"}));
  EXPECT_EQ(ds->GetRecordCount(), 3);
}

TEST_F(DataLinkTest, OpenAndCloseTellTheLinks) {
  ds->Close();
  // On close the link reloads with no field before it reports itself inactive, and its field
  // pointer becomes null.
  EXPECT_EQ(L, (Log{"BeforeClose", "name.DataChange(no field)", "name.ActiveChange(false)",
                    "src.StateChange(dsInactive)", "AfterClose"}));
  EXPECT_EQ(name->GetField(), nullptr);
  L.clear();
  ds->Open();
  // Open reverses that order: the link rebinds and reloads "one" before it reports itself active.
  EXPECT_EQ(L, (Log{"BeforeOpen", "name.DataChange(one)", "name.ActiveChange(true)",
                    "src.StateChange(dsBrowse)", "src.DataChange(nil)", "AfterOpen", "AfterScroll"}));
  EXPECT_EQ(name->GetField(), ds->FieldByName("NAME"));
}

TEST_F(DataLinkTest, ClosingWhileEditingEndsTheEditingStateFirst) {
  name->Edit();
  L.clear();
  ds->Close();
  // Closing during an edit logs no BeforeCancel or AfterCancel; the link only leaves its editing
  // state before it releases the field.
  EXPECT_EQ(L, (Log{"BeforeClose", "name.EditingChange(false)", "name.DataChange(no field)",
                    "name.ActiveChange(false)", "src.StateChange(dsInactive)", "AfterClose"}));
}

TEST_F(DataLinkTest, ReadOnlyLinkNeverEdits) {
  name->SetReadOnly(true);
  EXPECT_FALSE(name->CanModify());
  EXPECT_FALSE(name->Edit());
  EXPECT_EQ(ds->GetState(), dsBrowse);
  ds->Edit(); // the dataset itself may still edit; the link does not report it
  EXPECT_FALSE(name->Editing());
  name->SetReadOnly(false);
  // Clearing read-only makes the link report the edit that is already under way, without a new
  // state change.
  EXPECT_TRUE(name->Editing());
}

TEST_F(DataLinkTest, AutoEditOffOrDisabledSourceRefusesEdit) {
  src->SetAutoEdit(false);
  // With AutoEdit off the link refuses to put the dataset into edit mode, and the state stays
  // dsBrowse.
  EXPECT_FALSE(name->Edit());
  EXPECT_EQ(ds->GetState(), dsBrowse);
  src->SetAutoEdit(true);
  src->SetEnabled(false);
  // Disabling the source unbinds the field and deactivates the link; re-enabling it rebinds NAME.
  EXPECT_FALSE(name->Active());
  EXPECT_EQ(name->GetField(), nullptr);
  EXPECT_FALSE(name->Edit());
  src->SetEnabled(true);
  EXPECT_EQ(name->GetField(), ds->FieldByName("NAME"));
}

TEST_F(DataLinkTest, ReadOnlyFieldOrDatasetCannotBeModifiedThroughTheLink) {
  ds->FieldByName("NAME")->SetReadOnly(true);
  // A read-only field and a read-only dataset each, on their own, make the link refuse to edit.
  EXPECT_FALSE(name->CanModify());
  EXPECT_FALSE(name->Edit());
  ds->FieldByName("NAME")->SetReadOnly(false);
  ds->SetReadOnly(true);
  EXPECT_FALSE(name->CanModify());
  EXPECT_FALSE(name->Edit());
  EXPECT_EQ(ds->GetState(), dsBrowse);
}

TEST_F(DataLinkTest, UnknownFieldName) {
  try {
    name->SetFieldName("NOPE");
    FAIL() << "no exception";
  } catch (const EDatabaseError& E) { EXPECT_EQ(E.Message(), "Field 'NOPE' not found"); }
  // The failed lookup still stores the name, so a later open retries it, while the field stays
  // null.
  EXPECT_EQ(name->GetFieldName(), "NOPE");
  EXPECT_EQ(name->GetField(), nullptr);
  // Opening with the unknown name leaves the link without a field instead of failing the open.
  ds->Close();
  EXPECT_NO_THROW(ds->Open());
  EXPECT_EQ(name->GetField(), nullptr);
  EXPECT_FALSE(name->CanModify());
}

TEST_F(DataLinkTest, FailingUpdateDataPropagatesAndLeavesTheLinkUsable) {
  name->Edit();
  name->Write = [](TField*) { throw EConvertError("bad value"); };
  name->Modified();
  // The EConvertError thrown by Write reaches the caller of UpdateRecord unchanged.
  EXPECT_THROW(name->UpdateRecord(), EConvertError);
  L.clear();
  ds->FieldByName("NAME")->SetAsString("y"); // changes reach the link again after the failure
  // After the failure the link is no longer shielded from field changes, so a direct write reaches
  // it again.
  EXPECT_EQ(L, (Log{"name.DataChange(y)", "src.DataChange(NAME)"}));
}

TEST_F(DataLinkTest, RequiredFieldAsksItsControlForTheFocus) {
  int Requests = 0;
  name->OnFocusRequest = [&](TObject*) { ++Requests; };
  ds->GetFields()->FieldByName("NAME")->SetRequired(true);
  ds->Append();
  // Posting the appended record with a null required NAME raises, and the link bound to NAME
  // receives exactly one focus request.
  EXPECT_THROW(ds->Post(), EDatabaseError);
  EXPECT_EQ(Requests, 1);
}

TEST_F(DataLinkTest, DataSourceFixed) {
  name->SetDataSourceFixed(true);
  TDataSource Other(nullptr);
  // While fixed, assigning another source raises and the original source stays attached.
  EXPECT_THROW(name->SetDataSource(&Other), EDatabaseError);
  EXPECT_EQ(name->GetDataSource(), src.get());
  // The flag is cleared again before the fixture's teardown destroys the link.
  name->SetDataSourceFixed(false);
}

TEST_F(DataLinkTest, PlainLinkHooks) {
  Log P;
  TRecordingLink link(P);
  link.SetDataSource(src.get());
  ds->Next();
  link.Edit();
  ds->FieldByName("QTY")->SetAsInteger(5);
  ds->Post();
  ds->GetFields()->FieldByName("QTY")->SetVisible(false);
  ds->Close();
  // The plain link sees the raw hooks in order: attach, the scroll, the edit, both field writes,
  // the post (UpdateData, CheckBrowseMode, end of editing, DataSetChanged), the visibility change
  // as LayoutChanged, and the close.
  EXPECT_EQ(P, (Log{"link.ActiveChanged(true)", "link.CheckBrowseMode", "link.DataSetScrolled(1)",
                    "link.CheckBrowseMode", "link.EditingChanged(true)", "link.RecordChanged(nil)",
                    "link.RecordChanged(QTY)", "link.UpdateData", "link.CheckBrowseMode",
                    "link.EditingChanged(false)", "link.DataSetChanged", "link.LayoutChanged",
                    "link.ActiveChanged(false)"}));
  // A plain link works with one record buffer, and its active record is index 0.
  EXPECT_EQ(link.GetBufferCount(), 1);
  EXPECT_EQ(link.GetActiveRecord(), 0);
}

TEST_F(DataLinkTest, DisabledControlsHearNothingUntilEnabled) {
  Log P;
  TRecordingLink link(P);
  link.SetDataSource(src.get());
  P.clear();
  // DisableControls is counted: after two calls the first EnableControls still reports nothing.
  ds->DisableControls();
  ds->DisableControls();
  ds->Next();
  ds->Edit();
  ds->FieldByName("QTY")->SetAsInteger(7);
  ds->Post();
  ds->Next();
  ds->EnableControls();
  EXPECT_TRUE(P.empty());
  ds->EnableControls();
  // The second EnableControls replaces every scroll, edit and post held back while disabled with
  // one DataSetChanged.
  EXPECT_EQ(P, (Log{"link.DataSetChanged"}));
  EXPECT_FALSE(ds->ControlsDisabled());
}

TEST_F(DataLinkTest, StateChangesWhileDisabledAreReportedOnEnable) {
  Log P;
  TRecordingLink link(P);
  link.SetDataSource(src.get());
  P.clear();
  ds->DisableControls();
  ds->Edit();
  ds->EnableControls();
  // A state change made while disabled is reported on enable as EditingChanged, before the
  // DataSetChanged.
  EXPECT_EQ(P, (Log{"link.EditingChanged(true)", "link.DataSetChanged"}));
}

TEST_F(DataLinkTest, ClosingWhileDisabledStillReleasesTheField) {
  ds->DisableControls();
  ds->Close();
  // Closing releases the link's field even while controls are disabled, so the link never holds a
  // field of a closed dataset.
  EXPECT_EQ(name->GetField(), nullptr);
  EXPECT_FALSE(name->Active());
  ds->Open();
  ds->EnableControls();
  EXPECT_EQ(name->GetField(), ds->FieldByName("NAME"));
}

TEST_F(DataLinkTest, FreeingTheDataSourceDetachesItsLinks) {
  src.reset();
  EXPECT_EQ(name->GetDataSource(), nullptr);
  EXPECT_FALSE(name->Active());
  EXPECT_EQ(name->GetField(), nullptr);
  // Freeing the source sends the link the same release sequence as a close, unregisters the source
  // from the dataset, and leaves the link with no source.
  EXPECT_EQ(L, (Log{"name.DataChange(no field)", "name.ActiveChange(false)"}));
  EXPECT_EQ(ds->GetDataSourceCount(), 0);
  ds->Next(); // nothing dangles
  EXPECT_FALSE(name->Edit());
}

TEST_F(DataLinkTest, FreeingTheDatasetDeactivatesItsSources) {
  ds.reset();
  // Freeing the dataset clears the source's dataset pointer and drops it to dsInactive, which also
  // unbinds the link.
  EXPECT_EQ(src->GetDataSet(), nullptr);
  EXPECT_EQ(src->GetState(), dsInactive);
  EXPECT_EQ(name->GetField(), nullptr);
  EXPECT_FALSE(name->Active());
  EXPECT_FALSE(name->Edit());
}

TEST_F(DataLinkTest, FreeingALinkLeavesTheSource) {
  EXPECT_EQ(src->GetDataLinkCount(), 1);
  name.reset();
  EXPECT_EQ(src->GetDataLinkCount(), 0);
  ds->Next();
  // The freed link is unregistered, so a scroll logs only dataset and source events.
  EXPECT_EQ(L, (Log{"BeforeScroll", "src.DataChange(nil)", "AfterScroll"}));
}

TEST_F(DataLinkTest, DataSourceOwnedByAFormGoesWithIt) {
  auto Form = std::make_unique<TComponent>(nullptr);
  auto* Owned = new TDataSource(Form.get());
  Owned->SetDataSet(ds.get());
  name->SetDataSource(Owned);
  // Two sources now point at ds: the fixture's src and Owned.
  EXPECT_EQ(ds->GetDataSourceCount(), 2);
  // Destroying the owner destroys Owned, which detaches the name link and unregisters from the
  // dataset.
  Form.reset();
  EXPECT_EQ(name->GetDataSource(), nullptr);
  EXPECT_EQ(ds->GetDataSourceCount(), 1);
}

// The action accepts only TDataSource targets and records which target it executed or updated.
class TTargetAction : public TBasicAction {
public:
  using TBasicAction::TBasicAction;
  TObject* Executed = nullptr;
  TObject* Updated = nullptr;
  bool HandlesTarget(TObject* Target) override { return dynamic_cast<TDataSource*>(Target) != nullptr; }
  void ExecuteTarget(TObject* Target) override { Executed = Target; }
  void UpdateTarget(TObject* Target) override { Updated = Target; }
};

TEST_F(DataLinkTest, ActionsAreRoutedToTheDataSource) {
  TTargetAction Action(nullptr);
  // The link passes the action to its data source, and the call returns true because the action
  // handled it.
  EXPECT_TRUE(name->ExecuteAction(&Action));
  EXPECT_EQ(Action.Executed, src.get());
  EXPECT_TRUE(name->UpdateAction(&Action));
  EXPECT_EQ(Action.Updated, src.get());
  TBasicAction Ignorant(nullptr);
  EXPECT_FALSE(name->ExecuteAction(&Ignorant));
  // A plain TBasicAction and a null action are both declined, and so is any action once the link
  // has no source.
  EXPECT_FALSE(name->ExecuteAction(nullptr));
  name->SetDataSource(nullptr);
  EXPECT_FALSE(name->ExecuteAction(&Action));
}

TEST(DBUseRightToLeftAlignmentTest, OnlyMiddleEastRightToLeftAndNotForNumbers) {
  // SysLocale is global state, so it is copied here and restored at the end.
  auto Saved = SysLocale;
  auto ds = std::make_unique<TMemDataset>(nullptr);
  ds->GetFieldDefs()->Add("S", ftString, 5);
  ds->GetFieldDefs()->Add("N", ftInteger);
  ds->CreateDataset();
  SysLocale.MiddleEast = false;
  EXPECT_FALSE(DBUseRightToLeftAlignment(bdRightToLeft, ds->FieldByName("S")));
  SysLocale.MiddleEast = true;
  EXPECT_TRUE(DBUseRightToLeftAlignment(bdRightToLeft, ds->FieldByName("S")));
  // With MiddleEast set, right-to-left holds for string fields and when no field is given, but not
  // for numeric fields or in left-to-right mode.
  EXPECT_TRUE(DBUseRightToLeftAlignment(bdRightToLeft, nullptr));
  EXPECT_FALSE(DBUseRightToLeftAlignment(bdRightToLeft, ds->FieldByName("N")));
  EXPECT_FALSE(DBUseRightToLeftAlignment(bdLeftToRight, ds->FieldByName("S")));
  SysLocale = Saved;
}

} // namespace
