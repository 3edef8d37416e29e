// The screen's open dialogs, in the order they opened: the last one is on top, drawn over the
// others and the only one Back and the keyboard act on. Dialogs push and pop themselves as they
// are switched on and off (Dialog); callers find them here by name or by type.
#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/Dialog.h"

#include <string_view>
#include <vector>

class DialogStack {
  public:
    // Puts the dialog on top and raises it in the hierarchy over every dialog already open, so
    // nothing ever opens beneath another dialog.
    static void Push(Dialog& dialog);
    static void Pop(Dialog& dialog);

    // The dialog on top; null when none is open.
    static Dialog* Top();
    static bool AnyOpen() { return Top() != nullptr; }
    // Open ones, the bottom first.
    static std::vector<Dialog*> Open();
    // The open dialog of that object name, top-most first; null when none.
    static Dialog* Find(std::string_view name);
    // The top-most open dialog whose object carries a T; null when none.
    template <class T> static T* FindOpen()
    {
        std::vector<Dialog*> all = Open();
        for (auto it = all.rbegin(); it != all.rend(); ++it)
            if (T* found = (*it)->gameObject().GetComponent<T>()) return found;
        return nullptr;
    }

    // What Back does: the top dialog closes or gives its safe answer (true); false when none
    // is open or the top one stays, and the screen's own Back goes on (above it).
    static bool Back();

  private:
    static void RaiseOverOpenDialogs(Dialog& dialog);
    static bool HoldsOpenDialog(const Transform& branch, const Dialog& except);
};
