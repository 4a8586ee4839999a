// The per-frame passes call behaviours in runs of one type: creation order
// holds across types, and behaviours created, destroyed, disabled or throwing
// in the middle of a run are handled as in a plain loop.

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

using namespace platform;
using Lines = std::vector<std::string>;

namespace {

Lines g_calls;

// Each journals its label; `action` runs inside Update after the journal line.
struct Tracer : Behaviour {
    std::string label;
    std::function<void()> action;
    void Update() override {
        g_calls.push_back(label);
        if (action) action();
    }
};
struct OtherTracer : Tracer {
    void Update() override { g_calls.push_back("other " + label); }
};
// Inherits its Update from Tracer: its run calls Tracer's method.
struct QuietTracer : Tracer {};
struct ThirdTracer : Tracer {
    void Update() override {
        g_calls.push_back("third " + label);
        if (action) action();
    }
};
struct LateTracer : Behaviour {
    std::string label;
    void LateUpdate() override { g_calls.push_back("late " + label); }
    void FixedUpdate() override { g_calls.push_back("fixed " + label); }
};

class BehaviourListTest : public ::testing::Test {
protected:
    void SetUp() override { g_calls.clear(); }
    template <class T>
    T* Add(const std::string& label) {
        T* t = engine.CreateObject(label)->AddComponent<T>();
        t->label = label;
        return t;
    }
    Lines Frame() {
        g_calls.clear();
        engine.RunFrame();
        return g_calls;
    }
    Engine engine;
};

TEST_F(BehaviourListTest, CreationOrderHoldsAcrossTypesAndInheritedMethods) {
    Add<Tracer>("a");
    Add<Tracer>("b");
    Add<OtherTracer>("c");
    Add<QuietTracer>("d");
    Add<Tracer>("e");
    Add<OtherTracer>("f");
    Add<OtherTracer>("g");
    EXPECT_EQ(Frame(), (Lines{"a", "b", "other c", "d", "e", "other f", "other g"}));
}

TEST_F(BehaviourListTest, DestroyedOrDisabledLaterInTheRunAreSkippedAndRemovedAfterTheFrame) {
    Tracer* a = Add<Tracer>("a");
    Tracer* b = Add<Tracer>("b");
    Tracer* c = Add<Tracer>("c");
    Tracer* d = Add<Tracer>("d");
    Add<Tracer>("e");
    engine.RunFrame();
    a->action = [&] {
        engine.DestroyImmediate(b->gameObject());
        c->set_enabled(false);
        engine.Destroy(d->gameObject());  // carried out at the end of the frame: still called
    };
    EXPECT_EQ(Frame(), (Lines{"a", "d", "e"}));
    a->action = nullptr;
    EXPECT_EQ(Frame(), (Lines{"a", "e"}));
    c->set_enabled(true);
    EXPECT_EQ(Frame(), (Lines{"a", "c", "e"}));
}

TEST_F(BehaviourListTest, RunsOfOneTypeMeetingAfterARemovalStayInOrder) {
    Add<Tracer>("a");
    OtherTracer* b = Add<OtherTracer>("b");
    Add<Tracer>("c");
    engine.RunFrame();
    engine.DestroyImmediate(b->gameObject());
    EXPECT_EQ(Frame(), (Lines{"a", "c"}));
    Add<OtherTracer>("d");
    Add<Tracer>("e");
    engine.RunFrame();  // Start of the new ones
    EXPECT_EQ(Frame(), (Lines{"a", "c", "other d", "e"}));
}

TEST_F(BehaviourListTest, CreatedDuringThePassAreFirstCalledInTheNextFrameAfterTheOthers) {
    Tracer* a = Add<Tracer>("a");
    Add<OtherTracer>("b");
    engine.RunFrame();
    a->action = [&] {
        a->action = nullptr;
        Add<Tracer>("new tracer");
        Add<OtherTracer>("new other");
    };
    EXPECT_EQ(Frame(), (Lines{"a", "other b"}));
    EXPECT_EQ(Frame(), (Lines{"a", "other b", "new tracer", "other new other"}));
}

TEST_F(BehaviourListTest, AThrowingCallbackIsLoggedAndTheRestOfItsRunGoesOn) {
    LogCapture log;
    Tracer* a = Add<Tracer>("a");
    Tracer* b = Add<Tracer>("b");
    Add<Tracer>("c");
    b->action = [] { throw std::runtime_error("b failed"); };
    a->action = [] { throw 7; };
    engine.RunFrame();
    EXPECT_EQ(g_calls, (Lines{"a", "b", "c"}));
    EXPECT_TRUE(log.Contains(LogLevel::Exception, "b failed"));
    EXPECT_TRUE(log.Contains(LogLevel::Exception, "unknown exception in a callback"));
}

// Objects of a template with several kinds of behaviour, cloned one after the
// other: their types repeat in a pattern, and the calls keep creation order.
TEST_F(BehaviourListTest, TypesRepeatingInAPatternAreCalledInCreationOrder) {
    std::vector<ThirdTracer*> thirds;
    Lines expected;
    for (int i = 0; i < 6; ++i) {
        const std::string n = std::to_string(i);
        Add<Tracer>("a" + n);
        Add<OtherTracer>("b" + n);
        thirds.push_back(Add<ThirdTracer>("c" + n));
        expected.insert(expected.end(), {"a" + n, "other b" + n, "third c" + n});
    }
    engine.RunFrame();
    EXPECT_EQ(Frame(), expected);

    // A throwing and a disabled behaviour inside the pattern.
    LogCapture log;
    thirds[1]->action = [] { throw std::runtime_error("c1 failed"); };
    thirds[3]->set_enabled(false);
    std::erase(expected, "third c3");
    EXPECT_EQ(Frame(), expected);
    EXPECT_TRUE(log.Contains(LogLevel::Exception, "c1 failed"));

    // The pattern broken by a removal and by a newcomer of another kind: still in order.
    engine.DestroyImmediate(thirds[4]->gameObject());
    std::erase(expected, "third c4");
    EXPECT_EQ(Frame(), expected);
    Add<QuietTracer>("d");
    Add<OtherTracer>("e");
    expected.insert(expected.end(), {"d", "other e"});
    engine.RunFrame();
    EXPECT_EQ(Frame(), expected);
}

TEST_F(BehaviourListTest, FixedAndLateListsKeepTheirOwnOrder) {
    Add<LateTracer>("x");
    Add<Tracer>("a");
    Add<LateTracer>("y");
    engine.RunFrame(0.001f);  // Start; no fixed step yet
    g_calls.clear();
    engine.RunFrame(0.02f);
    EXPECT_EQ(g_calls, (Lines{"fixed x", "fixed y", "a", "late x", "late y"}));
}

}  // namespace
