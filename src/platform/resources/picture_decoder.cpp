#include "platform/resources/picture_decoder.h"

#include "platform/core/debug_log.h"

#include <algorithm>
#include <new>
#include <system_error>
#include <utility>

namespace platform {

namespace {

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr bool kThreads = false;
#else
constexpr bool kThreads = true;
#endif

/// A decode's exceptions end that decode only, never a worker thread (which would end the
/// program): the picture comes back empty with the reason.
DecodedPicture runGuarded(const PictureDecoder::Work& work, const DecodeStop& stop) {
    try {
        return work(stop);
    } catch (const std::bad_alloc&) {
        DecodedPicture failed;
        failed.error = "out of memory while decoding a picture";
        return failed;
    } catch (const std::exception& error) {
        DecodedPicture failed;
        failed.error = std::string("a picture could not be decoded: ") + error.what();
        return failed;
    }
}

} // namespace

// A negative count becomes 0, and a build without threads always gets 0, which leaves the work to
// take().
PictureDecoder::PictureDecoder(int workers) : m_workerCount(kThreads ? std::max(workers, 0) : 0) {}

PictureDecoder::~PictureDecoder() {
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
        m_queue.clear();
        stopRunningWork(); // a quit does not wait for a picture nobody will see
    }
    m_wake.notify_all();
    for (std::thread& worker : m_workers) {
        worker.join();
    }
}

int PictureDecoder::defaultWorkers() {
    // hardware_concurrency() may return 0 when unknown; the clamp still gives 1 then. Two cores
    // give 1 worker, eight give 2.
    const int cores = static_cast<int>(std::thread::hardware_concurrency());
    // Two: the start decodes its pictures in parallel with the frame thread, and more workers
    // would mostly add full-size decodes in memory at once.
    return std::clamp(cores - 1, 1, 2);
}

void PictureDecoder::startWorkers() {
    // Called with the lock held.
    if (!m_workers.empty() || m_workerCount == 0) {
        return;
    }
    for (int i = 0; i < m_workerCount; ++i) {
        try {
            m_workers.emplace_back([this] { work(); });
        } catch (const std::system_error&) {
            // No thread to be had (memory or thread limits): the workers there are will do,
            // and with none a picture is made when it is taken, as without threads.
            m_workersRefused = m_workerCount - i;
            break;
        }
    }
    m_workerCount = static_cast<int>(m_workers.size());
}

void PictureDecoder::request(const std::string& key, Work work, Priority priority) {
    int refused = 0;
    {
        std::lock_guard lock(m_mutex);
        if (m_stopping) {
            return;
        }
        if (auto job = m_jobs.find(key); job != m_jobs.end()) {
            ++job->second.wanted;
            job->second.priority = std::min(job->second.priority, priority);
            return;
        }
        Job job;
        job.priority = priority;
        job.work = std::move(work);
        m_jobs.emplace(key, std::move(job));
        m_queue.push_back(key);
        startWorkers();
        refused = std::exchange(m_workersRefused, 0);
    }
    if (refused > 0) {
        Debug::logWarning("PictureDecoder: " + std::to_string(refused) +
                          " decoding thread(s) could not be started; pictures are decoded " +
                          (m_workers.empty() ? "on the frame thread" : "by fewer threads"));
    }
    m_wake.notify_one();
}

std::deque<std::string>::iterator PictureDecoder::nextRunnable() {
    std::erase_if(m_queue, [this](const std::string& key) {
        auto job = m_jobs.find(key);
        return job == m_jobs.end() || job->second.state != State::Queued; // taken or cleared
    });
    auto first = [this](Priority priority) {
        return std::find_if(m_queue.begin(), m_queue.end(), [&](const std::string& key) {
            return m_jobs.at(key).priority == priority;
        });
    };
    auto next = first(Priority::Soon);
    if (next == m_queue.end() && !m_backgroundBusy) {
        next = first(Priority::Background);
        if (next == m_queue.end()) {
            next = first(Priority::Idle);
        }
    }
    return next;
}

void PictureDecoder::work() {
    std::unique_lock lock(m_mutex);
    while (true) {
        auto next = m_queue.end();
        m_wake.wait(lock, [&] {
            if (m_stopping) {
                return true;
            }
            next = nextRunnable();
            return next != m_queue.end();
        });
        if (m_stopping) {
            return;
        }
        const std::string key = std::move(*next);
        m_queue.erase(next);
        auto job = m_jobs.find(key);
        const bool background = job->second.priority != Priority::Soon;
        m_backgroundBusy = m_backgroundBusy || background;
        job->second.state = State::Decoding;
        const Work work = job->second.work;
        const DecodeStop stop = job->second.stop;
        lock.unlock();
        DecodedPicture picture = runGuarded(work, stop);
        lock.lock();
        if (background) {
            m_backgroundBusy = false;
            m_wake.notify_all(); // the next background work may go
        }
        // The job may have been cleared meanwhile; a new request for the key then waits too.
        job = m_jobs.find(key);
        if (job != m_jobs.end() && job->second.state == State::Decoding) {
            job->second.picture = std::move(picture);
            job->second.state = State::Done;
        }
        m_done.notify_all();
    }
}

