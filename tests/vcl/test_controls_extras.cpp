/*
 * Checks that size constraints clamp a control's bounds and are applied again when changed, and
 * that a control's popup menu reference is cleared when the menu is deleted.
 */
#include "vcl/Controls.h"
#include "vcl/Forms.h"

#include <gtest/gtest.h>

using namespace vcl;

TEST(SizeConstraints, LimitTheBoundsAndReapplyWhenChanged) {
  TForm Form(nullptr);
  auto* C = new TCustomControl(&Form);
  C->SetParent(&Form);
  C->GetConstraints()->SetMinWidth(50);
  C->GetConstraints()->SetMaxHeight(20);
  C->SetBounds(0, 0, 10, 100);
  EXPECT_EQ(C->GetWidth(), 50);
  EXPECT_EQ(C->GetHeight(), 20);
  // Width had been raised to 50; a maximum of 40 now pulls it down below that minimum.
  C->GetConstraints()->SetMaxWidth(40); // below the minimum: the maximum wins, as applied last
  EXPECT_EQ(C->GetWidth(), 40);
}

TEST(PopupMenuReference, IsClearedWhenTheMenuGoes) {
  TForm Form(nullptr);
  auto* C = new TCustomControl(&Form);
  auto* Menu = new TPopupMenu(&Form);
  C->SetPopupMenu(Menu);
  EXPECT_EQ(C->GetPopupMenu(), Menu);
  delete Menu;
  EXPECT_EQ(C->GetPopupMenu(), nullptr);
}
