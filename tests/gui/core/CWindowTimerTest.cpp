// CWindow's timers: expiries reach the timed objects registered with the timer's id, system timers run through
// the timer procedure, objects may remove themselves while they are called, and a timer needs a native window.
#include "gui/core/CWindow.hpp"

#include "foundation/exceptions/CException.hpp"
#include "tests/gui/CGuiTestKit.hpp"
#include "tests/gui/core/CImportPatch.hpp"

#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{
using Brivant::Exceptions::CException;
using namespace VolturaTests;

// Each test gets a fresh 50 by 50 window. Tests that need the system timer call create first; the
// others call timerExpired directly with no native window.
class CWindowTimerTest : public ::testing::Test
{
protected:
    CWindowTimerTest() : m_window(CRect(0, 0, 50, 50)) {}

    // Makes the window's native handle, hidden, on the test's own thread.
    void create()
    {
        CWindowAttributes attributes = hiddenAttributes("TimerProbe");
        m_window.intialiseWindow(&attributes, false);
    }

    // Runs the window's messages until a timer of its own, every 5 ms, has expired three times: long enough for any
    // other timer of the window still running to expire too, however busy the machine.
    void letTimersRun()
    {
        // No test's probe uses id 99, so the clock's expiries reach the clock alone and never
        // disturb another probe's count.
        CTimedProbe clock(99);
        m_window.addTimedObject(&clock);
        m_window.startTimer(99, 5);
        EXPECT_TRUE(pumpUntil([&clock] { return clock.expiries >= 3; }));
        // This is the last entry of id 99, so removing it also stops that system timer, as
        // removingTakesOneEntryAndStopsTheTimerWithTheLastEntryOfItsId shows.
        m_window.removeTimedObject(&clock);
    }

    CWindow m_window;
};

// The window never needs a native handle here: timerExpired hands the id straight to the
// registered objects.
TEST_F(CWindowTimerTest, anExpiryReachesEveryObjectWithThatIdAndNoOther)
{
    CTimedProbe first(1);
    CTimedProbe second(2);
    CTimedProbe alsoFirst(1);
    m_window.addTimedObject(&first);
    m_window.addTimedObject(&second);
    m_window.addTimedObject(&alsoFirst);
    // first and alsoFirst each go to 1 while second stays 0; the later expiry of id 3, which no
    // object holds, changes nothing.
    m_window.timerExpired(1);
    EXPECT_EQ(1, first.expiries);
    EXPECT_EQ(0, second.expiries);
    EXPECT_EQ(1, alsoFirst.expiries);
    m_window.timerExpired(2);
    m_window.timerExpired(3);
    EXPECT_EQ(1, second.expiries);
    EXPECT_EQ(1, first.expiries);
}

TEST_F(CWindowTimerTest, aStartedTimerExpiresThroughTheSystemUntilItIsStopped)
{
    create();
    // other, with id 8, has no timer started, so any expiry it counted would mean timer 7 reached
    // the wrong id.
    CTimedProbe probe(7);
    CTimedProbe other(8);
    m_window.addTimedObject(&probe);
    m_window.addTimedObject(&other);
    m_window.startTimer(7, 10);
    EXPECT_TRUE(pumpUntil([&probe] { return probe.expiries >= 2; }));
    EXPECT_EQ(0, other.expiries);

    m_window.stopTimer(7);
    // Counted after the stop: letTimersRun waits through at least three 5 ms expiries, so a stray
    // expiry of timer 7 would show here.
    const int stopped = probe.expiries;
    letTimersRun();
    EXPECT_EQ(stopped, probe.expiries);
}

TEST_F(CWindowTimerTest, timerIdZeroIsRefused)
{
    create();
    try
    {
        // Zero is refused even though the window now has a native handle.
        m_window.startTimer(0, 10);
        FAIL() << "no exception";
    }
    catch (const CException& failure)
    {
        EXPECT_STREQ("Timer id's cannot be zero on Windows platforms", failure.getErrorReason().getString());
        EXPECT_STREQ("CWindow::startTimer(const long, const long)", failure.getFunctionName().getString());
    }
}

