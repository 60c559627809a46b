#pragma once

#include "platform/render/picture_file.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace platform {

/// Decodes pictures ahead of need on worker threads, so a frame that wants a picture finds its
/// pixels ready. A request is a key and the work that makes its pixels (decoding files, drawing
/// layers together, scaling); only that runs there: textures are made by whoever takes the
/// result, on the frame thread. With no workers (a build without threads) a request is only
/// noted, and its work runs when it is taken.
class PictureDecoder {
public:
    /// `workers` threads, started at the first request.
    explicit PictureDecoder(int workers);
    /// Stops the workers; queued work is dropped, work under way is asked to stop (see Work)
    /// and the workers are waited for.
    ~PictureDecoder();
    PictureDecoder(const PictureDecoder&) = delete;
    PictureDecoder& operator=(const PictureDecoder&) = delete;

    /// Makes a key's pixels. Its DecodeStop turns true when nobody wants them any more (the
    /// last request released, the decoder cleared or destroyed); work that looks at it between
    /// its steps (decodePictureFile does) then ends early, and what it returns is dropped.
    using Work = std::function<DecodedPicture(const DecodeStop&)>;
    /// When a request's pixels are wanted. Background: later, not soon (the next level's
    /// pictures); Idle: whenever nothing else is to do (pictures nothing shows yet).
    enum class Priority { Soon, Background, Idle };
    /// Starts `work` for `key` unless that key is queued, under way or done and not yet taken;
    /// then it is only wanted once more (each request is one take), as soon as the most eager
    /// of its requests wants it. `work` must be safe on any thread. Background and idle work
    /// runs one at a time, and only while no sooner work waits (idle work also behind any
    /// background work), so its full-size pixels never pile up in memory.
    void request(const std::string& key, Work work, Priority priority);
    void request(const std::string& key, Work work, bool background = false) {
        request(key, std::move(work), background ? Priority::Background : Priority::Soon);
    }
    /// The picture of `key` for one of its requests (the last take gets the pixels, earlier
    /// ones a copy). Waits when its work is under way; work still queued runs right here, so
    /// the caller never waits behind other requests. Nothing when `key` has no request left.
    [[nodiscard]] std::optional<DecodedPicture> take(const std::string& key);
    /// The picture of `key` for one of its requests if its work is done; nothing, at once,
    /// while it is queued or under way (or `key` has no request).
    [[nodiscard]] std::optional<DecodedPicture> takeFinished(const std::string& key);
    /// A copy of `key`'s pixels for other work that needs them too (a stack drawn over a
    /// picture also wanted on its own), taking none of its requests: made right here when its
    /// work is still queued (and kept for its takes), waited for when under way. Nothing when
    /// `key` has no request, or its work failed. Safe to call from work (it never holds the
    /// lock while work runs); the work of `key` must not itself ask for a share.
    [[nodiscard]] std::optional<DecodedPicture> share(const std::string& key);
    /// Keeps `key`'s pixels for a share to come, whatever takes come first: one request more,
    /// given up with release. False, holding nothing, when `key` has no request.
    [[nodiscard]] bool hold(const std::string& key);
    /// Gives up one request of `key` (one take fewer); the last one drops its pixels, or asks
    /// its work under way to stop.
    void release(const std::string& key);
    /// True when `key` was requested and not taken yet.
    [[nodiscard]] bool has(const std::string& key) const;
    /// Drops every request and result (work under way is asked to stop, and its result dropped).
    void clear();
    /// Requests not taken yet, finished or not.
    [[nodiscard]] int pendingCount() const;

    /// True when requests run on worker threads (false: each runs when it is taken).
    [[nodiscard]] bool threaded() const;

    /// How many workers suit this machine: one core stays for the frame thread.
    [[nodiscard]] static int defaultWorkers();

private:
    enum class State { Queued, Decoding, Done };
    struct Job {
        State state = State::Queued;
        int wanted = 1; // takes to come
        Priority priority = Priority::Soon;
        Work work;
        // Set when the job goes while its work runs.
        std::shared_ptr<std::atomic<bool>> stop = std::make_shared<std::atomic<bool>>(false);
        DecodedPicture picture;
    };
    void startWorkers();
    void work();
    /// The queue entry a worker should run next (stale entries are dropped on the way), or
    /// the queue's end. Called with the lock held.
    std::deque<std::string>::iterator nextRunnable();
    /// Asks every work under way to stop. Called with the lock held.
    void stopRunningWork();
    /// Hands out a done job's picture for one take. Called with the lock held.
    DecodedPicture takeDone(std::map<std::string, Job, std::less<>>::iterator job);

    int m_workerCount;
    int m_workersRefused = 0; // threads the system would not start, not yet reported
    std::vector<std::thread> m_workers;
    mutable std::mutex m_mutex;
    std::condition_variable m_wake; // work to do, or stop
    std::condition_variable m_done; // a decode finished
    std::deque<std::string> m_queue;
    std::map<std::string, Job, std::less<>> m_jobs;
    bool m_backgroundBusy = false; // a worker runs background or idle work
    bool m_stopping = false;
};

} // namespace platform
