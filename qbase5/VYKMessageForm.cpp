/*
 * Builds the modal message box. WrapMessageLines breaks the message at its own line breaks, then
 * at spaces, to fit MaxLineWidth in the form's font. The constructor stacks one label per
 * resulting line and places a centred OK button under them. It then sizes the client area to hold
 * both. GetMessageText joins the label captions back together, and DoShow gives OK the focus.
 */
#include "qbase5/VYKMessageForm.h"

#include "vcl/Graphics.h"

#include <algorithm>

namespace qbase {

namespace {

constexpr int Margin = 12;
constexpr int ButtonGap = 14;
constexpr int MinTextWidth = 150; // keeps a one-word message from making a sliver of a box

std::vector<String> SplitParagraphs(const String& Msg) {
  // The result starts with one empty paragraph, so an empty message still gives one empty line.
  std::vector<String> Result(1);
  for (size_t I = 0; I < Msg.size(); ++I) {
    const Char C = Msg[I];
    if (C == '\r' || C == '\n') {
      // CR LF counts as one break, and a lone CR or LF also ends a paragraph. Two breaks in a row
      // leave an empty paragraph, which becomes a blank line.
      if (C == '\r' && I + 1 < Msg.size() && Msg[I + 1] == '\n') ++I;
      Result.emplace_back();
    } else {
      Result.back() += C;
    }
  }
  return Result;
}

} // namespace

std::vector<String> WrapMessageLines(const String& Msg, const vcl::TFont* Font, int MaxWidth) {
  vcl::TCanvas Probe;
  Probe.SetFont(Font);
  auto Fits = [&](const String& S) { return Probe.TextWidth(S) <= MaxWidth; };
  std::vector<String> Lines;
  for (const String& Paragraph : SplitParagraphs(Msg)) {
    String Line;
    size_t I = 0;
    while (I < Paragraph.size()) {
      const size_t End = std::min(Paragraph.find(' ', I), Paragraph.size());
      String Word = Paragraph.substr(I, End - I);
      // Skips the space after the word; consecutive spaces give empty words, which keep the extra
      // spaces in the joined line.
      I = End < Paragraph.size() ? End + 1 : End;
      const String Joined = Line.empty() ? Word : Line + ' ' + Word;
      if (Fits(Joined)) {
        Line = Joined;
        continue;
      }
      if (!Line.empty()) Lines.push_back(Line);
      Line.clear();
      // A word wider than a line is cut where it stops fitting.
      while (!Fits(Word)) {
        size_t N = 1;
        while (N < Word.size() && Fits(Word.substr(0, N + 1))) ++N;
        Lines.push_back(Word.substr(0, N));
        Word.erase(0, N);
      }
      // The remaining piece fits, so it starts the next line.
      Line = Word;
    }
    Lines.push_back(Line);
  }
  return Lines;
}

VCL_IMPLEMENT_CLASS(TVYKMessageForm, false) {}

TVYKMessageForm::TVYKMessageForm(vcl::TComponent* AOwner, const String& Caption, const String& Msg)
    : vcl::TForm(AOwner) {
  SetCaption(Caption);
  SetPosition(vcl::poScreenCenter);
  int Y = Margin, TextWidth = MinTextWidth;
  // Each label's width and height after SetCaption place the next line and widen the box; the box
  // never gets narrower than MinTextWidth.
  for (const String& Text : WrapMessageLines(Msg, GetFont(), MaxLineWidth)) {
    auto* Line = new vcl::TLabel(this);
    Line->SetShowAccelChar(false); // a message shows '&' as it is
    Line->SetParent(this);
    Line->SetCaption(Text);
    Line->SetBounds(Margin, Y, Line->GetWidth(), Line->GetHeight());
    TextWidth = std::max(TextWidth, Line->GetWidth());
    Y += Line->GetHeight();
    FLines.push_back(Line);
  }
  FOkButton = new vcl::TButton(this);
  FOkButton->SetParent(this);
  FOkButton->SetCaption("OK");
  FOkButton->SetModalResult(vcl::mrOk);
  FOkButton->SetDefault(true);
  // As both the default and the cancel button, OK closes the box with mrOk on Enter as well as on
  // Escape.
  FOkButton->SetCancel(true);
  const int Width = TextWidth + 2 * Margin;
  FOkButton->SetBounds((Width - FOkButton->GetWidth()) / 2, Y + ButtonGap, FOkButton->GetWidth(),
                       FOkButton->GetHeight());
  SetClientWidth(Width);
  SetClientHeight(FOkButton->GetTop() + FOkButton->GetHeight() + Margin);
}

String TVYKMessageForm::GetMessageText() const {
  String Result;
  for (const vcl::TLabel* Line : FLines) {
    // The check compares pointers, so a line feed goes before every label except the first.
    if (Line != FLines.front()) Result += '\n';
    Result += Line->GetCaption();
  }
  return Result;
}

void TVYKMessageForm::DoShow() {
  if (FOkButton->CanFocus()) SetActiveControl(FOkButton);
  inherited::DoShow();
}

} // namespace qbase
