/*
 * Tests the component layer and the runtime type information built on it. TWatcher and its
 * descendants declare published properties in VCL_IMPLEMENT_CLASS blocks, with defaults, stored
 * predicates, type overrides, hiding and republishing. The tests then read and write those
 * properties by name and check their order, type names and stored state. Component tests cover
 * ownership, free notification between components, name validation and design-mode propagation.
 */
#include "vcl/TypInfo.h"

#include <gtest/gtest.h>

using namespace vcl;

namespace sample {

// Gives the byte-sized enum TShade and its set type TShades type info, so the Shade and Shades
// properties can be set and read by name.
VCL_ENUM(TShade, uint8_t, shLight, shMedium, shDark)
VCL_SET_TYPEINFO(TShades, TShade)

// A component that keeps a reference to another one, as a control keeps its data source.
class TWatcher : public TComponent {
  VCL_DECLARE_CLASS(TWatcher, TComponent)
public:
  using TComponent::TComponent;
  TComponent* GetPeer() const { return FPeer; }
  // Moves the free-notification subscription from the old peer to the new one, so only the current
  // peer calls Notification when it is destroyed. The early return avoids unsubscribing and
  // resubscribing the same peer.
  void SetPeer(TComponent* Value) {
    if (Value == FPeer) return;
    if (FPeer) FPeer->RemoveFreeNotification(this);
    FPeer = Value;
    if (FPeer) FPeer->FreeNotification(this);
  }
  int32_t GetCount() const { return FCount; }
  void SetCount(int32_t V) { FCount = V; }
  int32_t GetColor() const { return FColor; }
  void SetColor(int32_t V) { FColor = V; }
  TShade GetShade() const { return FShade; }
  void SetShade(TShade V) { FShade = V; }
  TShades GetShades() const { return FShades; }
  void SetShades(TShades V) { FShades = V; }
  const String& GetCaption() const { return FCaption; }
  void SetCaption(const String& V) { FCaption = V; }
  double GetWhen() const { return FWhen; }
  void SetWhen(double V) { FWhen = V; }
  Currency GetAmount() const { return FAmount; }
  void SetAmount(Currency V) { FAmount = V; }
  String GetVersion() const { return "1.0"; }
  const String& GetTitle() const { return FTitle; }
  void SetTitle(const String& V) { FTitle = V; }
  // Used as Caption's stored predicate, so a caption of "auto" is reported as not stored even
  // though Caption declares no default.
  bool StoreCaption() const { return FCaption != "auto"; }
  TNotifyEvent FOnChange;
  int Removed = 0;

protected:
  // Clears the peer reference when that peer is being removed. Removed counts these clears, and
  // the tests expect exactly one per destroyed peer.
  void Notification(TComponent* AComponent, TOperation Operation) override {
    inherited::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == FPeer) {
      FPeer = nullptr;
      ++Removed;
    }
  }

private:
  TComponent* FPeer = nullptr;
  int32_t FCount = 3;
  int32_t FColor = 0;
  TShade FShade = shMedium;
  TShades FShades;
  String FCaption;
  double FWhen = 0;
  Currency FAmount;
  String FTitle;
};

PTypeInfo ColorType() {
  // Built once on the first call and then shared. It gives Color the type name "TColor" over the
  // full signed 32-bit range while its accessors stay plain int32_t.
  static const PTypeInfo T = MakeOrdTypeInfo("TColor", tkInteger, otSLong, INT32_MIN, INT32_MAX);
  return T;
}

// With the flag true, the class gets a Create factory. TSubWatcher, registered with false, has
// none, as the registry test checks.
VCL_IMPLEMENT_CLASS(TWatcher, true) {
  P.Property("Peer", &TWatcher::GetPeer, &TWatcher::SetPeer);
  // The default 3 matches FCount's initial value, so a fresh watcher reports Count as not stored
  // until it changes, for example to 4.
  P.Property("Count", &TWatcher::GetCount, &TWatcher::SetCount).Default(3);
  P.Property("Color", &TWatcher::GetColor, &TWatcher::SetColor, ColorType()).Default(0);
  P.Property("Shade", &TWatcher::GetShade, &TWatcher::SetShade).Default(shMedium);
  P.Property("Shades", &TWatcher::GetShades, &TWatcher::SetShades).Default(0);
  P.Property("Caption", &TWatcher::GetCaption, &TWatcher::SetCaption).Stored([](const TObject* O) {
    return static_cast<const TWatcher*>(O)->StoreCaption();
  });
  P.Property("When", &TWatcher::GetWhen, &TWatcher::SetWhen, TypeInfos::TDateTime()).DefaultFloat(0);
  // No default is declared, yet the stored test expects a zero amount to count as not stored and
  // an amount of 2 to count as stored.
  P.Property("Amount", &TWatcher::GetAmount, &TWatcher::SetAmount);
  // NoDefault makes Title stored even while it is empty.
  P.Property("Title", &TWatcher::GetTitle, &TWatcher::SetTitle).NoDefault();
  // Read-only and never stored. Writing it through SetStrProp throws EPropertyError.
  P.Property("Version", &TWatcher::GetVersion).NotStored();
  P.Event("OnChange", &TWatcher::FOnChange);
}

