#pragma once
// The message box of ErrorMsg and WarningMsg: the caption ("Error" or "Warning"), the message in
// labels sized to the text and an OK button that answers Enter and Escape, centred on the screen.

#include "qbase5/VYKTypes.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"

#include <vector>

namespace qbase {

class TVYKMessageForm : public vcl::TForm {
  VCL_DECLARE_CLASS(TVYKMessageForm, vcl::TForm)
public:
  // The widest a line of the message gets before it is wrapped, in pixels.
  static constexpr int MaxLineWidth = 360;

  TVYKMessageForm(vcl::TComponent* AOwner, const String& Caption, const String& Msg);

  // One label per line: the message's own line breaks, then wrapping at spaces (a word wider
  // than MaxLineWidth is cut).
  const std::vector<vcl::TLabel*>& GetLines() const { return FLines; }
  // The lines joined with line feeds.
  String GetMessageText() const;
  vcl::TButton* GetOkButton() const { return FOkButton; }

protected:
  // The OK button takes the focus when the box opens, as in a classic message box.
  void DoShow() override;

private:
  std::vector<vcl::TLabel*> FLines;
  vcl::TButton* FOkButton = nullptr;
};

// Splits Msg into the lines the message box shows, each at most MaxWidth pixels wide in the
// canvas font Font.
std::vector<String> WrapMessageLines(const String& Msg, const vcl::TFont* Font, int MaxWidth);

} // namespace qbase
