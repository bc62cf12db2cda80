#pragma once
// The object model: class information, persistent objects and owned components.

#include "vcl/Types.h"

#include <any>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace vcl {

class TObject;
class TPersistent;
class TComponent;
class TBasicAction;
struct TClassInfo;
struct TPropInfo;
template <class T>
class TPublisher;

using TClass = const TClassInfo*;
using PPropInfo = const TPropInfo*;

using TNotifyEvent = std::function<void(TObject* Sender)>;

// Run-time description of a class: its name, its parent, how to create it by name and the
// properties it publishes. One instance exists per class, made on first use.
struct TClassInfo {
  using TCreator = TComponent* (*)(TComponent* Owner);
  using TRegistrar = void (*)(TClassInfo& Info);

  TClassInfo(const char* AName, TClass AParent, TCreator ACreate, TRegistrar ARegister);
  TClassInfo(const TClassInfo&) = delete;
  TClassInfo& operator=(const TClassInfo&) = delete;
  ~TClassInfo();

  String Name;
  TClass Parent;
  TCreator Create; // null when instances cannot be made by name

  bool InheritsFrom(TClass Other) const;
  // Properties declared by this class itself, in declaration order.
  const std::vector<PPropInfo>& OwnProps() const;
  // Every published property, ancestors' first, each name once (a redeclaration replaces the
  // ancestor's entry in place, keeping the ancestor's position).
  const std::vector<PPropInfo>& AllProps() const;
  PPropInfo FindProp(const String& Name) const; // case-insensitive; null when absent
  // Like FindProp, but also finds registered properties that are not published.
  PPropInfo FindDeclaredProp(const String& Name) const;

  // Used by TPublisher while the properties are registered.
  TPropInfo& AddProp(std::unique_ptr<TPropInfo> Prop);

private:
  void EnsureProps() const;
  TRegistrar FRegister;
  mutable std::once_flag FOnce;
  mutable std::once_flag FAllOnce;
  mutable std::vector<std::unique_ptr<TPropInfo>> FOwned;
  mutable std::vector<PPropInfo> FOwn;
  mutable std::vector<PPropInfo> FAll;
};

namespace detail {
template <class T, bool Creatable>
constexpr TClassInfo::TCreator CreatorFor() {
  if constexpr (Creatable && std::is_base_of_v<TComponent, T>) {
    return [](TComponent* Owner) -> TComponent* { return new T(Owner); };
  } else {
    return nullptr;
  }
}
} // namespace detail

// Put at the top of a class body: gives the class its run-time class information, the
// `inherited` alias of the classic language and a hook that registers its published properties.
// The class body continues with private access.
#define VCL_DECLARE_CLASS(Self, Parent)                                                                      \
public:                                                                                                      \
  using inherited = Parent;                                                                                  \
  static ::vcl::TClass StaticClass();                                                                        \
  ::vcl::TClass ClassType() const override { return StaticClass(); }                                         \
                                                                                                             \
private:                                                                                                     \
  friend class ::vcl::TPublisher<Self>;                                                                      \
  static void PublishProperties(::vcl::TPublisher<Self>& P);

// Put in the class's source file (inside its namespace), followed by the body that registers the
// published properties in declaration order: `VCL_IMPLEMENT_CLASS(TEdit, true) { P.Property(...); }`.
// Creatable classes can be made by name (form files, the class registry); they must be components.
#define VCL_IMPLEMENT_CLASS(Self, Creatable)                                                                 \
  ::vcl::TClass Self::StaticClass() {                                                                        \
    static const ::vcl::TClassInfo Info(#Self, inherited::StaticClass(),                                     \
                                        ::vcl::detail::CreatorFor<Self, Creatable>(),                        \
                                        [](::vcl::TClassInfo& I) {                                           \
                                          ::vcl::TPublisher<Self> Publisher(I);                              \
                                          Self::PublishProperties(Publisher);                                \
                                        });                                                                  \
    return &Info;                                                                                            \
  }                                                                                                          \
  void Self::PublishProperties([[maybe_unused]] ::vcl::TPublisher<Self>& P)

class TObject {
public:
  TObject() = default;
  TObject(const TObject&) = delete;
  TObject& operator=(const TObject&) = delete;
  virtual ~TObject() = default;

  static TClass StaticClass();
  virtual TClass ClassType() const { return StaticClass(); }
  const String& ClassName() const { return ClassType()->Name; }
  TClass ClassParent() const { return ClassType()->Parent; }
  bool InheritsFrom(TClass AClass) const { return ClassType()->InheritsFrom(AClass); }
};

// An object that can copy itself from another of a compatible class and be streamed.
class TPersistent : public TObject {
  VCL_DECLARE_CLASS(TPersistent, TObject)
public:
  // Copies Source into this object; raises EConvertError "Cannot assign a X to a Y" when
  // neither side knows how.
  virtual void Assign(const TPersistent* Source);
  // The owner in the sense of streaming (a sub-object's component), used for name paths.
  virtual TPersistent* GetPersistentOwner() const { return nullptr; }
  virtual String GetNamePath() const;

protected:
  virtual void AssignTo(TPersistent* Dest) const;
};

