/*
 * Implements the object model that every component shares. Each class has one TClassInfo, whose
 * published properties are registered on first query and merged with its ancestors' into a cached
 * list. Components form an ownership tree: an owner lists its children in FComponents and deletes
 * them when it is destroyed. Free notifications link two components in both directions, so each is
 * told when the other is destroyed. Components also keep event handlers keyed by name, and a
 * global registry maps class names, ignoring case, to class information for form files.
 */
#include "vcl/Classes.h"

#include "vcl/TypInfo.h"

#include <algorithm>
#include <unordered_map>

namespace vcl {

namespace {
// Folds only ASCII capitals; every other byte compares as it is.
char LowerAscii(char C) { return (C >= 'A' && C <= 'Z') ? static_cast<char>(C - 'A' + 'a') : C; }

String LowerIdent(const String& S) {
  String R = S;
  for (char& C : R) C = LowerAscii(C);
  return R;
}
} // namespace

bool SameIdent(const String& A, const String& B) {
  if (A.size() != B.size()) return false;
  for (size_t I = 0; I < A.size(); ++I)
    if (LowerAscii(A[I]) != LowerAscii(B[I])) return false;
  return true;
}

// An identifier starts with an ASCII letter or underscore and goes on with those or digits; e.g.
// "_btn1" passes, while "1btn" and "" fail.
bool IsValidIdent(const String& Ident) {
  if (Ident.empty()) return false;
  auto Alpha = [](char C) { return (C >= 'A' && C <= 'Z') || (C >= 'a' && C <= 'z') || C == '_'; };
  if (!Alpha(Ident[0])) return false;
  return std::all_of(Ident.begin() + 1, Ident.end(),
                     [&](char C) { return Alpha(C) || (C >= '0' && C <= '9'); });
}

TClassInfo::TClassInfo(const char* AName, TClass AParent, TCreator ACreate, TRegistrar ARegister)
    : Name(AName), Parent(AParent), Create(ACreate), FRegister(ARegister) {}

TClassInfo::~TClassInfo() = default;

bool TClassInfo::InheritsFrom(TClass Other) const {
  for (TClass C = this; C; C = C->Parent)
    if (C == Other) return true;
  return false;
}

void TClassInfo::EnsureProps() const {
  // Registration runs once even when queries come at the same time. The const_cast is needed
  // because the fields filled here belong to a const class info.
  std::call_once(FOnce, [this] {
    if (FRegister) FRegister(const_cast<TClassInfo&>(*this));
  });
}

TPropInfo& TClassInfo::AddProp(std::unique_ptr<TPropInfo> Prop) {
  Prop->Declarer = this;
  // NameIndex is the property's position among this class's own properties.
  Prop->NameIndex = static_cast<int>(FOwn.size());
  FOwn.push_back(Prop.get());
  FOwned.push_back(std::move(Prop));
  return *FOwned.back();
}

const std::vector<PPropInfo>& TClassInfo::OwnProps() const {
  EnsureProps();
  return FOwn;
}

const std::vector<PPropInfo>& TClassInfo::AllProps() const {
  std::call_once(FAllOnce, [this] {
    // Starts from the parent's finished list, so ancestors are always merged first.
    if (Parent) FAll = Parent->AllProps();
    for (PPropInfo P : OwnProps()) {
      auto It =
          std::find_if(FAll.begin(), FAll.end(), [&](PPropInfo Q) { return SameIdent(Q->Name, P->Name); });
      // E.g. a parent with [Name, Tag] and a child publishing Tag and Caption give [Name, Tag (the
      // child's), Caption].
      if (!P->Published) {
        // An unpublished redeclaration hides what an ancestor published.
        if (It != FAll.end()) FAll.erase(It);
      } else if (It != FAll.end()) {
        *It = P;
      } else {
        FAll.push_back(P);
      }
    }
  });
  return FAll;
}

// Searches published properties only and ignores case.
PPropInfo TClassInfo::FindProp(const String& PropName) const {
  for (PPropInfo P : AllProps())
    if (SameIdent(P->Name, PropName)) return P;
  return nullptr;
}

PPropInfo TClassInfo::FindDeclaredProp(const String& PropName) const {
  for (TClass C = this; C; C = C->Parent) {
    const auto& Own = C->OwnProps();
    // Walks from this class upward and, within each class, from the latest registration back, so
    // the most derived and latest declaration wins.
    for (auto It = Own.rbegin(); It != Own.rend(); ++It)
      if (SameIdent((*It)->Name, PropName)) return *It;
  }
  return nullptr;
}

TClass TObject::StaticClass() {
  // The root class has no parent, so InheritsFrom walks stop here; it has no creator and no
  // properties.
  static const TClassInfo Info("TObject", nullptr, nullptr, nullptr);
  return &Info;
}

VCL_IMPLEMENT_CLASS(TPersistent, false) {}

VCL_IMPLEMENT_CLASS(TBasicAction, false) {}
bool TBasicAction::HandlesTarget(TObject*) { return false; }
void TBasicAction::ExecuteTarget(TObject*) {}
void TBasicAction::UpdateTarget(TObject*) {}

void TPersistent::Assign(const TPersistent* Source) {
  if (!Source) throw EConvertError("Cannot assign a nil to a " + ClassName());
  // A class whose Assign override knows the source copies it itself; a call that reaches this base
  // asks the source instead, whose default AssignTo raises.
  Source->AssignTo(this);
}

void TPersistent::AssignTo(TPersistent* Dest) const {
  throw EConvertError("Cannot assign a " + ClassName() + " to a " +
                      (Dest ? Dest->ClassName() : String("nil")));
}

String TPersistent::GetNamePath() const { return ClassName(); }

VCL_IMPLEMENT_CLASS(TComponent, false) {
  P.Property("Name", &TComponent::GetName, &TComponent::SetName).NotStored();
  P.Property("Tag", &TComponent::GetTag, &TComponent::SetTag).Default(0);
}

TComponent::TComponent(TComponent* AOwner) {
  // Joining the owner goes through InsertComponent, so the name is checked against the owner's
  // other components.
  if (AOwner) AOwner->InsertComponent(this);
}

TComponent::~TComponent() {
  // The flag is set first, so the components notified below can see IsDestroying.
  Destroying();
  // Tell every component that asked about this one; each removes its references.
  while (!FFreeNotifies.empty()) {
    TComponent* Other = FFreeNotifies.back();
    FFreeNotifies.pop_back();
    // The back link is removed before Notification, so the default RemoveFreeNotification finds
    // nothing left, and the list shrinks by one each pass.
    auto& Back = Other->FFreeNotifies;
    Back.erase(std::remove(Back.begin(), Back.end(), this), Back.end());
    Other->Notification(this, opRemove);
  }
  // Owned components are destroyed before this one leaves its owner.
  DestroyComponents();
  if (FOwner) FOwner->RemoveComponent(this);
}

TComponent* TComponent::GetComponents(int Index) const {
  if (Index < 0 || Index >= GetComponentCount())
    throw EListError("List index out of bounds (" + std::to_string(Index) + ")");
  return FComponents[static_cast<size_t>(Index)];
}

int TComponent::GetComponentIndex() const {
  if (!FOwner) return -1;
  auto& L = FOwner->FComponents;
  auto It = std::find(L.begin(), L.end(), this);
  return It == L.end() ? -1 : static_cast<int>(It - L.begin());
}

TComponent* TComponent::FindComponent(const String& AName) const {
  // Unnamed components are never found, even though many may share the empty name.
  if (AName.empty()) return nullptr;
  for (TComponent* C : FComponents)
    if (SameIdent(C->FName, AName)) return C;
  return nullptr;
}

void TComponent::ValidateRename(TComponent* AComponent, const String& /*CurName*/, const String& NewName) {
  // Empty names never clash. A component matching its own name, e.g. in another letter case, is
  // allowed.
  if (!NewName.empty()) {
    TComponent* Existing = FindComponent(NewName);
    if (Existing && Existing != AComponent)
      throw EComponentError("A component named " + NewName + " already exists");
  }
}

void TComponent::SetName(const String& NewName) {
  if (FName == NewName) return;
  if (!NewName.empty() && !IsValidIdent(NewName))
    throw EComponentError("'" + NewName + "' is not a valid component name");
  // Without an owner, the name is checked against this component's own children, with none
  // excluded.
  if (FOwner)
    FOwner->ValidateRename(this, FName, NewName);
  else
    ValidateRename(nullptr, FName, NewName);
  FName = NewName;
}

void TComponent::Insert(TComponent* AComponent) {
  FComponents.push_back(AComponent);
  AComponent->FOwner = this;
}

void TComponent::Remove(TComponent* AComponent) {
  AComponent->FOwner = nullptr;
  FComponents.erase(std::remove(FComponents.begin(), FComponents.end(), AComponent), FComponents.end());
}

void TComponent::InsertComponent(TComponent* AComponent) {
  if (AComponent->FOwner == this) return;
  // A named component is checked before it leaves its old owner, so a clash raises and leaves it
  // where it was.
  if (!AComponent->FName.empty()) ValidateRename(AComponent, "", AComponent->FName);
  if (AComponent->FOwner) AComponent->FOwner->RemoveComponent(AComponent);
  Insert(AComponent);
  // A component joining a designing owner enters design mode together with everything it owns.
  if (FComponentState.Contains(csDesigning)) AComponent->SetDesigning(true);
  Notification(AComponent, opInsert);
}

void TComponent::RemoveComponent(TComponent* AComponent) {
  if (AComponent->FOwner != this) return;
  // The owner is notified while the child is still listed.
  Notification(AComponent, opRemove);
  Remove(AComponent);
}

void TComponent::DestroyComponents() {
  while (!FComponents.empty()) {
    TComponent* C = FComponents.back();
    // Remove clears the child's owner first, so its destructor does not call back into
    // RemoveComponent.
    Remove(C);
    delete C;
  }
}

void TComponent::Destroying() { FComponentState.Include(csDestroying); }

void TComponent::SetDesigning(bool Value, bool SetChildren) {
  SetComponentStateFlag(csDesigning, Value);
  if (SetChildren)
    for (TComponent* C : FComponents) C->SetDesigning(Value, true);
}

void TComponent::SetComponentStateFlag(TComponentStateItem Flag, bool On) {
  if (On)
    FComponentState.Include(Flag);
  else
    FComponentState.Exclude(Flag);
}

void TComponent::FreeNotification(TComponent* AComponent) {
  // Null and self are ignored, and a link already present is not added again on either side.
  if (!AComponent || AComponent == this) return;
  if (std::find(FFreeNotifies.begin(), FFreeNotifies.end(), AComponent) == FFreeNotifies.end())
    FFreeNotifies.push_back(AComponent);
  auto& Back = AComponent->FFreeNotifies;
  if (std::find(Back.begin(), Back.end(), this) == Back.end()) Back.push_back(this);
  FComponentState.Include(csFreeNotification);
}

void TComponent::RemoveNotification(TComponent* AComponent) {
  FFreeNotifies.erase(std::remove(FFreeNotifies.begin(), FFreeNotifies.end(), AComponent),
                      FFreeNotifies.end());
}

void TComponent::RemoveFreeNotification(TComponent* AComponent) {
  if (!AComponent) return;
  RemoveNotification(AComponent);
  AComponent->RemoveNotification(this);
}

void TComponent::Notification(TComponent* AComponent, TOperation Operation) {
  // The default reaction to a removed component drops both free-notification links. An override
  // keeps the two lists in step only if it calls this.
  if (Operation == opRemove && AComponent) RemoveFreeNotification(AComponent);
}

bool TComponent::ExecuteAction(TBasicAction*) { return false; }
bool TComponent::UpdateAction(TBasicAction*) { return false; }

void TComponent::RegisterHandler(const String& HandlerName, std::any Handler) {
  // Handler names and event property names are stored lower-cased, so lookups ignore case.
  FHandlers[LowerIdent(HandlerName)] = std::move(Handler);
}

const std::any* TComponent::FindHandler(const String& HandlerName) const {
  auto It = FHandlers.find(LowerIdent(HandlerName));
  return It == FHandlers.end() ? nullptr : &It->second;
}

String TComponent::GetEventHandlerName(const String& PropName) const {
  auto It = FEventNames.find(LowerIdent(PropName));
  return It == FEventNames.end() ? String() : It->second;
}

void TComponent::SetEventHandlerName(const String& PropName, const String& HandlerName) {
  // An empty handler name unbinds the event.
  if (HandlerName.empty())
    FEventNames.erase(LowerIdent(PropName));
  else
    FEventNames[LowerIdent(PropName)] = HandlerName;
}

void TComponent::BeginLoading() {
  FComponentState.Include(csLoading);
  FComponentState.Include(csReading);
}

void TComponent::EndReading() { FComponentState.Exclude(csReading); }

void TComponent::Loaded() { FComponentState.Exclude(csLoading); }

void TComponent::CancelLoading() {
  FComponentState.Exclude(csLoading);
  FComponentState.Exclude(csReading);
}

void TComponent::GetChildren(const std::function<void(TComponent*)>& Proc, TComponent* Root) {
  // Only the component being streamed as root lists the components it owns.
  if (Root != this) return;
  for (TComponent* C : FComponents) Proc(C);
}

namespace {
std::unordered_map<String, TClass>& ClassRegistry() {
  static std::unordered_map<String, TClass> Registry;
  return Registry;
}
} // namespace

void RegisterClass(TClass AClass) {
  // Registering a class whose name matches an earlier one in any letter case replaces the earlier
  // class.
  if (AClass) ClassRegistry()[LowerIdent(AClass->Name)] = AClass;
}

void RegisterClasses(std::initializer_list<TClass> Classes) {
  for (TClass C : Classes) RegisterClass(C);
}

void UnRegisterClass(TClass AClass) {
  if (!AClass) return;
  auto It = ClassRegistry().find(LowerIdent(AClass->Name));
  // Removes the entry only if the name still maps to this class, so a newer class registered under
  // the same name stays.
  if (It != ClassRegistry().end() && It->second == AClass) ClassRegistry().erase(It);
}

TClass GetClass(const String& ClassName) {
  auto It = ClassRegistry().find(LowerIdent(ClassName));
  return It == ClassRegistry().end() ? nullptr : It->second;
}

TClass FindClass(const String& ClassName) {
  TClass C = GetClass(ClassName);
  if (!C) throw EClassNotFound("Class " + ClassName + " not found");
  return C;
}

} // namespace vcl
