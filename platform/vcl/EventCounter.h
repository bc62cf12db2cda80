#pragma once
// TEventCounter counts the calls of an event property of any component, found by name through
// the type information (like a signal spy). The handler that was bound before keeps running after
// the count, and comes back when the counter goes away.

#include "vcl/Controls.h"

#include <memory>

namespace vcl {

class TEventCounter {
public:
  struct TCall {
    TObject* Sender = nullptr;
    Word Key = 0;      // TKeyEvent: the key as received
    Char Ch = 0;       // TKeyPressEvent: the character as received
    TShiftState Shift; // key and mouse events
    int X = 0, Y = 0;  // mouse events
  };

  // Hooks Instance's event EventName (TNotifyEvent, TKeyEvent, TKeyPressEvent, TMouseEvent,
  // TMouseMoveEvent). Raises EPropertyError "Property X does not exist" for an unknown name and
  // "Invalid property type: T" for an event of another shape or a property that is no event.
  TEventCounter(TObject* Instance, const String& EventName);
  ~TEventCounter();
  TEventCounter(const TEventCounter&) = delete;
  TEventCounter& operator=(const TEventCounter&) = delete;

  int Count() const { return static_cast<int>(FCalls.size()); }
  std::vector<TObject*> Senders() const;
  const std::vector<TCall>& Calls() const { return FCalls; }
  void Clear() { FCalls.clear(); }

private:
  class TWatcher;
  template <class F, class Hook>
  bool TryHook(const std::any& Previous, Hook MakeHook);

  TObject* FInstance;
  PPropInfo FProp;
  std::any FPrevious;
  std::vector<TCall> FCalls;
  std::unique_ptr<TWatcher> FWatcher;
  std::shared_ptr<bool> FAlive;
};

} // namespace vcl
