/*
 * Implements the event spy. The constructor reads the current handler through the type
 * information, tries each supported handler shape until one fits, and installs a wrapper that
 * appends a TCall to FCalls before forwarding to the old handler. The old handler is kept in
 * FPrevious and written back by the destructor. For a TComponent instance, a TWatcher clears the
 * shared FAlive flag when that component is destroyed, and the destructor then skips the restore.
 */
#include "vcl/EventCounter.h"

namespace vcl {

// Tells the counter when the hooked component is destroyed, so that the counter does not touch
// it afterwards.
class TEventCounter::TWatcher : public TComponent {
public:
  // Built without an owner, so only the counter's unique_ptr holds it. FreeNotification makes the
  // target send opRemove here when it goes away.
  TWatcher(TComponent* Target, std::shared_ptr<bool> Alive)
      : TComponent(nullptr), FTarget(Target), FAlive(std::move(Alive)) {
    FTarget->FreeNotification(this);
  }

protected:
  // Only the removal of the watched target clears the flag. Other notifications pass only to the
  // base class.
  void Notification(TComponent* AComponent, TOperation Operation) override {
    TComponent::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == FTarget) *FAlive = false;
  }

private:
  TComponent* FTarget;
  std::shared_ptr<bool> FAlive;
};

// An empty Previous fits every shape and starts from an empty F, so SetMethod's refusal of a
// wrong-shaped wrapper decides the shape. A non-empty value of another type fails any_cast and
// rejects the shape.
template <class F, class Hook>
bool TEventCounter::TryHook(const std::any& Previous, Hook MakeHook) {
  F Prev;
  if (Previous.has_value()) {
    const F* P = std::any_cast<F>(&Previous);
    if (!P) return false;
    Prev = *P;
  }
  F Counting = MakeHook(Prev);
  // FPrevious is set only after SetMethod accepts, so a failed attempt leaves the counter
  // unchanged.
  if (!FProp->SetMethod(FInstance, std::any(Counting))) return false;
  FPrevious = std::any(Prev);
  return true;
}

TEventCounter::TEventCounter(TObject* Instance, const String& EventName)
    : FInstance(Instance), FProp(GetPropInfo(Instance, EventName)), FAlive(std::make_shared<bool>(true)) {
  if (!FProp) throw EPropertyError("Property " + EventName + " does not exist");
  if (!FProp->SetMethod || !FProp->GetMethod)
    throw EPropertyError("Invalid property type: " + FProp->PropType->Name);
  std::any Previous = FProp->GetMethod(Instance);
  // The wrappers hold a reference to FCalls and stay valid only while this counter lives; the
  // destructor swaps them out.
  auto& Calls = FCalls;
  bool Hooked = TryHook<TNotifyEvent>(Previous,
                                      [&Calls](TNotifyEvent Prev) -> TNotifyEvent {
                                        return [&Calls, Prev](TObject* Sender) {
                                          TCall C;
                                          C.Sender = Sender;
                                          Calls.push_back(C);
                                          if (Prev) Prev(Sender);
                                        };
                                      }) ||
                TryHook<TKeyEvent>(Previous,
                                   [&Calls](TKeyEvent Prev) -> TKeyEvent {
                                     // Key is recorded before the previous handler runs, so later
                                     // changes it makes are not seen.
                                     return [&Calls, Prev](TObject* Sender, Word& Key, TShiftState Shift) {
                                       TCall C;
                                       C.Sender = Sender;
                                       C.Key = Key;
                                       C.Shift = Shift;
                                       Calls.push_back(C);
                                       if (Prev) Prev(Sender, Key, Shift);
                                     };
                                   }) ||
                TryHook<TKeyPressEvent>(Previous,
                                        [&Calls](TKeyPressEvent Prev) -> TKeyPressEvent {
                                          return [&Calls, Prev](TObject* Sender, Char& Key) {
                                            TCall C;
                                            C.Sender = Sender;
                                            C.Ch = Key;
                                            Calls.push_back(C);
                                            if (Prev) Prev(Sender, Key);
                                          };
                                        }) ||
                TryHook<TMouseEvent>(Previous,
                                     [&Calls](TMouseEvent Prev) -> TMouseEvent {
                                       // The mouse button is passed on but not recorded in TCall.
                                       return [&Calls, Prev](TObject* Sender, TMouseButton Button,
                                                             TShiftState Shift, int X, int Y) {
                                         TCall C;
                                         C.Sender = Sender;
                                         C.Shift = Shift;
                                         C.X = X;
                                         C.Y = Y;
                                         Calls.push_back(C);
                                         if (Prev) Prev(Sender, Button, Shift, X, Y);
                                       };
                                     }) ||
                TryHook<TMouseMoveEvent>(Previous, [&Calls](TMouseMoveEvent Prev) -> TMouseMoveEvent {
                  return [&Calls, Prev](TObject* Sender, TShiftState Shift, int X, int Y) {
                    TCall C;
                    C.Sender = Sender;
                    C.Shift = Shift;
                    C.X = X;
                    C.Y = Y;
                    Calls.push_back(C);
                    if (Prev) Prev(Sender, Shift, X, Y);
                  };
                });
  if (!Hooked) throw EPropertyError("Invalid property type: " + FProp->PropType->Name);
  // Instances that are not components get no watcher, and FAlive stays true for the destructor.
  if (auto* Component = dynamic_cast<TComponent*>(Instance))
    FWatcher = std::make_unique<TWatcher>(Component, FAlive);
}

// Writes back FPrevious, which is an empty handler of the hooked type when none was bound before.
TEventCounter::~TEventCounter() {
  if (*FAlive) FProp->SetMethod(FInstance, FPrevious);
}

// Senders come in call order, with repeats kept.
std::vector<TObject*> TEventCounter::Senders() const {
  std::vector<TObject*> Result;
  for (const TCall& C : FCalls) Result.push_back(C.Sender);
  return Result;
}

} // namespace vcl
