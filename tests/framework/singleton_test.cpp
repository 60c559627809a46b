/*
 * Checks the singletons that need no engine: creation on first read, teardown, a read nested in a
 * constructor, a constructor that throws and racing first reads, then the property holder and
 * ClassBase. The test classes log their hooks in class-level journals or count constructions, so
 * the results can be read after an object is gone. Instance hands out a shared reference, so
 * teardown clears the class's own one while other holders keep a closed object. This state lasts
 * for the whole process, so tests that share a class clear its journal and close the instance they
 * leave.
 */
#include "framework/class_base.h"
#include "framework/singleton.h"
#include "framework/singleton_creator.h"
#include "framework/singleton_property.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

using namespace inkpass;

namespace fwtest {

using Journal = std::vector<std::string>;

// Creation only through a parameterless constructor that the creator alone may call.
class Hidden : public ISingleton {
public:
    void OnSingletonInit() override {}

private:
    // Without this line the creator couldn't reach the constructor and the trait would give false,
    // as it does for HiddenWithoutFriend.
    friend class inkpass::SingletonCreator;
    Hidden() = default;
};
class Public : public ISingleton {
public:
    Public() = default;
    void OnSingletonInit() override {}
};
class OnlyWithArgument : public ISingleton {
public:
    void OnSingletonInit() override {}

private:
    friend class inkpass::SingletonCreator;
    explicit OnlyWithArgument(int) {}
};
class HiddenWithoutFriend : public ISingleton {
public:
    void OnSingletonInit() override {}

private:
    HiddenWithoutFriend() = default;
};

// Only Hidden counts: a public constructor, one that needs an argument and one closed to the
// creator each give false.
static_assert(kHasNonPublicConstructor<Hidden>);
static_assert(!kHasNonPublicConstructor<Public>);
static_assert(!kHasNonPublicConstructor<OnlyWithArgument>);
static_assert(!kHasNonPublicConstructor<HiddenWithoutFriend>);

// Records its constructions and hooks; `journal` is class-level so tests can read it after
// the object is gone.
class Recorded : public Singleton<Recorded> {
public:
    static inline Journal journal;
    static inline int constructed = 0;

    void InitAddLisnter() override { journal.push_back("InitAddLisnter"); }
    void RemoveAllLisnter() override { journal.push_back("RemoveAllLisnter"); }
    void release() override { journal.push_back("release"); }

private:
    friend class inkpass::SingletonCreator;
    Recorded() {
        ++constructed;
        journal.push_back("constructor");
    }
};

// Reads its own Instance while being constructed, once.
class Reentrant : public Singleton<Reentrant> {
public:
    static inline Journal journal;
    static inline bool readWhileConstructing = true;
    int serial = 0;

    void InitAddLisnter() override { journal.push_back(std::to_string(serial) + ".init"); }
    void RemoveAllLisnter() override { journal.push_back(std::to_string(serial) + ".remove"); }
    void release() override { journal.push_back(std::to_string(serial) + ".release"); }

private:
    friend class inkpass::SingletonCreator;
    Reentrant() {
        // Counted before the nested read, so the outer object takes 1 and the inner one 2.
        static int next = 0;
        serial = ++next;
        if (readWhileConstructing) {
            // Cleared before the read below, or the inner constructor would read Instance too and
            // recurse without end.
            readWhileConstructing = false;
            // The same thread enters Instance again while its outer call is still creating, so the
            // creation lock has to let its owner back in.
            const auto inner = Instance();
            journal.push_back("inner is " + std::to_string(inner->serial));
        }
    }
};

// The first construction fails.
class FailsOnce : public Singleton<FailsOnce> {
public:
    static inline bool fail = true;
    void InitAddLisnter() override {}
    void RemoveAllLisnter() override {}
    void release() override {}

private:
    friend class inkpass::SingletonCreator;
    FailsOnce() {
        if (fail) {
            // Cleared before the throw, so exactly one construction fails and the retry succeeds.
            fail = false;
            throw std::runtime_error("no resources yet");
        }
    }
};

class Contended : public Singleton<Contended> {
public:
    // Atomic because, if creation weren't locked, several threads could construct at once, and a
    // plain int might lose the very increments the test looks for.
    static inline std::atomic<int> constructed{0};
    void InitAddLisnter() override {}
    void RemoveAllLisnter() override {}
    void release() override {}

private:
    friend class inkpass::SingletonCreator;
    Contended() { ++constructed; }
};

// Has no Instance of its own; SingletonProperty keeps the object, and the creator builds it
// through the private constructor.
class Held : public ISingleton {
public:
    static inline int initialised = 0;
    void OnSingletonInit() override { ++initialised; }

private:
    friend class inkpass::SingletonCreator;
    Held() = default;
};

// The override of Dispose(bool) would hide the parameterless Dispose from callers, so the using
// declaration brings it back.
class Disposable : public ClassBase {
public:
    using ClassBase::Dispose;
    Journal journal;
    [[nodiscard]] bool disposed() const { return disposedValue; }

protected:
    void Dispose(bool disposing) override {
        journal.push_back(disposing ? "Dispose(true)" : "Dispose(false)");
        // The base sets disposedValue; without this call disposed() would stay false.
        ClassBase::Dispose(disposing);
    }
};

} // namespace fwtest

using fwtest::Journal;

TEST(Singleton, FirstReadCreatesOnceAndLaterReadsShareIt) {
    fwtest::Recorded::journal.clear();
    const auto first = fwtest::Recorded::Instance();
    const auto second = fwtest::Recorded::Instance();
    EXPECT_EQ(first, second);
    // The count covers the whole process, so 1 holds only while no earlier test has built a
    // Recorded. The teardown test compares with a count taken beforehand instead.
    EXPECT_EQ(fwtest::Recorded::constructed, 1);
    EXPECT_EQ(fwtest::Recorded::journal, (Journal{"constructor", "InitAddLisnter"}));
    first->Close();
}

