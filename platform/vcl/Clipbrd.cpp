/*
 * Keeps the clipboard text in one function-local static TClipboard; Clear empties the text and
 * drops its text flag.
 */
#include "vcl/Clipbrd.h"

namespace vcl {

void TClipboard::SetAsText(const String& Value) {
  FText = Value;
  FHasText = true;
}

void TClipboard::Clear() {
  FText.clear();
  FHasText = false;
}

TClipboard* Clipboard() {
  static TClipboard Instance;
  return &Instance;
}

} // namespace vcl
