/*
 * Draws a grid of equally sized cells separated by one-pixel lines, and keeps the current cell and
 * the fixed (heading) rows and columns consistent with the row and column counts. Each setter
 * clamps its value against the others and then calls Invalidate, so the next Paint reflects the
 * change. Paint frames and fills every visible cell and then calls the virtual DrawCell, which
 * does nothing in the base class. TStringGrid overrides DrawCell to print text kept in a map keyed
 * by column and row.
 */
#include "vcl/Grids.h"

#include <algorithm>

namespace vcl {

// These defaults match the field initialisers in the header. The base class registers the
// properties unpublished, and TStringGrid republishes them.
VCL_IMPLEMENT_CLASS(TCustomGrid, false) {
  using C = TCustomGrid;
  P.Property("ColCount", &C::GetColCount, &C::SetColCount).Default(5).Unpublished();
  P.Property("DefaultColWidth", &C::GetDefaultColWidth, &C::SetDefaultColWidth).Default(64).Unpublished();
  P.Property("DefaultRowHeight", &C::GetDefaultRowHeight, &C::SetDefaultRowHeight).Default(24).Unpublished();
  P.Property("FixedCols", &C::GetFixedCols, &C::SetFixedCols).Default(1).Unpublished();
  P.Property("FixedRows", &C::GetFixedRows, &C::SetFixedRows).Default(1).Unpublished();
  P.Property("RowCount", &C::GetRowCount, &C::SetRowCount).Default(5).Unpublished();
}

TCustomGrid::TCustomGrid(TComponent* AOwner) : TCustomControl(AOwner) {
  FControlStyle = TControlStyle{csAcceptsControls, csCaptureMouse, csClickEvents, csOpaque, csDoubleClicks};
  // Only the size changes (320 by 120); the current position is kept.
  SetBounds(GetLeft(), GetTop(), 320, 120);
  SetTabStop(true);
  SetParentColor(false);
  SetColor(clWindow);
}

void TCustomGrid::SetColCount(Integer Value) {
  // At least one column always lies outside the fixed area; with FixedCols 1, SetColCount(0) gives
  // 2. The current column is pulled back inside the new count.
  Value = std::max(Value, FFixedCols + 1);
  if (Value == FColCount) return;
  FColCount = Value;
  FCol = std::min(FCol, FColCount - 1);
  Invalidate();
}

void TCustomGrid::SetRowCount(Integer Value) {
  Value = std::max(Value, FFixedRows + 1);
  if (Value == FRowCount) return;
  FRowCount = Value;
  FRow = std::min(FRow, FRowCount - 1);
  Invalidate();
}

void TCustomGrid::SetFixedCols(Integer Value) {
  // The upper bound leaves at least one non-fixed column. The current column is then pushed out of
  // the fixed area, so with FCol 1 and SetFixedCols(2), FCol becomes 2.
  Value = std::clamp(Value, 0, FColCount - 1);
  if (Value == FFixedCols) return;
  FFixedCols = Value;
  FCol = std::max(FCol, FFixedCols);
  Invalidate();
}

void TCustomGrid::SetFixedRows(Integer Value) {
  Value = std::clamp(Value, 0, FRowCount - 1);
  if (Value == FFixedRows) return;
  FFixedRows = Value;
  FRow = std::max(FRow, FFixedRows);
  Invalidate();
}

void TCustomGrid::SetDefaultColWidth(Integer Value) {
  // Widths below one pixel are ignored instead of clamped, so the old width stays.
  if (Value < 1 || Value == FDefaultColWidth) return;
  FDefaultColWidth = Value;
  Invalidate();
}

void TCustomGrid::SetDefaultRowHeight(Integer Value) {
  if (Value < 1 || Value == FDefaultRowHeight) return;
  FDefaultRowHeight = Value;
  Invalidate();
}

void TCustomGrid::SetCol(Integer Value) {
  // The current cell can never be a fixed one. With FixedCols 1 and ColCount 5, SetCol(0) gives 1
  // and SetCol(9) gives 4.
  Value = std::clamp(Value, FFixedCols, FColCount - 1);
  if (Value == FCol) return;
  FCol = Value;
  Invalidate();
}

void TCustomGrid::SetRow(Integer Value) {
  Value = std::clamp(Value, FFixedRows, FRowCount - 1);
  if (Value == FRow) return;
  FRow = Value;
  Invalidate();
}

TRect TCustomGrid::CellRect(Integer ACol, Integer ARow) const {
  // Each cell takes its size plus one pixel of grid line. Column 2 at width 64 starts at X = 2 *
  // 65 = 130 and ends at 194.
  const int X = ACol * (FDefaultColWidth + 1), Y = ARow * (FDefaultRowHeight + 1);
  return {X, Y, X + FDefaultColWidth, Y + FDefaultRowHeight};
}

void TCustomGrid::Paint() {
  TCanvas* C = GetCanvas();
  const TRect R = GetClientRect();
  C->GetBrush()->SetColor(GetColor());
  C->FillRect(R);
  for (int Row = 0; Row < FRowCount; ++Row)
    for (int Col = 0; Col < FColCount; ++Col) {
      const TRect Cell = CellRect(Col, Row);
      // Cells that start beyond the client area are skipped. The loops still visit every row and
      // column.
      if (Cell.Left >= R.Right || Cell.Top >= R.Bottom) continue;
      const bool Fixed = Col < FFixedCols || Row < FFixedRows;
      C->GetBrush()->SetColor(clBtnShadow);
      // The frame lies one pixel outside the cell, in the gap that CellRect leaves, so
      // neighbouring frames share their line.
      C->FrameRect({Cell.Left - 1, Cell.Top - 1, Cell.Right + 1, Cell.Bottom + 1});
      C->GetBrush()->SetColor(Fixed ? clBtnFace : GetColor());
      C->FillRect(Cell);
      DrawCell(Col, Row, Cell, Fixed);
    }
}

// Base grids show empty cells; subclasses override this to draw content.
void TCustomGrid::DrawCell(Integer, Integer, const TRect&, bool) {}

VCL_IMPLEMENT_CLASS(TStringGrid, true) {
  for (const char* Name :
       {"ColCount", "DefaultColWidth", "DefaultRowHeight", "FixedCols", "FixedRows", "RowCount"})
    P.Republish(Name);
  P.Republish("TabStop").Default(true);
}

String TStringGrid::GetCells(Integer ACol, Integer ARow) const {
  auto It = FCells.find({ACol, ARow});
  return It == FCells.end() ? String() : It->second;
}

void TStringGrid::SetCells(Integer ACol, Integer ARow, const String& Value) {
  // An unchanged value causes no repaint. An empty value removes the entry, so the map only ever
  // holds non-empty texts, and missing cells read back as empty.
  if (GetCells(ACol, ARow) == Value) return;
  if (Value.empty())
    FCells.erase({ACol, ARow});
  else
    FCells[{ACol, ARow}] = Value;
  Invalidate();
}

void TStringGrid::DrawCell(Integer ACol, Integer ARow, const TRect& Rect, bool Fixed) {
  const String Text = GetCells(ACol, ARow);
  if (Text.empty()) return;
  TCanvas* C = GetCanvas();
  C->SetFont(GetFont());
  // The text is drawn over the cell fill without its own background. Solid style is restored
  // afterwards so that Paint's next FillRect fills again.
  C->GetBrush()->SetStyle(bsClear);
  C->TextOut(Rect.Left + 2, Rect.Top + 2, Text);
  C->GetBrush()->SetStyle(bsSolid);
  (void)Fixed;
}

} // namespace vcl