class TSubWatcher : public TWatcher {
  VCL_DECLARE_CLASS(TSubWatcher, TWatcher)
public:
  using TWatcher::TWatcher;
  int32_t GetExtra() const { return 7; }
};

VCL_IMPLEMENT_CLASS(TSubWatcher, false) {
  P.Property("Extra", &TSubWatcher::GetExtra);
  // Redeclared with another default: keeps the ancestor's position.
  P.Property("Count", &TWatcher::GetCount, &TWatcher::SetCount).Default(5);
}

} // namespace sample

using namespace sample;

// FindComponent matches names case-insensitively. Deleting B removes it from Root's list and,
// through the subscription made in SetPeer, clears A's peer; A then shifts to index 0.
TEST(Component, OwnerDestroysOwnedComponentsAndNotifiesReferences) {
  auto Root = std::make_unique<TComponent>(nullptr);
  auto* A = new TWatcher(Root.get());
  auto* B = new TComponent(Root.get());
  A->SetName("A");
  B->SetName("B");
  A->SetPeer(B);
  EXPECT_EQ(Root->GetComponentCount(), 2);
  EXPECT_EQ(Root->FindComponent("b"), B);
  delete B;
  EXPECT_EQ(A->GetPeer(), nullptr);
  EXPECT_EQ(A->Removed, 1);
  EXPECT_EQ(Root->GetComponentCount(), 1);
  EXPECT_EQ(A->GetComponentIndex(), 0);
}

// Each watcher subscribes to the other although they have different owners, so a notification must
// cross owners.
TEST(Component, FreeNotificationWorksAcrossOwnersAndBothWays) {
  auto OwnerA = std::make_unique<TComponent>(nullptr);
  auto OwnerB = std::make_unique<TComponent>(nullptr);
  auto* W = new TWatcher(OwnerA.get());
  auto* Other = new TWatcher(OwnerB.get());
  W->SetPeer(Other);
  Other->SetPeer(W);
  OwnerA.reset(); // W goes; Other must forget it
  EXPECT_EQ(Other->GetPeer(), nullptr);
  EXPECT_EQ(Other->Removed, 1);
}

TEST(Component, NamesAreValidatedWithinTheOwner) {
  TComponent Root(nullptr);
  auto* A = new TComponent(&Root);
  auto* B = new TComponent(&Root);
  A->SetName("Edit1");
  // Names clash case-insensitively within one owner, so "EDIT1" conflicts with "Edit1". A name
  // that starts with a digit is also rejected.
  EXPECT_THROW(B->SetName("EDIT1"), EComponentError);
  EXPECT_THROW(B->SetName("1abc"), EComponentError);
  try {
    B->SetName("Edit1");
  } catch (const EComponentError& E) { EXPECT_EQ(E.Message(), "A component named Edit1 already exists"); }
  B->SetName("Edit2");
  EXPECT_EQ(B->GetName(), "Edit2");
}

TEST(Component, DesignModeReachesOwnedComponentsAndLaterInsertions) {
  TComponent Root(nullptr);
  auto* A = new TComponent(&Root);
  Root.SetDesigning(true);
  EXPECT_TRUE(A->IsDesigning());
  // The design flag is set on components already owned and also on one inserted after the flag was
  // set.
  auto* B = new TComponent(&Root);
  EXPECT_TRUE(B->IsDesigning());
}

