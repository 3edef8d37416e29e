// A part of the platform that plugs into the frame loop: input, physics, drawing, audio, ...
#pragma once

// How soon a part of the platform wants the next frame when frames come on demand: at once
// (something moves: a body, input, a camera feed), at the ambient pace (only what shows
// changed), or not before an event or a scheduled task.
enum class FrameNeed { Rest, Ambient, Now };

class EngineSubsystem {
public:
    virtual ~EngineSubsystem() = default;
    // Start of the frame: gather input events. Return false to ask the engine to quit.
    virtual bool BeginFrame() { return true; }
    // Before the FixedUpdate of every component, once per physics step.
    virtual void PhysicsStepStarting() {}
    // After the FixedUpdate of every component, once per physics step.
    virtual void PhysicsStep(float /*stepSeconds*/) {}
    // Something draws frames: the poses for drawing below are looked at.
    virtual bool drawsFrames() const { return false; }
    // Just before Draw, when something draws: what moves in physics steps takes the pose it has
    // stepFraction (0..1) of the way from the step before the last to the last one, so that
    // the picture moves evenly whether the frame held two steps or none.
    virtual void PoseForDrawing(float /*stepFraction*/) {}
    // Right after Draw: back to the stepped poses, the only ones game code ever sees.
    virtual void PoseAfterDrawing() {}
    // After LateUpdate: draw the frame.
    virtual void Draw() {}
    // After the end-of-frame work: present and pace.
    virtual void EndFrame() {}
    // Before the objects of the old scene go.
    virtual void SceneUnloading() {}
    // The app goes to the background (true) or comes back (false); before the components hear it.
    virtual void ApplicationPause(bool /*paused*/) {}
    // The graphics device lost its textures (a phone's GPU context was reset): upload again.
    virtual void DeviceReset() {}
    // After the frame: how soon this part wants the next one.
    virtual FrameNeed NextFrameNeed() const { return FrameNeed::Rest; }
    // Sleeps until an input event waits or the seconds have passed. False when this part
    // has no events to wait for.
    virtual bool WaitForEvents(double /*seconds*/) { return false; }
};