enum TComponentStateItem : uint8_t {
  csLoading,
  csReading,
  csWriting,
  csDestroying,
  csDesigning,
  csAncestor,
  csUpdating,
  csFixups,
  csFreeNotification,
  csInline,
  csDesignInstance
};
using TComponentState = Set<TComponentStateItem>;

enum TOperation : uint8_t { opInsert, opRemove };

enum TAlignment : uint8_t { taLeftJustify, taRightJustify, taCenter };
enum TBiDiMode : uint8_t { bdLeftToRight, bdRightToLeft, bdRightToLeftNoAlign, bdRightToLeftReadingOnly };

// A named object in an ownership tree. The owner destroys the components it owns; components
// that asked for free notification are told when a component goes away.
class TComponent : public TPersistent {
  VCL_DECLARE_CLASS(TComponent, TPersistent)
public:
  explicit TComponent(TComponent* AOwner);
  ~TComponent() override;

  TComponent* GetOwner() const { return FOwner; }
  TPersistent* GetPersistentOwner() const override { return FOwner; }
  String GetNamePath() const override { return FName; }

  const String& GetName() const { return FName; }
  // Raises EComponentError for a text that is not an identifier or a name the owner already holds.
  virtual void SetName(const String& NewName);
  Integer GetTag() const { return FTag; }
  void SetTag(Integer Value) { FTag = Value; }

  int GetComponentCount() const { return static_cast<int>(FComponents.size()); }
  TComponent* GetComponents(int Index) const;
  int GetComponentIndex() const;
  TComponent* FindComponent(const String& AName) const; // case-insensitive; null when absent

  void InsertComponent(TComponent* AComponent);
  void RemoveComponent(TComponent* AComponent);
  void DestroyComponents();

  TComponentState GetComponentState() const { return FComponentState; }
  bool IsLoading() const { return FComponentState.Contains(csLoading); }
  bool IsDesigning() const { return FComponentState.Contains(csDesigning); }
  bool IsDestroying() const { return FComponentState.Contains(csDestroying); }
  // Puts this component (and, when asked, every component it owns) into or out of design mode.
  void SetDesigning(bool Value, bool SetChildren = true);
  void Destroying();

  // AComponent will be told (Notification with opRemove) when this component is destroyed, and
  // this one when AComponent is.
  void FreeNotification(TComponent* AComponent);
  void RemoveFreeNotification(TComponent* AComponent);

  virtual bool ExecuteAction(TBasicAction* Action);
  virtual bool UpdateAction(TBasicAction* Action);

  // Event handlers that form files bind by name: a root (a form) registers its handlers here,
  // each as the std::function of its event type.
  void RegisterHandler(const String& HandlerName, std::any Handler);
  const std::any* FindHandler(const String& HandlerName) const;
  // The handler name bound to an event property (set when a form file or a designer binds it).
  String GetEventHandlerName(const String& PropName) const;
  void SetEventHandlerName(const String& PropName, const String& HandlerName);

  // Hooks of the loading protocol, called by the form-file reader.
  void BeginLoading();   // sets csLoading and csReading
  void EndReading();     // clears csReading
  virtual void Loaded(); // clears csLoading; descendants finish their set-up after a read
  void CancelLoading();  // clears csLoading and csReading without Loaded, after a failed read

  // The components written as children of this one when Root is streamed: by default a root
  // writes the components it owns.
  virtual void GetChildren(const std::function<void(TComponent*)>& Proc, TComponent* Root);
  // Controls also sit in a parent tree beside the ownership tree; form files nest a control under
  // its parent and restore the relation through these before the control's properties are read.
  virtual bool HasParent() const { return false; }
  virtual TComponent* GetParentComponent() const { return nullptr; }
  virtual void SetParentComponent(TComponent*) {}

protected:
  virtual void Notification(TComponent* AComponent, TOperation Operation);
  virtual void ValidateRename(TComponent* AComponent, const String& CurName, const String& NewName);
  void SetComponentStateFlag(TComponentStateItem Flag, bool On);

private:
  void Insert(TComponent* AComponent);
  void Remove(TComponent* AComponent);
  void RemoveNotification(TComponent* AComponent);

  TComponent* FOwner = nullptr;
  String FName;
  Integer FTag = 0;
  std::vector<TComponent*> FComponents;
  std::vector<TComponent*> FFreeNotifies;
  TComponentState FComponentState;
  std::map<String, std::any> FHandlers;
  std::map<String, String> FEventNames;
};

// An action that controls and data links carry out on a target they pick; the base handles no
// target.
class TBasicAction : public TComponent {
  VCL_DECLARE_CLASS(TBasicAction, TComponent)
public:
  using TComponent::TComponent;
  virtual bool HandlesTarget(TObject* Target);
  virtual void ExecuteTarget(TObject* Target);
  virtual void UpdateTarget(TObject* Target);
};

// The class registry used by form files to create components by class name.
void RegisterClass(TClass AClass);
void RegisterClasses(std::initializer_list<TClass> Classes);
void UnRegisterClass(TClass AClass);
TClass GetClass(const String& ClassName);  // null when not registered
TClass FindClass(const String& ClassName); // raises EClassNotFound "Class X not found"

bool IsValidIdent(const String& Ident);
// Case-insensitive comparison of identifiers (ASCII letters).
bool SameIdent(const String& A, const String& B);

} // namespace vcl
