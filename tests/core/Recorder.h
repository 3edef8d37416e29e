// Test fixture pieces: components and a subsystem that write what the engine did to one journal.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"

#include <string>
#include <vector>

inline std::vector<std::string>& Journal()
{
    static std::vector<std::string> lines;
    return lines;
}

inline void Note(const std::string& line)
{
    Journal().push_back(line);
}

// Notes every lifecycle step, prefixed with its object's name.
class Recorder : public Component {
  public:
    explicit Recorder(int order = 0) : order(order) {}
    int ExecutionOrder() const override { return order; }

  protected:
    void Awake() override { Note(Name() + ".Awake"); }
    void OnEnable() override { Note(Name() + ".OnEnable"); }
    void Start() override { Note(Name() + ".Start"); }
    void Update() override { Note(Name() + ".Update"); }
    void FixedUpdate() override { Note(Name() + ".FixedUpdate"); }
    void LateUpdate() override { Note(Name() + ".LateUpdate"); }
    void OnDisable() override { Note(Name() + ".OnDisable"); }
    void OnDestroy() override { Note(Name() + ".OnDestroy"); }

  private:
    std::string Name() const { return gameObject().name(); }
    int order;
};

// Marks the drawing step of the frame in the journal.
class DrawMarker : public EngineSubsystem {
  public:
    void Draw() override { Note("Draw"); }
};
