/*
 * Gives the data-access tests a fixture and two data links whose callbacks append text to a Log
 * vector owned by the test, so a test can compare the exact order of dataset events, data-source
 * events and link notifications. The fixture installs the default FormatSettings for each test and
 * restores the previous ones afterwards, and it builds a three-record in-memory table left on its
 * first record. The links and hooks hold references to the Log, so the log must outlive them.
 */
#pragma once
// Shared fixtures of the data-access tests: a small table, and links that record every callback.

#include "vcldb/vcldb.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace dbtest {

using Log = std::vector<std::string>;

// Turns a dataset state into its enum name through the type information, for the log text.
inline std::string StateName(vcl::TDataSetState S) { return VclTypeInfo(&S)->EnumName(S); }

// A field link that records its four callbacks with what the control would see at that moment.
class TRecordingFieldLink : public vcl::TFieldDataLink {
public:
  // The handlers capture this, so a copy of the link would still log through the original object.
  TRecordingFieldLink(Log& L, std::string Name) : FLog(L), FName(std::move(Name)) {
    OnDataChange = [this](vcl::TObject*) {
      vcl::TField* F = GetField();
      // Logs the field's display text at notification time, or "no field" when the link has none.
      FLog.push_back(FName + ".DataChange(" + (F ? F->GetDisplayText() : std::string("no field")) + ")");
    };
    OnEditingChange = [this](vcl::TObject*) {
      FLog.push_back(FName + ".EditingChange(" + (Editing() ? "true" : "false") + ")");
    };
    OnUpdateData = [this](vcl::TObject*) {
      FLog.push_back(FName + ".UpdateData");
      // Write is optional; when set it receives the field, letting a test act like a control that
      // writes its value back.
      if (Write) Write(GetField());
    };
    OnActiveChange = [this](vcl::TObject*) {
      FLog.push_back(FName + ".ActiveChange(" + (Active() ? "true" : "false") + ")");
    };
  }
  // What UpdateData writes into the field (a control's value out).
  std::function<void(vcl::TField*)> Write;

private:
  // Held by reference: the Log must outlive the link.
  Log& FLog;
  std::string FName;
};

// A plain link (as a navigator or a grid uses) recording the virtual hooks.
class TRecordingLink : public vcl::TDataLink {
public:
  explicit TRecordingLink(Log& L) : FLog(L) {}

protected:
  // A plain TDataLink reports through these virtual methods instead of event handlers, so the
  // overrides do the logging.
  void ActiveChanged() override {
    FLog.push_back(std::string("link.ActiveChanged(") + (Active() ? "true" : "false") + ")");
  }
  void EditingChanged() override {
    FLog.push_back(std::string("link.EditingChanged(") + (Editing() ? "true" : "false") + ")");
  }
  void DataSetChanged() override { FLog.push_back("link.DataSetChanged"); }
  void DataSetScrolled(int Distance) override {
    FLog.push_back("link.DataSetScrolled(" + std::to_string(Distance) + ")");
  }
  void LayoutChanged() override { FLog.push_back("link.LayoutChanged"); }
  void RecordChanged(vcl::TField* Field) override {
    // nil stands for a change notice that names no field.
    FLog.push_back("link.RecordChanged(" + (Field ? Field->GetFieldName() : std::string("nil")) + ")");
  }
  void UpdateData() override { FLog.push_back("link.UpdateData"); }
  void CheckBrowseMode() override { FLog.push_back("link.CheckBrowseMode"); }

private:
  Log& FLog;
};

class DbFixture : public ::testing::Test {
protected:
  void SetUp() override {
    // Saved and replaced with the defaults so display text and parsing do not depend on earlier
    // tests or the machine's settings.
    FSaved = vcl::FormatSettings;
    vcl::FormatSettings = vcl::DefaultFormatSettings();
  }
  void TearDown() override { vcl::FormatSettings = FSaved; }

  // ID integer, NAME string(10), QTY integer (required when asked); three records 1..3.
  std::unique_ptr<vcl::TMemDataset> MakeTable(bool QtyRequired = false) {
    // No owner is given; the returned unique_ptr owns the table.
    auto ds = std::make_unique<vcl::TMemDataset>(nullptr);
    ds->GetFieldDefs()->Add("ID", vcl::ftInteger);
    ds->GetFieldDefs()->Add("NAME", vcl::ftString, 10);
    // QtyRequired is passed as the field's required flag; the 0 is the size, unused for an integer
    // field.
    ds->GetFieldDefs()->Add("QTY", vcl::ftInteger, 0, QtyRequired);
    // The table is created only after all three field definitions exist.
    ds->CreateDataset();
    const char* Names[] = {"one", "two", "three"};
    for (int I = 1; I <= 3; ++I) {
      ds->Append();
      ds->FieldByName("ID")->SetAsInteger(I);
      ds->FieldByName("NAME")->SetAsString(Names[I - 1]);
      // QTY is ID times ten, so the records hold 10, 20 and 30.
      ds->FieldByName("QTY")->SetAsInteger(I * 10);
      ds->Post();
    }
    // The appends leave the cursor on the last record; First puts tests on ID 1.
    ds->First();
    return ds;
  }

  // Hooks the dataset's events and the data source's into the log.
  void Record(vcl::TDataSet* ds, vcl::TDataSource* src, Log& L) {
    // Assigns through the reference, so any handler already set on the event is replaced; Name
    // points at a string literal, which lives for the whole program.
    auto Hook = [&L](vcl::TDataSetNotifyEvent& E, const char* Name) {
      E = [&L, Name](vcl::TDataSet*) { L.push_back(Name); };
    };
    Hook(ds->BeforeOpen, "BeforeOpen");
    Hook(ds->AfterOpen, "AfterOpen");
    Hook(ds->BeforeClose, "BeforeClose");
    Hook(ds->AfterClose, "AfterClose");
    Hook(ds->BeforeEdit, "BeforeEdit");
    Hook(ds->AfterEdit, "AfterEdit");
    Hook(ds->BeforeInsert, "BeforeInsert");
    Hook(ds->AfterInsert, "AfterInsert");
    Hook(ds->BeforePost, "BeforePost");
    Hook(ds->AfterPost, "AfterPost");
    Hook(ds->BeforeCancel, "BeforeCancel");
    Hook(ds->AfterCancel, "AfterCancel");
    Hook(ds->BeforeDelete, "BeforeDelete");
    Hook(ds->AfterDelete, "AfterDelete");
    Hook(ds->BeforeScroll, "BeforeScroll");
    Hook(ds->AfterScroll, "AfterScroll");
    Hook(ds->OnNewRecord, "OnNewRecord");
    if (src) {
      // The state is read from the source when the notice arrives and logged by name.
      src->OnStateChange = [&L, src](vcl::TObject*) {
        L.push_back("src.StateChange(" + StateName(src->GetState()) + ")");
      };
      src->OnDataChange = [&L](vcl::TObject*, vcl::TField* F) {
        L.push_back("src.DataChange(" + (F ? F->GetFieldName() : std::string("nil")) + ")");
      };
      src->OnUpdateData = [&L](vcl::TObject*) { L.push_back("src.UpdateData"); };
    }
  }

private:
  vcl::TFormatSettings FSaved;
};

} // namespace dbtest
