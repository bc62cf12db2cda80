/*
 * Declares a text-only clipboard: HasFormat is true only for CF_TEXT after SetAsText and before
 * Clear, and Open and Close do nothing.
 */
#pragma once
// The process-wide clipboard: text only.

#include "vcl/Types.h"

namespace vcl {

constexpr Word CF_TEXT = 1;

class TClipboard {
public:
  String GetAsText() const { return FText; }
  void SetAsText(const String& Value);
  bool HasFormat(Word Format) const { return Format == CF_TEXT && FHasText; }
  void Clear();
  void Open() {}
  void Close() {}

private:
  String FText;
  bool FHasText = false;
};

TClipboard* Clipboard();

} // namespace vcl
