#pragma once

#include "platform/render/picture_file.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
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
    /// Stops the workers; a decode under way finishes first, queued ones are dropped.
    ~PictureDecoder();
    PictureDecoder(const PictureDecoder&) = delete;
    PictureDecoder& operator=(const PictureDecoder&) = delete;

    using Work = std::function<DecodedPicture()>;
    /// Starts `work` for `key` unless that key is queued, under way or done and not yet taken;
    /// then it is only wanted once more (each request is one take). `work` must be safe on
    /// any thread. Background work is wanted later, not soon (the next level's pictures): it
    /// runs one at a time, and only while no other work waits, so its full-size pixels never
    /// pile up in memory; a request without it makes the key's work an ordinary one.
    void request(const std::string& key, Work work, bool background = false);
    /// The picture of `key` for one of its requests (the last take gets the pixels, earlier
    /// ones a copy). Waits when its work is under way; work still queued runs right here, so
    /// the caller never waits behind other requests. Nothing when `key` has no request left.
    [[nodiscard]] std::optional<DecodedPicture> take(const std::string& key);
    /// Gives up one request of `key` (one take fewer); the last one drops its pixels.
    void release(const std::string& key);
    /// True when `key` was requested and not taken yet.
    [[nodiscard]] bool has(const std::string& key) const;
    /// Drops every request and result (a decode under way finishes, and is dropped).
    void clear();
    /// Requests not taken yet, finished or not.
    [[nodiscard]] int pendingCount() const;

    /// How many workers suit this machine: one core stays for the frame thread.
    [[nodiscard]] static int defaultWorkers();

private:
    enum class State { Queued, Decoding, Done };
    struct Job {
        State state = State::Queued;
        int wanted = 1; // takes to come
        bool background = false;
        Work work;
        DecodedPicture picture;
    };
    void startWorkers();
    void work();
    /// The queue entry a worker should run next (stale entries are dropped on the way), or
    /// the queue's end. Called with the lock held.
    std::deque<std::string>::iterator nextRunnable();

    int m_workerCount;
    int m_workersRefused = 0; // threads the system would not start, not yet reported
    std::vector<std::thread> m_workers;
    mutable std::mutex m_mutex;
    std::condition_variable m_wake; // work to do, or stop
    std::condition_variable m_done; // a decode finished
    std::deque<std::string> m_queue;
    std::map<std::string, Job, std::less<>> m_jobs;
    bool m_backgroundBusy = false; // a worker runs background work
    bool m_stopping = false;
};

} // namespace platform
