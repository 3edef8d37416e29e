#include "platform/system/BackgroundFileWriter.h"

#include "platform/core/Engine.h"
#include "platform/system/File.h"
#include "platform/system/StorageSync.h"

#include <algorithm>

BackgroundFileWriter::~BackgroundFileWriter()
{
    {
        std::unique_lock lock(mutex);
        WaitUntilWritten(lock);
        stopping = true;
    }
    changed.notify_all();
    if (thread.joinable()) thread.join();
}

void BackgroundFileWriter::Write(std::string path, Content content, Done done)
{
    if constexpr (WRITES_ON_THE_SPOT) {
        Job job{std::move(path), std::move(content), std::move(done)};
        finished.push_back(WriteOne(job));
        // A loop that rests until woken would otherwise hold the outcome until the next input.
        if (Engine* engine = Engine::current()) engine->RequestFrameIn(0);
        return;
    }
    {
        std::lock_guard lock(mutex);
        // An older content of the file that has not been started is of no use any more.
        std::erase_if(waiting, [&](const Job& job) { return job.path == path; });
        waiting.push_back({std::move(path), std::move(content), std::move(done)});
        if (!thread.joinable()) thread = std::thread([this] { WriteLoop(); });
    }
    changed.notify_all();
}

void BackgroundFileWriter::WaitUntilWritten(std::unique_lock<std::mutex>& lock)
{
    changed.wait(lock, [this] { return waiting.empty() && !writing; });
}

void BackgroundFileWriter::Flush()
{
    {
        std::unique_lock lock(mutex);
        WaitUntilWritten(lock);
    }
    Poll();
}

void BackgroundFileWriter::Poll()
{
    std::vector<Finished> ready;
    {
        std::lock_guard lock(mutex);
        ready.swap(finished);
    }
    // Outside the lock: a done may hand in the next write.
    for (Finished& f : ready)
        if (f.done) f.done(f.outcome);
}

bool BackgroundFileWriter::idle() const
{
    std::lock_guard lock(mutex);
    return waiting.empty() && !writing && finished.empty();
}

void BackgroundFileWriter::WriteLoop()
{
    std::unique_lock lock(mutex);
    for (;;) {
        changed.wait(lock, [this] { return stopping || !waiting.empty(); });
        if (waiting.empty()) return; // stopping, and everything is written
        Job job = std::move(waiting.front());
        waiting.pop_front();
        writing = true;
        lock.unlock();

        Finished result = WriteOne(job);
        job = {}; // the copy of the state goes before the lock is taken again

        lock.lock();
        finished.push_back(std::move(result));
        writing = false;
        changed.notify_all();
    }
}

BackgroundFileWriter::Finished BackgroundFileWriter::WriteOne(Job& job)
{
    Outcome outcome{.path = job.path};
    std::vector<uint8_t> bytes = job.content ? job.content(outcome.error) : std::vector<uint8_t>{};
    if (bytes.empty()) {
        if (outcome.error.empty()) outcome.error = "there is nothing to write";
    } else if (File::WriteAllBytes(job.path, bytes, &outcome.error, &outcome.errorCode) &&
               StorageSync::refused()) {
        outcome.error = "the storage refuses to keep the file";
        outcome.errorCode = StorageSync::NOT_KEPT;
    }
    return {std::move(outcome), std::move(job.done)};
}
