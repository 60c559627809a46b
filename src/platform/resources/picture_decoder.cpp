#include "platform/resources/picture_decoder.h"

#include <algorithm>

namespace platform {

namespace {

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr bool kThreads = false;
#else
constexpr bool kThreads = true;
#endif

} // namespace

PictureDecoder::PictureDecoder(int workers) : m_workerCount(kThreads ? std::max(workers, 0) : 0) {}

PictureDecoder::~PictureDecoder() {
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
        m_queue.clear();
    }
    m_wake.notify_all();
    for (std::thread& worker : m_workers) {
        worker.join();
    }
}

int PictureDecoder::defaultWorkers() {
    const int cores = static_cast<int>(std::thread::hardware_concurrency());
    return std::clamp(cores - 1, 1, 3);
}

void PictureDecoder::startWorkers() {
    // Called with the lock held.
    if (!m_workers.empty() || m_workerCount == 0) {
        return;
    }
    for (int i = 0; i < m_workerCount; ++i) {
        m_workers.emplace_back([this] { work(); });
    }
}

void PictureDecoder::request(const std::string& file) {
    {
        std::lock_guard lock(m_mutex);
        if (m_stopping) {
            return;
        }
        if (auto job = m_jobs.find(file); job != m_jobs.end()) {
            ++job->second.wanted;
            return;
        }
        m_jobs.emplace(file, Job{});
        m_queue.push_back(file);
        startWorkers();
    }
    m_wake.notify_one();
}

void PictureDecoder::work() {
    std::unique_lock lock(m_mutex);
    while (true) {
        m_wake.wait(lock, [this] { return m_stopping || !m_queue.empty(); });
        if (m_stopping) {
            return;
        }
        const std::string file = std::move(m_queue.front());
        m_queue.pop_front();
        auto job = m_jobs.find(file);
        if (job == m_jobs.end() || job->second.state != State::Queued) {
            continue; // taken (or cleared) while it waited
        }
        job->second.state = State::Decoding;
        lock.unlock();
        DecodedPicture picture = decodePictureFile(file);
        lock.lock();
        // The job may have been cleared meanwhile; a new request for the file then waits too.
        job = m_jobs.find(file);
        if (job != m_jobs.end() && job->second.state == State::Decoding) {
            job->second.picture = std::move(picture);
            job->second.state = State::Done;
        }
        m_done.notify_all();
    }
}

std::optional<DecodedPicture> PictureDecoder::take(const std::string& file) {
    std::unique_lock lock(m_mutex);
    auto job = m_jobs.find(file);
    if (job == m_jobs.end()) {
        return std::nullopt;
    }
    if (job->second.state == State::Queued) {
        // Decoded here rather than waiting for a worker; its queue entry is skipped later.
        job->second.state = State::Decoding;
        lock.unlock();
        DecodedPicture picture = decodePictureFile(file);
        lock.lock();
        job = m_jobs.find(file);
        if (job != m_jobs.end() && job->second.state == State::Decoding) {
            job->second.picture = std::move(picture);
            job->second.state = State::Done;
            m_done.notify_all();
        } else {
            return picture; // cleared meanwhile: still the caller's
        }
    }
    m_done.wait(lock, [&] {
        job = m_jobs.find(file);
        return job == m_jobs.end() || job->second.state == State::Done;
    });
    if (job == m_jobs.end()) {
        return std::nullopt; // cleared while it was decoded
    }
    if (--job->second.wanted > 0) {
        return job->second.picture;
    }
    DecodedPicture picture = std::move(job->second.picture);
    m_jobs.erase(job);
    return picture;
}

void PictureDecoder::release(const std::string& file) {
    std::lock_guard lock(m_mutex);
    auto job = m_jobs.find(file);
    if (job != m_jobs.end() && --job->second.wanted <= 0) {
        m_jobs.erase(job); // a queued entry is skipped, a decode under way dropped at its end
    }
}

bool PictureDecoder::has(const std::string& file) const {
    std::lock_guard lock(m_mutex);
    return m_jobs.contains(file);
}

void PictureDecoder::clear() {
    std::lock_guard lock(m_mutex);
    m_queue.clear();
    m_jobs.clear();
    m_done.notify_all();
}

int PictureDecoder::pendingCount() const {
    std::lock_guard lock(m_mutex);
    return static_cast<int>(m_jobs.size());
}

} // namespace platform
