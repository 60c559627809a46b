/*
 * Appends JSON lines to log files and keeps a device id file, all in one folder. appendLine opens
 * a stream per file name on first use, leaves it open and counts the bytes itself to know when to
 * rotate. Write failures go through reportWriteFailure, which logs the first one only. A failed
 * log is left closed, so the next call opens it again.
 */
#include "platform/sdk/sdk_data_folder.h"

#include "platform/core/clock.h"
#include "platform/core/debug_log.h"
#include "platform/core/text_file.h"
#include "platform/sdk/device_id.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>
#include <utility>

namespace platform {
namespace fs = std::filesystem;

SdkDataFolder::SdkDataFolder(fs::path dir, std::string service, std::uintmax_t rotateBytes)
    : m_dir(std::move(dir)), m_service(std::move(service)), m_rotateBytes(rotateBytes) {}

bool SdkDataFolder::ensureDir(std::string& reason) {
    std::error_code error;
    if (fs::is_directory(m_dir, error)) {
        return true;
    }
    fs::create_directories(m_dir, error);
    if (error) {
        reason = error.message();
        return false;
    }
    return true;
}

void SdkDataFolder::reportWriteFailure(const fs::path& file, const std::string& reason) {
    if (m_reported) {
        return;
    }
    m_reported = true;
    Debug::logError(m_service + ": cannot write " + file.string() + " (" + reason +
                    "); its calls are not recorded and its device id lasts this run only");
}

bool SdkDataFolder::open(Log& log, const fs::path& file) {
    std::string reason;
    if (!ensureDir(reason)) {
        reportWriteFailure(file, reason);
        return false;
    }
    // A leftover value from an earlier call would give a false reason below; zero means the system
    // gave none.
    errno = 0;
    log.out.clear();
    log.out.open(file, std::ios::out | std::ios::app | std::ios::binary);
    if (!log.out.is_open()) {
        reportWriteFailure(file, errno != 0 ? std::strerror(errno) : "cannot open");
        return false;
    }
    std::error_code error;
    // The stream appends to what earlier runs left, so the count starts from the size on disk and
    // the limit holds across restarts.
    const std::uintmax_t size = fs::file_size(file, error);
    log.size = error ? 0 : size;
    return true;
}

bool SdkDataFolder::appendLine(const std::string& fileName, const nlohmann::ordered_json& line) {
    const fs::path file = m_dir / fileName;
    Log& log = m_streams[fileName];
    if (!log.out.is_open() && !open(log, file)) {
        return false;
    }
    // A compact dump escapes line breaks inside strings, so one record stays one line. The replace
    // handler swaps invalid UTF-8 for a substitute character where the default would throw.
    const std::string text =
        line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + '\n';
    // Checked before writing: with a limit of 100, a 90-byte file takes a 10-byte line but rotates
    // before a 20-byte one. An empty file is not rotated, even for a line longer than the limit.
    if (log.size > 0 && log.size + text.size() > m_rotateBytes) {
        // Closed first, since some systems refuse to rename an open file and others would let the
        // stream go on writing to the renamed one.
        log.out.close();
        std::error_code error;
        fs::rename(file, fs::path(file).concat(".1"), error);
        if (!open(log, file)) {
            return false;
        }
        if (error) {
            log.size = 0; // keeps appending to the one file, and tries again a limit later
        }
    }
    log.out << text;
    // Pushes the buffered text out now, so that a full disk shows in the stream's state for this
    // line and not for a later one.
    log.out.flush();
    if (!log.out) {
        reportWriteFailure(file, "write failed");
        log.out.close(); // reopened by the next call
        return false;
    }
    log.size += text.size();
    return true;
}

std::string SdkDataFolder::loadOrCreateDeviceId(const std::string& fileName) {
    const fs::path file = m_dir / fileName;
    if (auto read = readTextFile(file)) {
        std::string& text = *read;
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) {
            // The id is stored with a line end after it; dropping "\r" too accepts a file saved
            // with Windows line ends.
            text.pop_back();
        }
        if (isDeviceId(text)) {
            return text;
        }
        Debug::logWarning(m_service + ": " + file.string() +
                          " holds no device id; a new one replaces it");
    }
    std::string id = newDeviceId();
    std::string reason;
    if (!ensureDir(reason)) {
        reportWriteFailure(file, reason);
        return id;
    }
    // Written beside and renamed over, so a crash never leaves half an id behind.
    const fs::path temporary = fs::path(file).concat(".tmp");
    {
        errno = 0;
        std::ofstream out(temporary, std::ios::out | std::ios::trunc | std::ios::binary);
        if (!out.is_open()) {
            reportWriteFailure(file, errno != 0 ? std::strerror(errno) : "cannot open");
            return id;
        }
        out << id << '\n';
        out.flush();
        if (!out) {
            reportWriteFailure(file, "write failed");
            return id;
        }
    }
    std::error_code error;
    fs::rename(temporary, file, error);
    if (error) {
        fs::remove(temporary, error);
        reportWriteFailure(file, "cannot replace the file");
    }
    return id;
}

std::string SdkDataFolder::utcTimestamp() {
    const DateTime t = Clock::utcNow();
    char text[32];
    // Zero-padded fields from year to millisecond make the stamps sort by time as plain text.
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", t.year, t.month, t.day,
                  t.hour, t.minute, t.second, t.millisecond);
    return text;
}

} // namespace platform