// Every way down runs release and RemoveAllLisnter once, then the next read makes a new object
// while the old holder keeps a live, closed one.
class SingletonTeardown : public ::testing::TestWithParam<const char*> {};

TEST_P(SingletonTeardown, RunsTheHooksOnceAndClearsTheInstance) {
    const std::string way = GetParam();
    const auto old = fwtest::Recorded::Instance();
    // Cleared after the read, so the constructor and InitAddLisnter entries are gone and only
    // teardown hooks can follow.
    fwtest::Recorded::journal.clear();
    const int before = fwtest::Recorded::constructed;
    // The second round repeats the teardown on a closed object and must add nothing to the
    // journal.
    for (int i = 0; i < 2; ++i) {
        if (way == "Close") {
            old->Close();
        } else if (way == "Dispose") {
            old->Dispose();
        } else {
            old->DisposeInstance();
        }
    }
    EXPECT_EQ(fwtest::Recorded::journal, (Journal{"release", "RemoveAllLisnter"}));
    EXPECT_TRUE(old->IsDisposed());
    const auto fresh = fwtest::Recorded::Instance();
    // The old object is still held here, so the new one can't have reused its address and the
    // comparison is reliable.
    EXPECT_NE(fresh, old);
    EXPECT_EQ(fwtest::Recorded::constructed, before + 1);
    EXPECT_FALSE(fresh->IsDisposed());
    fresh->Close();
}

INSTANTIATE_TEST_SUITE_P(Ways, SingletonTeardown,
                         ::testing::Values("Close", "Dispose", "DisposeInstance"));

TEST(Singleton, TeardownOfAnInstanceNobodyElseHoldsLeavesItWholeForTheRestOfTheCall) {
    fwtest::Recorded& only = *fwtest::Recorded::Instance(); // the class holds the only reference
    fwtest::Recorded::journal.clear();
    only.Close();
    EXPECT_TRUE(only.IsDisposed());
    EXPECT_EQ(fwtest::Recorded::journal, (Journal{"release", "RemoveAllLisnter"}));
}

TEST(Singleton, AReadDuringConstructionMakesASecondObjectThatTheOuterReadReplaces) {
    fwtest::Reentrant::journal.clear();
    const auto outer = fwtest::Reentrant::Instance();
    EXPECT_EQ(outer->serial, 1);
    EXPECT_EQ(fwtest::Reentrant::Instance(), outer);
    // The inner object was created and initialised inside the lock, then dropped when the
    // outer one was stored: its finalizer step removes the listeners without release().
    EXPECT_EQ(fwtest::Reentrant::journal, (Journal{"2.init", "inner is 2", "1.init", "2.remove"}));
    fwtest::Reentrant::journal.clear();
    outer->Close();
    // Closed in the regular way, the outer object logs both steps, where the dropped inner one
    // logged only its remove.
    EXPECT_EQ(fwtest::Reentrant::journal, (Journal{"1.release", "1.remove"}));
}

TEST(Singleton, AFailedCreationLeavesNoInstanceAndTheNextReadTriesAgain) {
    // The exception passes through Instance to the caller. It comes from the constructor, so there
    // is no finished object to store.
    EXPECT_THROW((void)fwtest::FailsOnce::Instance(), std::runtime_error);
    const auto instance = fwtest::FailsOnce::Instance();
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(fwtest::FailsOnce::Instance(), instance);
    instance->Close();
}

TEST(Singleton, ConcurrentFirstReadsCreateOneObject) {
    std::vector<std::thread> readers;
    // Sized up front: each thread writes a slot of its own, with no lock and no reallocation, and
    // the joins make the writes visible to the checks below.
    std::vector<fwtest::Contended*> seen(8, nullptr);
    for (std::size_t i = 0; i < seen.size(); ++i) {
        // The index is captured by value because the loop changes it while the threads run. The
        // raw pointer stays valid since the class keeps its reference until the Close at the end.
        readers.emplace_back([&seen, i] { seen[i] = fwtest::Contended::Instance().get(); });
    }
    for (auto& reader : readers) {
        reader.join();
    }
    EXPECT_EQ(fwtest::Contended::constructed.load(), 1);
    for (auto* instance : seen) {
        EXPECT_EQ(instance, seen[0]);
    }
    fwtest::Contended::Instance()->Close();
}

TEST(SingletonProperty, HoldsOneInstanceUntilDisposed) {
    const auto first = SingletonProperty<fwtest::Held>::Instance();
    EXPECT_EQ(SingletonProperty<fwtest::Held>::Instance(), first);
    EXPECT_EQ(fwtest::Held::initialised, 1);
    SingletonProperty<fwtest::Held>::Dispose();
    const auto second = SingletonProperty<fwtest::Held>::Instance();
    // The first object is still held, so a different pointer proves a new object and not a reused
    // address.
    EXPECT_NE(second, first);
    EXPECT_EQ(fwtest::Held::initialised, 2);
    SingletonProperty<fwtest::Held>::Dispose();
}

TEST(ClassBase, CloseAndDisposeBothEndInTheOverridableDispose) {
    for (const bool viaClose : {true, false}) {
        fwtest::Disposable object;
        if (viaClose) {
            object.Close();
        } else {
            object.Dispose();
        }
        EXPECT_TRUE(object.disposed());
        // Read before the object leaves its scope, so whatever its destructor does isn't in this
        // journal.
        EXPECT_EQ(object.journal, (Journal{"Dispose(true)"}));
    }
}
