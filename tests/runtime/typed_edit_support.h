#pragma once
// Shared fixture of the typed-edit tests: fixed locale and suite settings (restored afterwards), a
// dialog recorder, a beep counter, a form with a plain edit to move the focus to, and an in-memory
// dataset behind a data source.

#include "qbase5/VYKDialogs.h"
#include "qbase5/VYKSettings.h"
#include "runtime/qdbrun5.h"
#include "vcl/vcl.h"
#include "vcldb/MemDataset.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace typed_edit_test {

using vcl::String;

struct TFieldSpec {
  String Name;
  vcl::TFieldType Type;
};

class TypedEditFixture : public ::testing::Test {
protected:
  void SetUp() override {
    SavedFormat = vcl::FormatSettings;
    vcl::FormatSettings = vcl::DefaultFormatSettings();
    SavedSettings = std::make_unique<qbase::TVYKSettingsScope>();
    qbase::TVYKSettings S = qbase::TVYKSettings::Defaults();
    S.NullStr = "(null)";
    S.BlankWhenZero = false;
    S.NumPosSign = false;
    S.RaiseDateError = true;
    S.TwoDigitYr = qbase::vtyCutOff;
    S.TwoDigitCutOff = 1950;
    S.EnterAsTab = true;
    S.ESCAsUndo = true;
    S.ArrowsAsTab = false;
    S.Apply();
    DialogScope = std::make_unique<qbase::TDialogServiceScope>(&Recorder);
    PreviousBeep = vcl::SetMessageBeepHandler([this](vcl::UINT) { ++Beeps; });
    Form = std::make_unique<vcl::TForm>(nullptr);
    Other = new vcl::TEdit(Form.get());
    Other->SetParent(Form.get());
    DataSet = std::make_unique<vcl::TMemDataset>(nullptr);
    Source = std::make_unique<vcl::TDataSource>(nullptr);
    Source->SetDataSet(DataSet.get());
  }

  void TearDown() override {
    Form.reset();
    Source.reset();
    DataSet.reset();
    vcl::SetMessageBeepHandler(PreviousBeep);
    DialogScope.reset();
    SavedSettings.reset();
    vcl::FormatSettings = SavedFormat;
  }

  template <class E>
  E* MakeEdit() {
    auto* Edit = new E(Form.get());
    Edit->SetParent(Form.get());
    return Edit;
  }

  // Defines the fields and opens the dataset empty.
  void DefineFields(std::initializer_list<TFieldSpec> Fields) {
    for (const TFieldSpec& F : Fields)
      DataSet->GetFieldDefs()->Add(F.Name, F.Type, F.Type == vcl::ftString ? 20 : 0);
    DataSet->CreateDataset();
  }

  // Appends one record with Init run on it.
  template <class F>
  void AddRecord(F Init) {
    DataSet->Append();
    Init(*DataSet);
    DataSet->Post();
  }

  template <class E>
  E* Bind(E* Edit, const String& FieldName) {
    Edit->SetDataSource(Source.get());
    Edit->SetDataField(FieldName);
    return Edit;
  }

  vcl::TField* Field(const String& Name) { return DataSet->FieldByName(Name); }

  // Moves the focus to the plain edit, which runs the exit sequence of the edit that had it.
  void Leave() { Other->SetFocus(); }

  std::vector<String> Errors() const {
    std::vector<String> Texts;
    for (const qbase::TDialogCall& C : Recorder.Calls)
      if (C.Kind == qbase::TDialogCall::dkError) Texts.push_back(C.Text);
    return Texts;
  }
  std::vector<String> Warnings() const {
    std::vector<String> Texts;
    for (const qbase::TDialogCall& C : Recorder.Calls)
      if (C.Kind == qbase::TDialogCall::dkWarning) Texts.push_back(C.Text);
    return Texts;
  }

  vcl::TWinControl* Active() const { return Form->GetActiveControl(); }

  qbase::TDialogRecorder Recorder;
  int Beeps = 0;
  std::unique_ptr<vcl::TForm> Form;
  vcl::TEdit* Other = nullptr;
  std::unique_ptr<vcl::TMemDataset> DataSet;
  std::unique_ptr<vcl::TDataSource> Source;

private:
  vcl::TFormatSettings SavedFormat;
  std::unique_ptr<qbase::TVYKSettingsScope> SavedSettings;
  std::unique_ptr<qbase::TDialogServiceScope> DialogScope;
  std::function<void(vcl::UINT)> PreviousBeep;
};

} // namespace typed_edit_test