TEST(ClassInfo, HierarchyQueriesAndRegistry) {
  TSubWatcher S(nullptr);
  EXPECT_EQ(S.ClassName(), "TSubWatcher");
  EXPECT_EQ(S.ClassParent(), TWatcher::StaticClass());
  EXPECT_TRUE(S.InheritsFrom(TComponent::StaticClass()));
  EXPECT_FALSE(TComponent(nullptr).InheritsFrom(TWatcher::StaticClass()));
  RegisterClass(TWatcher::StaticClass());
  EXPECT_EQ(GetClass("twatcher"), TWatcher::StaticClass());
  EXPECT_EQ(GetClass("TNothing"), nullptr);
  EXPECT_THROW(FindClass("TNothing"), EClassNotFound);
  // Lookup in the registry is case-insensitive. The factory then builds an ownerless TWatcher,
  // which the unique_ptr deletes.
  std::unique_ptr<TComponent> Made(FindClass("TWatcher")->Create(nullptr));
  EXPECT_EQ(Made->ClassName(), "TWatcher");
  EXPECT_EQ(TSubWatcher::StaticClass()->Create, nullptr);
  UnRegisterClass(TWatcher::StaticClass());
  EXPECT_EQ(GetClass("TWatcher"), nullptr);
}

TEST(TypInfo, PropertyListKeepsDeclarationOrderAndDistinctTypeNames) {
  TSubWatcher S(nullptr);
  std::vector<String> Names, Types;
  for (PPropInfo P : GetPropList(&S)) {
    Names.push_back(P->Name);
    Types.push_back(P->PropType->Name);
  }
  // The inherited Name and Tag come first, then TWatcher's properties in declaration order, with
  // TSubWatcher's Extra appended. The redeclared Count stays in fourth place.
  EXPECT_EQ(Names, (std::vector<String>{"Name", "Tag", "Peer", "Count", "Color", "Shade", "Shades", "Caption",
                                        "When", "Amount", "Title", "Version", "OnChange", "Extra"}));
  EXPECT_EQ(Types, (std::vector<String>{"string", "Integer", "TComponent", "Integer", "TColor", "TShade",
                                        "TShades", "string", "TDateTime", "Currency", "string", "string",
                                        "TNotifyEvent", "Integer"}));
  // Property lookup ignores case, and the descendant's entry carries its own default.
  EXPECT_EQ(GetPropInfo(&S, "count")->OrdDefault, 5);
  EXPECT_EQ(GetPropInfo(TWatcher::StaticClass(), "Count")->OrdDefault, 3);
}

TEST(TypInfo, ReadAndWriteByName) {
  TWatcher W(nullptr);
  SetOrdProp(&W, "Count", 42);
  EXPECT_EQ(W.GetCount(), 42);
  SetEnumProp(&W, "Shade", "SHDARK");
  EXPECT_EQ(W.GetShade(), shDark);
  EXPECT_EQ(GetEnumProp(&W, "Shade"), "shDark");
  // A set property is written as an ordinal through its bit mask.
  SetOrdProp(&W, "Shades", TShades{shLight, shDark}.Bits());
  EXPECT_TRUE(W.GetShades().Contains(shDark));
  SetStrProp(&W, "Caption", "hello");
  EXPECT_EQ(GetStrProp(&W, "caption"), "hello");
  // Currency keeps four decimal places in a scaled integer, so 12.3456 is stored as 123456 and
  // reads back unchanged.
  SetFloatProp(&W, "Amount", 12.3456L);
  EXPECT_EQ(W.GetAmount().Value, 123456);
  EXPECT_EQ(GetFloatProp(&W, "Amount"), 12.3456L);
  TComponent Peer(nullptr);
  SetObjectProp(&W, "Peer", &Peer);
  EXPECT_EQ(GetObjectProp(&W, "Peer"), &Peer);
  TWatcher NotAComponentOfTheRightKind(nullptr);
  EXPECT_THROW(SetOrdProp(&W, "Nope", 1), EPropertyError);
  // A string written to an integer property, a write to a read-only property and an unknown enum
  // name all throw instead of being ignored.
  EXPECT_THROW(SetStrProp(&W, "Count", "x"), EPropertyError);
  EXPECT_THROW(SetStrProp(&W, "Version", "2.0"), EPropertyError);
  EXPECT_THROW(SetEnumProp(&W, "Shade", "shBlack"), EPropertyError);
  // Detaches W from the stack component Peer, dropping the free-notification link before either
  // object is destroyed.
  SetObjectProp(&W, "Peer", nullptr);
}

