// Teardown callbacks that change the hierarchy while their destruction batch runs. The rule:
// a doomed object cannot gain children or components or leave its subtree, and a live object
// cannot move under a doomed one; each refused change is one error line naming the object, and
// everything else about the batch goes on. So nothing is freed while a list still points at it,
// and every object is either fully alive or fully gone.

#include "recorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using namespace platform;
using coretest::Recorder;
using Journal = std::vector<std::string>;

namespace {

// Runs `act` from one teardown hook of the object it sits on.
struct TeardownAct : Behaviour {
    bool inDestroy = false; // onDestroy instead of onDisable
    std::function<void(TeardownAct&)> act;
    void onDisable() override {
        if (!inDestroy && act) {
            act(*this);
        }
    }
    void onDestroy() override {
        if (inDestroy && act) {
            act(*this);
        }
    }
};

// P (doomed root) holds C (doomed child, with the acting component) and D (a doomed sibling of
// C); L is a live root and X another live root.
struct World {
    Journal journal;
    Engine engine;
    GameObject* p = nullptr;
    GameObject* c = nullptr;
    GameObject* d = nullptr;
    GameObject* l = nullptr;
    GameObject* x = nullptr;
    Ref<GameObject> late; // an object the act made

    GameObject& make(const char* name, GameObject* parent) {
        GameObject& go = GameObject::create(name);
        if (parent != nullptr) {
            go.transform().setParent(&parent->transform(), false);
        }
        go.addComponent<Recorder>(journal).logUpdates = true;
        return go;
    }
    World() {
        p = &make("P", nullptr);
        c = &make("C", p);
        d = &make("D", p);
        l = &make("L", nullptr);
        x = &make("X", nullptr);
    }
};

struct TeardownCase {
    const char* label;
    bool inDestroy;
    std::function<void(World&, TeardownAct&)> act;
    std::vector<std::string> survivors; // root names after the frame, in order
    int liveChildrenOfL;
    const char* logged; // a fragment of the refusal line, or null when nothing is refused
};

void PrintTo(const TeardownCase& row, std::ostream* out) {
    *out << row.label;
}

class TeardownTable : public ::testing::TestWithParam<TeardownCase> {};

TEST_P(TeardownTable, HierarchyChangesDuringABatchLeaveNothingHalfDone) {
    const TeardownCase& row = GetParam();
    World w;
    auto& actor = w.c->addComponent<TeardownAct>();
    actor.inDestroy = row.inDestroy;
    actor.act = [&w, &row](TeardownAct& self) { row.act(w, self); };
    w.engine.tick(0.01F);
    w.journal.clear();

    Ref<GameObject> p(w.p);
    Ref<GameObject> c(w.c);
    Ref<GameObject> d(w.d);
    LogCapture log;
    destroy(w.p);
    w.engine.tick(0.01F);
    const auto lastFrame = static_cast<std::ptrdiff_t>(w.journal.size());
    w.engine.tick(0.01F); // a freed object still in an update list would be called here

    EXPECT_FALSE(p) << row.label;
    EXPECT_FALSE(c) << row.label;
    EXPECT_FALSE(d) << row.label;
    std::vector<std::string> roots;
    for (GameObject* root : w.engine.scene().roots()) {
        roots.push_back(root->name());
        EXPECT_FALSE(root->id().isNull()) << row.label << ": " << root->name();
        EXPECT_TRUE(root->activeInHierarchy()) << row.label << ": " << root->name();
    }
    EXPECT_EQ(roots, row.survivors) << row.label;
    EXPECT_EQ(w.l->transform().childCount(), row.liveChildrenOfL) << row.label;
    for (const char* doomed : {"P", "C", "D"}) {
        const std::string name = doomed;
        auto count = [&](const std::string& hook, std::ptrdiff_t from = 0) {
            return std::count(w.journal.begin() + from, w.journal.end(), name + "." + hook);
        };
        EXPECT_EQ(count("disable"), 1) << row.label << ": " << name;
        EXPECT_EQ(count("destroy"), 1) << row.label << ": " << name;
        EXPECT_EQ(count("enable"), 0) << row.label << ": " << name << " came back to life";
        EXPECT_EQ(count("update", lastFrame), 0) << row.label << ": " << name;
    }
    if (row.logged != nullptr) {
        EXPECT_TRUE(log.contains(row.logged)) << row.label;
    } else {
        EXPECT_EQ(log.count(LogSeverity::Error) + log.count(LogSeverity::Exception), 0)
            << row.label;
    }
}

// The late object, when refused, stays a live root that updates like any other.
GameObject& addLateChild(World& w, GameObject& under) {
    GameObject& n = w.make("N", nullptr);
    w.late = &n;
    n.transform().setParent(&under.transform(), false);
    return n;
}

const TeardownCase kTeardownCases[] = {
    {"a doomed object adds a child in onDisable",
     false,
     [](World& w, TeardownAct& self) { addLateChild(w, self.gameObject()); },
     {"L", "X", "N"},
     0,
     "C is being destroyed"},
    {"a doomed object adds a child in onDestroy",
     true,
     [](World& w, TeardownAct& self) { addLateChild(w, self.gameObject()); },
     {"L", "X", "N"},
     0,
     "C is being destroyed"},
    {"a doomed child reparents itself to a live object",
     false,
     [](World& w, TeardownAct& self) { self.transform().setParent(&w.l->transform(), true); },
     {"L", "X"},
     0,
     "C is being destroyed"},
    {"a doomed child reparents itself to the scene root",
     true,
     [](World&, TeardownAct& self) { self.transform().setParent(nullptr, true); },
     {"L", "X"},
     0,
     "C is being destroyed"},
    {"a doomed object pulls a live one under itself",
     false,
     [](World& w, TeardownAct& self) { w.x->transform().setParent(&self.transform(), false); },
     {"L", "X"},
     0,
     "C is being destroyed"},
    {"a doomed object adds a component",
     false,
     [](World& w, TeardownAct& self) { self.gameObject().addComponent<Recorder>(w.journal); },
     {"L", "X"},
     0,
     "C is being destroyed"},
    {"a doomed child destroys its parent immediately",
     false,
     [](World& w, TeardownAct&) { destroyImmediate(w.p); },
     {"L", "X"},
     0,
     nullptr},
    {"a doomed child destroys its doomed sibling immediately",
     true,
     [](World& w, TeardownAct&) { destroyImmediate(w.d); },
     {"L", "X"},
     0,
     nullptr},
    {"a doomed child destroys a live root immediately",
     false,
     [](World& w, TeardownAct&) { destroyImmediate(w.x); },
     {"L"},
     0,
     nullptr},
    {"a doomed child destroys a live root at the end of the frame",
     true,
     [](World& w, TeardownAct&) { destroy(w.x); },
     {"L"},
     0,
     nullptr},
    {"a live object may still move within the live part",
     false,
     [](World& w, TeardownAct&) { w.x->transform().setParent(&w.l->transform(), false); },
     {"L"},
     1,
     nullptr},
};

INSTANTIATE_TEST_SUITE_P(Teardown, TeardownTable, ::testing::ValuesIn(kTeardownCases));

TEST(Teardown, ARefusedLateChildKeepsUpdatingAsALiveRoot) {
    World w;
    auto& actor = w.c->addComponent<TeardownAct>();
    actor.act = [&w](TeardownAct& self) { addLateChild(w, self.gameObject()); };
    w.engine.tick(0.01F);
    destroy(w.p);
    w.engine.tick(0.01F);
    w.journal.clear();
    w.engine.tick(0.01F);
    ASSERT_TRUE(w.late);
    EXPECT_NE(std::find(w.journal.begin(), w.journal.end(), "N.update"), w.journal.end());
}

TEST(Teardown, AReparentedOutChildIsNotHalfDestroyed) {
    World w;
    auto& actor = w.c->addComponent<TeardownAct>();
    actor.act = [&w](TeardownAct& self) { self.transform().setParent(&w.l->transform(), true); };
    w.engine.tick(0.01F);
    w.journal.clear();
    destroyImmediate(w.p);
    EXPECT_EQ(w.l->transform().childCount(), 0);
    EXPECT_EQ(w.journal, (Journal{"P.disable", "C.disable", "D.disable", "P.destroy", "C.destroy",
                                  "D.destroy"}));
}

} // namespace
