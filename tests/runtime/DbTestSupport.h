#pragma once
// Shared set-up for the data-aware control tests: fixed format settings and suite settings, the
// dialog recorder, a beep counter, an in-memory table behind a data source and a shown form.

#include "qbase5/VYKDialogs.h"
#include "qbase5/VYKSettings.h"
#include "vcl/Forms.h"
#include "vcl/SysUtils.h"
#include "vcl/Windows.h"
#include "vcldb/MemDataset.h"

#include <gtest/gtest.h>

#include <memory>

namespace qdbtest {

class TDbFormFixture : public ::testing::Test {
protected:
  void SetUp() override {
    FSavedFormat = vcl::FormatSettings;
    vcl::FormatSettings = vcl::DefaultFormatSettings();
    qbase::TVYKSettings::Defaults().Apply();
    FPrevDialogs = qbase::SetDialogService(&Dialogs);
    FPrevBeep = vcl::SetMessageBeepHandler([this](vcl::UINT) { ++Beeps; });
    Data = std::make_unique<vcl::TMemDataset>(nullptr);
    Source = std::make_unique<vcl::TDataSource>(nullptr);
    Source->SetDataSet(Data.get());
    Form = std::make_unique<vcl::TForm>(nullptr);
    Form->SetBounds(0, 0, 400, 300);
  }

  void TearDown() override {
    Form.reset();
    Source.reset();
    Data.reset();
    qbase::SetDialogService(FPrevDialogs);
    vcl::SetMessageBeepHandler(FPrevBeep);
    vcl::FormatSettings = FSavedFormat;
  }

  // Places a control on the form below the previous one.
  template <class T>
  T* Place(const vcl::String& Name) {
    auto* C = new T(Form.get());
    C->SetName(Name);
    C->SetParent(Form.get());
    C->SetBounds(10, 10 + 30 * FPlaced++, 120, 24);
    return C;
  }

  qbase::TDialogRecorder Dialogs;
  int Beeps = 0;
  std::unique_ptr<vcl::TMemDataset> Data;
  std::unique_ptr<vcl::TDataSource> Source;
  std::unique_ptr<vcl::TForm> Form;

private:
  qbase::TVYKSettingsScope FSavedSettings;
  vcl::TFormatSettings FSavedFormat;
  qbase::TDialogService* FPrevDialogs = nullptr;
  std::function<void(vcl::UINT)> FPrevBeep;
  int FPlaced = 0;
};

} // namespace qdbtest