std::optional<DecodedPicture> PictureDecoder::take(const std::string& key) {
    std::unique_lock lock(m_mutex);
    auto job = m_jobs.find(key);
    if (job == m_jobs.end()) {
        return std::nullopt;
    }
    if (job->second.state == State::Queued) {
        // Made here rather than waiting for a worker; its queue entry is skipped later.
        job->second.state = State::Decoding;
        const Work work = job->second.work;
        lock.unlock();
        // The caller waits for these pixels: nothing stops their work.
        DecodedPicture picture = runGuarded(work, nullptr);
        lock.lock();
        job = m_jobs.find(key);
        if (job != m_jobs.end() && job->second.state == State::Decoding) {
            job->second.picture = std::move(picture);
            job->second.state = State::Done;
            m_done.notify_all();
        } else {
            return picture; // cleared meanwhile: still the caller's
        }
    }
    m_done.wait(lock, [&] {
        job = m_jobs.find(key);
        return job == m_jobs.end() || job->second.state == State::Done;
    });
    if (job == m_jobs.end()) {
        return std::nullopt; // cleared while it was made
    }
    return takeDone(job);
}

std::optional<DecodedPicture> PictureDecoder::takeFinished(const std::string& key) {
    std::lock_guard lock(m_mutex);
    auto job = m_jobs.find(key);
    if (job == m_jobs.end() || job->second.state != State::Done) {
        return std::nullopt;
    }
    return takeDone(job);
}

DecodedPicture PictureDecoder::takeDone(std::map<std::string, Job, std::less<>>::iterator job) {
    if (--job->second.wanted > 0) {
        return job->second.picture;
    }
    DecodedPicture picture = std::move(job->second.picture);
    m_jobs.erase(job);
    return picture;
}

std::optional<DecodedPicture> PictureDecoder::share(const std::string& key) {
    std::unique_lock lock(m_mutex);
    auto job = m_jobs.find(key);
    if (job == m_jobs.end()) {
        return std::nullopt;
    }
    // Held as a take of its own until the copy is made: a take that comes first while the
    // work runs then leaves the pixels for this share instead of carrying them off.
    ++job->second.wanted;
    if (job->second.state == State::Queued) {
        job->second.state = State::Decoding; // its queue entry is skipped later
        const Work work = job->second.work;
        const DecodeStop stop = job->second.stop;
        lock.unlock();
        DecodedPicture picture = runGuarded(work, stop);
        lock.lock();
        job = m_jobs.find(key);
        if (job == m_jobs.end() || job->second.state != State::Decoding) {
            return picture.ok() ? std::optional(std::move(picture)) : std::nullopt;
        }
        job->second.picture = std::move(picture);
        job->second.state = State::Done;
        m_done.notify_all();
    }
    m_done.wait(lock, [&] {
        job = m_jobs.find(key);
        return job == m_jobs.end() || job->second.state == State::Done;
    });
    if (job == m_jobs.end()) {
        return std::nullopt; // cleared meanwhile: the caller makes its own
    }
    const bool ok = job->second.picture.ok();
    DecodedPicture picture = takeDone(job); // the pixels themselves if every take came first
    if (!ok) {
        return std::nullopt; // it failed: the caller makes its own
    }
    return picture;
}

bool PictureDecoder::hold(const std::string& key) {
    std::lock_guard lock(m_mutex);
    auto job = m_jobs.find(key);
    if (job == m_jobs.end()) {
        return false;
    }
    ++job->second.wanted;
    return true;
}

void PictureDecoder::release(const std::string& key) {
    std::lock_guard lock(m_mutex);
    auto job = m_jobs.find(key);
    if (job != m_jobs.end() && --job->second.wanted <= 0) {
        // A queued entry is skipped; work under way stops early and its result is dropped.
        job->second.stop->store(true, std::memory_order_relaxed);
        m_jobs.erase(job);
    }
}

bool PictureDecoder::has(const std::string& key) const {
    std::lock_guard lock(m_mutex);
    return m_jobs.contains(key);
}

void PictureDecoder::clear() {
    std::lock_guard lock(m_mutex);
    m_queue.clear();
    stopRunningWork();
    m_jobs.clear();
    m_done.notify_all();
}

void PictureDecoder::stopRunningWork() {
    for (auto& [key, job] : m_jobs) {
        if (job.state == State::Decoding) {
            job.stop->store(true, std::memory_order_relaxed);
        }
    }
}

bool PictureDecoder::threaded() const {
    std::lock_guard lock(m_mutex);
    return m_workerCount > 0;
}

int PictureDecoder::pendingCount() const {
    std::lock_guard lock(m_mutex);
    // Counts keys, so two requests for one key add one.
    return static_cast<int>(m_jobs.size());
}

} // namespace platform
