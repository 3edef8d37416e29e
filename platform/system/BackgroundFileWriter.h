// Writes whole files on a thread of its own, each atomically (File::WriteAllBytes), so that the
// frame never waits for the disk. Per path only the newest content counts: one still waiting
// when a newer one comes is dropped unwritten. What became of each write is handed back on the
// thread that polls (the frame loop), never on the writing thread. Where the program has no
// threads (a browser build without them), each write is done on the spot instead, and its outcome
// still waits for the next Poll.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class BackgroundFileWriter {
  public:
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    static constexpr bool WRITES_ON_THE_SPOT = true;
#else
    static constexpr bool WRITES_ON_THE_SPOT = false;
#endif

    struct Outcome {
        std::string path;
        int errorCode = 0; // the errno that stopped the write, 0 for none
        std::string error; // why it was not written; empty when it was
        bool written() const { return error.empty(); }
    };
    // Makes the content on the writing thread: a copy of the live state is all the caller
    // pays for. An empty result is not written; why says why.
    using Content = std::function<std::vector<uint8_t>(std::string& why)>;
    using Done = std::function<void(const Outcome&)>;

    BackgroundFileWriter() = default;
    // Finishes every write handed in (their outcomes are not delivered), then ends the thread.
    ~BackgroundFileWriter();
    BackgroundFileWriter(const BackgroundFileWriter&) = delete;
    BackgroundFileWriter& operator=(const BackgroundFileWriter&) = delete;

    // Queues the write; a write of the same path still waiting is dropped with its done.
    void Write(std::string path, Content content, Done done = {});
    // Waits until every write handed in is on the disk or has failed, then delivers the outcomes.
    void Flush();
    // Delivers the outcomes of the writes finished so far, in the order they finished; never
    // waits.
    void Poll();
    // Nothing waits, nothing is being written, no outcome is left to deliver.
    bool idle() const;

  private:
    struct Job {
        std::string path;
        Content content;
        Done done;
    };
    struct Finished {
        Outcome outcome;
        Done done;
    };
    void WriteLoop();
    // Makes the job's content and writes it; what became of it, with the job's done.
    static Finished WriteOne(Job& job);
    void WaitUntilWritten(std::unique_lock<std::mutex>& lock);

    mutable std::mutex mutex;
    std::condition_variable changed;
    std::deque<Job> waiting;
    std::vector<Finished> finished;
    bool writing = false;
    bool stopping = false;
    std::thread thread; // started with the first write
};
