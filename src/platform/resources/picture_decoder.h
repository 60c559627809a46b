#pragma once

#include "platform/render/picture_file.h"

#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace platform {

/// Decodes picture files ahead of need on worker threads, so a frame that wants a picture
/// finds its pixels ready. Only decoding happens there: textures are made by whoever takes
/// the result, on the frame thread. With no workers (a build without threads) a request is
/// only noted, and decoded when it is taken.
class PictureDecoder {
public:
    /// `workers` threads, started at the first request.
    explicit PictureDecoder(int workers);
    /// Stops the workers; a decode under way finishes first, queued ones are dropped.
    ~PictureDecoder();
    PictureDecoder(const PictureDecoder&) = delete;
    PictureDecoder& operator=(const PictureDecoder&) = delete;

    /// Starts decoding `file` unless it is queued, under way or decoded and not yet taken; then
    /// it is only wanted once more (each request is one take).
    void request(const std::string& file);
    /// The decoded picture of `file` for one of its requests (the last take gets the pixels,
    /// earlier ones a copy). Waits when its decode is under way; one still queued is decoded
    /// right here, so the caller never waits behind other requests. Nothing when `file` has no
    /// request left.
    [[nodiscard]] std::optional<DecodedPicture> take(const std::string& file);
    /// Gives up one request of `file` (one take fewer); the last one drops its pixels.
    void release(const std::string& file);
    /// True when `file` was requested and not taken yet.
    [[nodiscard]] bool has(const std::string& file) const;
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
        DecodedPicture picture;
    };
    void startWorkers();
    void work();

    int m_workerCount;
    std::vector<std::thread> m_workers;
    mutable std::mutex m_mutex;
    std::condition_variable m_wake; // work to do, or stop
    std::condition_variable m_done; // a decode finished
    std::deque<std::string> m_queue;
    std::map<std::string, Job, std::less<>> m_jobs;
    bool m_stopping = false;
};

} // namespace platform
