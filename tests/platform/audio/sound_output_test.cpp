// Whether there is anywhere to play sound, from the environment and the device files, so a
// machine without a sound card never makes ALSA print its probing.
#include "platform/audio/sound_output.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// One imagined computer per row, with the answer expected for it. The probe reads these fields in
// place of the real environment and file system, so the result does not depend on the machine that
// runs the test.
struct Machine {
    const char* name;
    std::map<std::string, std::string> env;
    std::set<std::string> paths;          // what exists
    std::vector<std::string> deviceFiles; // in /dev/snd
    bool present;
};

class SoundOutput : public ::testing::TestWithParam<Machine> {};

TEST_P(SoundOutput, IsFoundOnlyWhereThereIsACardOrAServer) {
    const Machine& m = GetParam();
    platform::SoundOutputProbe probe;
    // An unset variable reads as an empty string. The lambdas refer to `m`, so the probe must not
    // outlive this test.
    probe.env = [&](const char* name) {
        auto it = m.env.find(name);
        return it == m.env.end() ? std::string() : it->second;
    };
    probe.exists = [&](const std::string& path) { return m.paths.count(path) != 0; };
    // Only /dev/snd can have entries; any other folder lists as empty.
    probe.names = [&](const std::string& folder) {
        return folder == "/dev/snd" ? m.deviceFiles : std::vector<std::string>{};
    };
    EXPECT_EQ(platform::soundOutputPresent(probe), m.present);
}

// In ALSA's device names the last letter gives the direction: pcmC0D0c captures and pcmC0D0p
// plays, so only the second counts as output. The rows with a runtime folder show a similar
// contrast: the folder alone is not enough, but a server's socket inside it is.
INSTANTIATE_TEST_SUITE_P(
    Audio, SoundOutput,
    ::testing::Values(
        Machine{"Nothing", {}, {}, {}, false},
        Machine{
            "OnlyTimerAndCaptureDevices", {}, {}, {"timer", "seq", "pcmC0D0c", "controlC0"}, false},
        Machine{"AlsaPlaybackDevice", {}, {}, {"controlC0", "pcmC0D0p"}, true},
        Machine{"ASecondCardOnly", {}, {}, {"controlC1", "pcmC1D3p"}, true},
        Machine{"PulseServerNamed", {{"PULSE_SERVER", "tcp:10.0.0.2"}}, {}, {}, true},
        Machine{"PulseSocket",
                {{"XDG_RUNTIME_DIR", "/run/user/1000"}},
                {"/run/user/1000/pulse/native"},
                {},
                true},
        Machine{"PipeWireSocket",
                {{"XDG_RUNTIME_DIR", "/run/user/1000"}},
                {"/run/user/1000/pipewire-0"},
                {},
                true},
        Machine{"RuntimeFolderWithoutServers",
                {{"XDG_RUNTIME_DIR", "/run/user/1000"}},
                {"/run/user/1000"},
                {},
                false},
        Machine{"DriverChosenByTheUser", {{"SDL_AUDIODRIVER", "alsa"}}, {}, {}, true}),
    [](const ::testing::TestParamInfo<Machine>& param) { return std::string(param.param.name); });

} // namespace
