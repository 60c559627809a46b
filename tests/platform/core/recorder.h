/*
 * Supplies the behaviour that core tests attach to objects to see which lifecycle hooks ran and in
 * what order.
 */
#pragma once

#include "platform/core/core.h"

#include <string>
#include <vector>

namespace coretest {

/// A behaviour that writes every lifecycle call into a shared journal as "<object>.<hook>".
class Recorder : public platform::Behaviour {
public:
    // Only a pointer to the journal is kept, so the journal must outlive the component, including
    // the hooks that run during teardown.
    explicit Recorder(std::vector<std::string>& journal) : m_journal(&journal) {}

    void awake() override { note("awake"); }
    void onEnable() override { note("enable"); }
    void start() override { note("start"); }
    void update() override {
        if (logUpdates) {
            note("update");
        }
    }
    void lateUpdate() override {
        if (logUpdates) {
            note("late");
        }
    }
    void fixedUpdate() override {
        if (logFixed) {
            note("fixed");
        }
    }
    void onDisable() override { note("disable"); }
    void onDestroy() override { note("destroy"); }
    void onApplicationQuit() override { note("quit"); }

    // Off by default, because entries from each frame would bury the one-time hooks that most
    // tests compare.
    bool logUpdates = false;
    bool logFixed = false;

private:
    void note(const char* hook) { m_journal->push_back(gameObject().name() + "." + hook); }
    std::vector<std::string>* m_journal;
};

} // namespace coretest
