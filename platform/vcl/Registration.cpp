#include "vcl/Buttons.h"
#include "vcl/ComCtrls.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Grids.h"
#include "vcl/StdCtrls.h"

namespace vcl {

namespace {
// The standard controls (and the pop-up menu they refer to) that form files create by class name.
const bool StandardControlsRegistered = [] {
  RegisterClasses({TEdit::StaticClass(), TComboBox::StaticClass(), TButton::StaticClass(),
                   TCheckBox::StaticClass(), TLabel::StaticClass(), TPanel::StaticClass(),
                   TBevel::StaticClass(), TSpeedButton::StaticClass(), TBitBtn::StaticClass(),
                   TPageControl::StaticClass(), TTabSheet::StaticClass(), TStringGrid::StaticClass(),
                   TPopupMenu::StaticClass()});
  return true;
}();
} // namespace

} // namespace vcl
