#pragma once

// A small disk for a test: a tmpfs of a given size mounted on a folder while alive. Mounting
// needs root with CAP_SYS_ADMIN (CI's containers have it); elsewhere `ok()` is false and
// `why()` says what stopped it, for the test to skip with.

#include <sys/mount.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

namespace testsupport {

class SmallDisk {
public:
    SmallDisk(const std::filesystem::path& at, std::size_t bytes) : m_at(at) {
        std::error_code error;
        std::filesystem::create_directories(at, error);
        const std::string options = "size=" + std::to_string(bytes) + ",mode=0755";
        if (::mount("tmpfs", at.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) == 0) {
            m_mounted = true;
        } else {
            m_why = std::string("mount tmpfs on ") + at.string() + ": " + std::strerror(errno);
        }
    }
    ~SmallDisk() {
        if (m_mounted) {
            ::umount2(m_at.c_str(), MNT_DETACH);
        }
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    [[nodiscard]] bool ok() const { return m_mounted; }
    [[nodiscard]] const std::string& why() const { return m_why; }

private:
    std::filesystem::path m_at;
    bool m_mounted = false;
    std::string m_why;
};

} // namespace testsupport
