// A list of actions a widget runs: the click list of a button, a slider's value change.
//
// Actions set up by the scene (persistent) stay; actions added by code can be removed, one by
// its id or all at once. Invoke runs the scene's actions, then the code-added ones, each in the
// order added, over the list as it was when Invoke began: an action that removes actions (a
// panel that closes and resets itself) does not cut the running list short.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

template <class... Args> class UiEvent {
  public:
    using Action = std::function<void(Args...)>;
    using ListenerId = uint64_t;

    void AddPersistentListener(Action action) { persistent.push_back(std::move(action)); }
    ListenerId AddListener(Action action)
    {
        ListenerId id = nextId++;
        added.push_back({id, std::move(action)});
        return id;
    }
    void RemoveListener(ListenerId id)
    {
        std::erase_if(added, [id](const Entry& e) { return e.id == id; });
    }
    // Removes every code-added action; the scene's stay.
    void RemoveAllListeners() { added.clear(); }
    int listenerCount() const { return static_cast<int>(added.size()); }
    int persistentListenerCount() const { return static_cast<int>(persistent.size()); }

    void Invoke(Args... args) const
    {
        if (persistent.empty() && added.empty()) return;
        std::vector<Action> calls;
        calls.reserve(persistent.size() + added.size());
        for (const auto& a : persistent)
            calls.push_back(a);
        for (const auto& e : added)
            calls.push_back(e.action);
        for (auto& call : calls)
            if (call) call(args...);
    }

  private:
    struct Entry {
        ListenerId id;
        Action action;
    };
    std::vector<Action> persistent;
    std::vector<Entry> added;
    ListenerId nextId = 1;
};
