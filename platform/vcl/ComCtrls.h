#pragma once
// The page control and its tab sheets. See docs/standard-controls.md.

#include "vcl/Controls.h"

#include <vector>

namespace vcl {

class TPageControl;
using TTabChangingEvent = std::function<void(TObject* Sender, bool& AllowChange)>;

// One page of a page control; only the active page is visible.
class TTabSheet : public TWinControl {
  VCL_DECLARE_CLASS(TTabSheet, TWinControl)
public:
  explicit TTabSheet(TComponent* AOwner);
  ~TTabSheet() override;
  TPageControl* GetPageControl() const { return FPageControl; }
  void SetPageControl(TPageControl* Value);
  // Position among the pages of the page control, -1 without one.
  int GetPageIndex() const;
  void SetPageIndex(int Value);
  bool GetTabVisible() const { return FTabVisible; }
  void SetTabVisible(bool Value);
  // Putting the sheet on a page control (also from a form file) makes it one of its pages.
  void SetParent(TWinControl* AParent) override;

protected:
  void WndProc(TMessage& Message) override;

private:
  friend class TPageControl;
  TPageControl* FPageControl = nullptr;
  bool FTabVisible = true;
};

class TPageControl : public TWinControl {
  VCL_DECLARE_CLASS(TPageControl, TWinControl)
public:
  static constexpr int TabHeight = 20;

  explicit TPageControl(TComponent* AOwner);
  ~TPageControl() override;
  int GetPageCount() const { return static_cast<int>(FPages.size()); }
  TTabSheet* GetPages(int Index) const;
  TTabSheet* GetActivePage() const { return FActivePage; }
  void SetActivePage(TTabSheet* Page);
  int GetActivePageIndex() const;
  void SetActivePageIndex(int Index);
  // The index of the selected tab among the visible tabs, -1 for none.
  int GetTabIndex() const;
  void SetTabIndex(int Value);
  // Moves to the next (previous) page with a visible tab, wrapping around.
  void SelectNextPage(bool GoForward);
  TTabSheet* FindNextPage(TTabSheet* CurPage, bool GoForward, bool CheckTabVisible) const;
  // The rectangle of the tab of page Index in the client area (empty for a hidden tab).
  TRect GetTabRect(int Index) const;

  const TNotifyEvent& GetOnChange() const { return FOnChange; }
  void SetOnChange(TNotifyEvent Value) { FOnChange = std::move(Value); }
  const TTabChangingEvent& GetOnChanging() const { return FOnChanging; }
  void SetOnChanging(TTabChangingEvent Value) { FOnChanging = std::move(Value); }

  void DefaultHandler(TMessage& Message) override;
  TRect GetDisplayRect() const;

protected:
  // A tab picked by the user: OnChanging may refuse, OnChange follows the switch.
  virtual bool CanChange();
  virtual void Change();
  void Notification(TComponent* AComponent, TOperation Operation) override;

  TNotifyEvent FOnChange;
  TTabChangingEvent FOnChanging;

private:
  friend class TTabSheet;
  void InsertPage(TTabSheet* Page);
  void RemovePage(TTabSheet* Page);
  void ShowPages();
  void UserSelect(TTabSheet* Page);
  std::vector<TTabSheet*> FPages;
  TTabSheet* FActivePage = nullptr;
};

} // namespace vcl
