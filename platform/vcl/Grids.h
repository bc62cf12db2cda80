#pragma once
// A minimal grid: cells in rows and columns with fixed rows and columns, which can hold a cell
// editor (an edit whose parent is the grid). See docs/standard-controls.md.

#include "vcl/Controls.h"

#include <map>
#include <utility>

namespace vcl {

class TCustomGrid : public TCustomControl {
  VCL_DECLARE_CLASS(TCustomGrid, TCustomControl)
public:
  explicit TCustomGrid(TComponent* AOwner);
  Integer GetColCount() const { return FColCount; }
  void SetColCount(Integer Value);
  Integer GetRowCount() const { return FRowCount; }
  void SetRowCount(Integer Value);
  Integer GetFixedCols() const { return FFixedCols; }
  void SetFixedCols(Integer Value);
  Integer GetFixedRows() const { return FFixedRows; }
  void SetFixedRows(Integer Value);
  Integer GetDefaultColWidth() const { return FDefaultColWidth; }
  void SetDefaultColWidth(Integer Value);
  Integer GetDefaultRowHeight() const { return FDefaultRowHeight; }
  void SetDefaultRowHeight(Integer Value);
  Integer GetCol() const { return FCol; }
  void SetCol(Integer Value);
  Integer GetRow() const { return FRow; }
  void SetRow(Integer Value);
  // The rectangle of a cell in the client area (grid lines of one pixel between cells).
  TRect CellRect(Integer ACol, Integer ARow) const;

protected:
  void Paint() override;
  virtual void DrawCell(Integer ACol, Integer ARow, const TRect& Rect, bool Fixed);

private:
  Integer FColCount = 5, FRowCount = 5, FFixedCols = 1, FFixedRows = 1;
  Integer FDefaultColWidth = 64, FDefaultRowHeight = 24;
  Integer FCol = 1, FRow = 1;
};

class TStringGrid : public TCustomGrid {
  VCL_DECLARE_CLASS(TStringGrid, TCustomGrid)
public:
  using TCustomGrid::TCustomGrid;
  String GetCells(Integer ACol, Integer ARow) const;
  void SetCells(Integer ACol, Integer ARow, const String& Value);

protected:
  void DrawCell(Integer ACol, Integer ARow, const TRect& Rect, bool Fixed) override;

private:
  std::map<std::pair<Integer, Integer>, String> FCells;
};

} // namespace vcl