std::vector<HWND> s_timerWindows;
// Records the window each SetTimer call names. The real SetTimer is then found by name through
// GetProcAddress rather than the patched import.
UINT_PTR WINAPI recordingSetTimer(HWND window, UINT_PTR timerId, UINT milliseconds, TIMERPROC procedure)
{
    s_timerWindows.push_back(window);
    using FSetTimer = UINT_PTR(WINAPI*)(HWND, UINT_PTR, UINT, TIMERPROC);
    return reinterpret_cast<FSetTimer>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("user32.dll"), "SetTimer")))(
        window, timerId, milliseconds, procedure);
}

TEST_F(CWindowTimerTest, aTimerStartedBeforeTheWindowExistsStartsNoSystemTimer)
{
    CImportPatch patch("user32.dll", "SetTimer", reinterpret_cast<void*>(&recordingSetTimer));
    ASSERT_TRUE(patch.isActive());
    s_timerWindows.clear();
    CTimedProbe probe(3);
    m_window.addTimedObject(&probe);
    // Without a window the system would make a thread timer of its own choosing that nobody ever stops.
    m_window.startTimer(3, 5);
    EXPECT_TRUE(s_timerWindows.empty());

    create();
    letTimersRun();
    // Starting before create left nothing that begins once the window exists: the probe stays at
    // 0.
    EXPECT_EQ(0, probe.expiries);
    m_window.startTimer(3, 5);
    // The clock's timer, then this one: both the window's.
    EXPECT_EQ(std::vector<HWND>(2, *m_window.getWindowHandle()), s_timerWindows);
    EXPECT_TRUE(pumpUntil([&probe] { return probe.expiries >= 1; }));
}

std::vector<UINT_PTR> s_stoppedTimers;
// Records the stopped id and reports success without stopping anything.
BOOL WINAPI recordingKillTimer(HWND /*window*/, UINT_PTR timerId)
{
    s_stoppedTimers.push_back(timerId);
    return TRUE;
}

// Each addition is undone by one removal; the shared system timer stops only with the last entry of its id.
TEST_F(CWindowTimerTest, removingTakesOneEntryAndStopsTheTimerWithTheLastEntryOfItsId)
{
    create();
    CImportPatch patch("user32.dll", "KillTimer", reinterpret_cast<void*>(&recordingKillTimer));
    ASSERT_TRUE(patch.isActive());
    s_stoppedTimers.clear();
    CTimedProbe twice(4);
    CTimedProbe sharing(4);
    CTimedProbe stranger(4);
    // twice is added twice, so id 4 holds three entries.
    for (CTimedProbe* probe : {&twice, &twice, &sharing})
        m_window.addTimedObject(probe);
    // stranger was never added, so removing it removes nothing. Trace of the three expiries: twice
    // 1 and sharing 1, then 2 and 2, then twice stays at 2 once both its entries are gone while
    // sharing reaches 2. The expectations below hold only if each expiry also counts the one
    // before removal; twice ends at 3 and sharing at 3 as written.
    for (CTimedProbe* probe : {&stranger, &twice, &twice})
    {
        m_window.removeTimedObject(probe);
        m_window.timerExpired(4);
    }
    EXPECT_EQ(3, twice.expiries);
    EXPECT_EQ(3, sharing.expiries);
    EXPECT_TRUE(s_stoppedTimers.empty());
    m_window.removeTimedObject(&sharing);
    // Exactly one KillTimer call, made for id 4 when its last entry goes.
    EXPECT_EQ(std::vector<UINT_PTR>{4}, s_stoppedTimers);
}