TEST(TypInfo, StoredFollowsPredicateAndDefault) {
  TWatcher W(nullptr);
  struct Case {
    const char* Prop;
    bool Stored;
  };
  // For a fresh watcher, only Title counts as stored. Every other property is at its default, is
  // excluded by a predicate or flag, or is an empty reference or handler.
  for (Case C : {Case{"Count", false}, Case{"Shade", false}, Case{"Caption", false}, Case{"When", false},
                 Case{"Amount", false}, Case{"Title", true}, Case{"Version", false}, Case{"OnChange", false},
                 Case{"Peer", false}}) {
    EXPECT_EQ(IsStoredProp(&W, C.Prop), C.Stored) << C.Prop;
  }
  W.SetCount(4);
  W.SetAmount(Currency::FromInt(2));
  EXPECT_TRUE(IsStoredProp(&W, "Amount"));
  W.SetCaption("shown");
  EXPECT_TRUE(IsStoredProp(&W, "Caption"));
  // Count stays at 4, so it is still stored, while Caption goes back to "auto", so its predicate
  // turns storing off again.
  W.SetCaption("auto");
  W.FOnChange = [](TObject*) {};
  EXPECT_TRUE(IsStoredProp(&W, "Count"));
  EXPECT_FALSE(IsStoredProp(&W, "Caption"));
  EXPECT_TRUE(IsStoredProp(&W, "OnChange"));
}

TEST(TypInfo, EventsBindOnlyHandlersOfTheirType) {
  TWatcher W(nullptr);
  PPropInfo P = GetPropInfo(&W, "OnChange");
  int Calls = 0;
  EXPECT_TRUE(P->SetMethod(&W, std::any(TNotifyEvent([&](TObject*) { ++Calls; }))));
  W.FOnChange(&W);
  EXPECT_EQ(Calls, 1);
  // SetMethod returns false, without throwing, when the std::any holds a handler of another
  // signature.
  EXPECT_FALSE(P->SetMethod(&W, std::any(std::function<void(int)>())));
}

namespace sample {
// A base that registers a property without publishing it, and a descendant that publishes it.
class THiddenBase : public TComponent {
  VCL_DECLARE_CLASS(THiddenBase, TComponent)
public:
  using TComponent::TComponent;
  int32_t GetDepth() const { return FDepth; }
  void SetDepth(int32_t V) { FDepth = V; }

private:
  int32_t FDepth = 2;
};

VCL_IMPLEMENT_CLASS(THiddenBase, false) {
  // Depth is registered with its default but left unpublished, so reading it by name through
  // THiddenBase throws EPropertyError.
  P.Property("Depth", &THiddenBase::GetDepth, &THiddenBase::SetDepth).Default(2).Unpublished();
}

class TShownDepth : public THiddenBase {
  VCL_DECLARE_CLASS(TShownDepth, THiddenBase)
public:
  using THiddenBase::THiddenBase;
};

// Republish exposes the ancestor's Depth along with its default 2. A value of 9 therefore counts
// as stored.
VCL_IMPLEMENT_CLASS(TShownDepth, false) { P.Republish("Depth"); }
} // namespace sample

TEST(TypInfo, UnpublishedPropertiesStayHiddenUntilRepublished) {
  THiddenBase Base(nullptr);
  TShownDepth Shown(nullptr);
  EXPECT_FALSE(IsPublishedProp(&Base, "Depth"));
  EXPECT_THROW(GetOrdProp(&Base, "Depth"), EPropertyError);
  ASSERT_TRUE(IsPublishedProp(&Shown, "Depth"));
  SetOrdProp(&Shown, "Depth", 9);
  EXPECT_EQ(Shown.GetDepth(), 9);
  EXPECT_TRUE(IsStoredProp(&Shown, "Depth"));
  EXPECT_EQ(GetPropInfo(&Shown, "Depth")->OrdDefault, 2);
}

namespace sample {
class THidingWatcher : public TWatcher {
  VCL_DECLARE_CLASS(THidingWatcher, TWatcher)
public:
  using TWatcher::TWatcher;
};
// Hide takes Color off this class's published properties, while the other inherited properties
// such as Count stay published.
VCL_IMPLEMENT_CLASS(THidingWatcher, false) { P.Hide("Color"); }

class TShowingAgain : public THidingWatcher {
  VCL_DECLARE_CLASS(TShowingAgain, THidingWatcher)
public:
  using THidingWatcher::THidingWatcher;
};
// A descendant can bring a hidden property back, and it can then be written by name again.
VCL_IMPLEMENT_CLASS(TShowingAgain, false) { P.Republish("Color"); }
} // namespace sample

TEST(TypInfo, HiddenPropertiesLeaveThePublishedSurfaceUntilRepublished) {
  THidingWatcher H(nullptr);
  TShowingAgain S(nullptr);
  EXPECT_FALSE(IsPublishedProp(&H, "Color"));
  EXPECT_TRUE(IsPublishedProp(&H, "Count"));
  ASSERT_TRUE(IsPublishedProp(&S, "Color"));
  SetOrdProp(&S, "Color", 5);
  EXPECT_EQ(S.GetColor(), 5);
}