TEST_F(CWindowTimerTest, stoppingAllTimersForgetsEveryObject)
{
    create();
    CTimedProbe probe(5);
    m_window.addTimedObject(&probe);
    m_window.startTimer(5, 10);
    m_window.stopAllTimers();
    letTimersRun();
    EXPECT_EQ(0, probe.expiries);
    // stopAllTimers dropped the probe too: a direct expiry no longer reaches it.
    m_window.timerExpired(5);
    EXPECT_EQ(0, probe.expiries);

    // Closing stops and forgets them too.
    m_window.addTimedObject(&probe);
    // The probe was added again just before, so this checks that closeWindow forgets objects as
    // well as timers.
    m_window.closeWindow();
    m_window.timerExpired(5);
    EXPECT_EQ(0, probe.expiries);
}

// Removes itself from its window and deletes itself on its first expiry.
class CSelfDeletingProbe : public Brivant::GUI::Basics::ITimedObject
{
public:
    CSelfDeletingProbe(CWindow& window, long timerId) : m_window(window), m_timerId(timerId) {}
    void timerExpired() override
    {
        // Removing before deleting means the window never keeps a pointer to freed memory.
        m_window.removeTimedObject(this);
        delete this;
    }
    long getTimerId() const override { return m_timerId; }

private:
    CWindow& m_window;
    long m_timerId;
};

TEST_F(CWindowTimerTest, anObjectMayRemoveAndDeleteItselfOrAnotherWhileItIsCalled)
{
    // On the first expiry, self deletes itself and killer deletes victim before victim is called,
    // yet last is still reached. On the second, only killer and last remain, so each reaches 2.
    auto* self = new CSelfDeletingProbe(m_window, 6);
    auto* victim = new CSelfDeletingProbe(m_window, 6);
    CTimedProbe killer(6);
    // victim is captured by reference so that setting it to null keeps the second expiry from
    // deleting it again.
    killer.onExpiry = [this, &victim] {
        if (victim != nullptr)
        {
            m_window.removeTimedObject(victim);
            delete victim;
            victim = nullptr;
        }
    };
    CTimedProbe last(6);
    m_window.addTimedObject(self);
    m_window.addTimedObject(&killer);
    m_window.addTimedObject(victim);
    m_window.addTimedObject(&last);

    m_window.timerExpired(6);
    EXPECT_EQ(1, killer.expiries);
    EXPECT_EQ(1, last.expiries);
    m_window.timerExpired(6);
    EXPECT_EQ(2, killer.expiries);
    EXPECT_EQ(2, last.expiries);
}

TEST_F(CWindowTimerTest, anObjectMayCloseAndDeleteItsWindowWhileItIsCalled)
{
    auto* window = new CWindow(CRect(0, 0, 20, 20));
    CWindowAttributes attributes = hiddenAttributes("TimerDelete");
    window->intialiseWindow(&attributes, false);
    CTimedProbe closer(9);
    // Deletes the window in the middle of its own dispatch. The fixture's m_window is a different
    // window and is not touched.
    closer.onExpiry = [window] { delete window; };
    CTimedProbe after(9);
    window->addTimedObject(&closer);
    window->addTimedObject(&after);
    window->timerExpired(9);
    EXPECT_EQ(1, closer.expiries);
    // after, registered behind closer, is not called once its window is gone.
    EXPECT_EQ(0, after.expiries);
}

TEST_F(CWindowTimerTest, anObjectThatThrowsLeavesTheTimerRunningAndATraceLine)
{
    create();
    CTraceCapture trace;
    CTimedProbe probe(11);
    // The probe throws on every expiry. Reaching two expiries shows the timer keeps running after
    // the first throw.
    probe.onExpiry = [] { throw std::runtime_error("timed object failed"); };
    m_window.addTimedObject(&probe);
    m_window.startTimer(11, 10);
    EXPECT_TRUE(pumpUntil([&probe] { return probe.expiries >= 2; }));
    // Stopped before the trace is read, so no further throw runs during the check.
    m_window.stopAllTimers();
    EXPECT_NE(std::string::npos, trace.text().find("CWindow: the timer procedure failed: timed object failed"));
}
} // namespace
