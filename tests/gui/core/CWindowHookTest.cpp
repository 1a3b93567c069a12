// CWindow's wheel hook: set for the window's own thread while it has the focus, removed when it loses the focus
// or is destroyed whatever a listener answers, delivering only to a live framework window of the calling thread,
// and passing on all it does not swallow.
#include "gui/core/CWindow.hpp"

#include "tests/gui/CGuiTestKit.hpp"
#include "tests/gui/core/CImportPatch.hpp"

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace
{
using namespace VolturaTests;

// One recorded SetWindowsHookExA call: the arguments the tests check, plus the handle the real
// call returned, so a later removal can be matched to the hook it undoes.
struct SHookCall
{
    int type;
    HINSTANCE module;
    DWORD thread;
    HHOOK hook;
};
// These are globals because the replacement functions are plain WINAPI functions with no context
// to write into. The fixture clears both after its own window setup, so each test sees only the
// hook calls it causes.
std::vector<SHookCall> s_hooksSet;
std::vector<HHOOK> s_hooksRemoved;

// Runs in place of SetWindowsHookExA once the import is patched. It calls the function
// GetProcAddress finds in user32, so a real hook is installed. It then records the call and hands
// back the system's handle unchanged.
HHOOK WINAPI recordingSetHook(int type, HOOKPROC procedure, HINSTANCE module, DWORD thread)
{
    using FSetHook = HHOOK(WINAPI*)(int, HOOKPROC, HINSTANCE, DWORD);
    const auto original = reinterpret_cast<FSetHook>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("user32.dll"), "SetWindowsHookExA")));
    HHOOK hook = original(type, procedure, module, thread);
    s_hooksSet.push_back({type, module, thread, hook});
    return hook;
}

BOOL WINAPI recordingUnhook(HHOOK hook)
{
    // The handle is recorded before the system call runs, so a removal is counted even when the
    // unhook itself fails.
    s_hooksRemoved.push_back(hook);
    using FUnhook = BOOL(WINAPI*)(HHOOK);
    return reinterpret_cast<FUnhook>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("user32.dll"), "UnhookWindowsHookEx")))(hook);
}

// A wheel as the mouse hook sees it: the delta in the high word of the mouse data.
MOUSEHOOKSTRUCTEX wheelData(short delta)
{
    MOUSEHOOKSTRUCTEX data = {};
    // Going through WORD keeps a negative delta in 16 bits, so it is not sign-extended into the
    // high word. For example, -120 becomes 0xFF88 and then 0xFF880000.
    data.mouseData = static_cast<DWORD>(static_cast<WORD>(delta)) << 16;
    return data;
}

// Calls the static hook entry directly, as the system would, with the data living on this stack
// frame. The tests read 1 as swallowed and 0 as passed on.
std::intptr_t dispatchWheel(short delta, int code = HC_ACTION)
{
    MOUSEHOOKSTRUCTEX data = wheelData(delta);
    return CWindow::dispatchMouseHook(code, WM_MOUSEWHEEL, reinterpret_cast<LPARAM>(&data));
}

class CWindowHookTest : public ::testing::Test
{
protected:
    // Members are built in declaration order, so both patches are active before the body
    // initialises the window. Clearing the vectors afterwards discards any hook calls made during
    // creation and listener setup.
    CWindowHookTest()
        : m_window(std::make_unique<CWindow>(CRect(0, 0, 100, 100))),
          m_setHook("user32.dll", "SetWindowsHookExA", reinterpret_cast<void*>(&recordingSetHook)),
          m_unhook("user32.dll", "UnhookWindowsHookEx", reinterpret_cast<void*>(&recordingUnhook))
    {
        CWindowAttributes attributes = hiddenAttributes("HookProbe");
        m_window->intialiseWindow(&attributes, false);
        m_window->setMouseListener(&m_mouse);
        m_window->setKeyboardListener(&m_keys);
        m_window->setWindowChangeListener(&m_changes);
        s_hooksSet.clear();
        s_hooksRemoved.clear();
    }

    void SetUp() override
    {
        // The patches are checked here rather than in the constructor, because a fatal assertion
        // in SetUp stops the test before its body runs.
        ASSERT_TRUE(m_setHook.isActive());
        ASSERT_TRUE(m_unhook.isActive());
        ASSERT_TRUE(m_pointer.isActive());
    }

    HWND handle() const { return *m_window->getWindowHandle(); }
    // WM_SETFOCUS is sent straight to the window procedure, so the hook is set without the desktop
    // having to grant real focus.
    void focus() { SendMessageA(handle(), WM_SETFOCUS, 0, 0); }

    std::unique_ptr<CWindow> m_window;
    CRecordingMouseListener m_mouse;
    CRecordingKeyboardListener m_keys;
    CRecordingWindowListener m_changes;
    CImportPatch m_setHook;
    CImportPatch m_unhook;
    // A wheel is placed where the pointer is; no test here reads the real one.
    CPointerStandIn m_pointer;
};

TEST_F(CWindowHookTest, gainingTheFocusHooksTheMouseOfThisThreadOnly)
{
    focus();
    ASSERT_EQ(1u, s_hooksSet.size());
    EXPECT_EQ(WH_MOUSE, s_hooksSet[0].type);
    // The recorded thread is the caller's, so the hook covers this thread only and not every
    // thread on the desktop.
    EXPECT_EQ(GetCurrentThreadId(), s_hooksSet[0].thread);
    EXPECT_NE(nullptr, s_hooksSet[0].hook);
    EXPECT_TRUE(m_window->isMouseHookSet());
    EXPECT_EQ(handle(), CWindow::getHookWindow());
}

TEST_F(CWindowHookTest, aSecondFocusReplacesTheHookInsteadOfAddingOne)
{
    focus();
    focus();
    // The second focus unhooks the first hook before setting a new one. That gives two sets and
    // one removal, and the removal matches the first handle.
    ASSERT_EQ(2u, s_hooksSet.size());
    ASSERT_EQ(1u, s_hooksRemoved.size());
    EXPECT_EQ(s_hooksSet[0].hook, s_hooksRemoved[0]);
}

TEST_F(CWindowHookTest, losingTheFocusRemovesTheHook)
{
    focus();
    SendMessageA(handle(), WM_KILLFOCUS, 0, 0);
    ASSERT_EQ(1u, s_hooksRemoved.size());
    EXPECT_EQ(s_hooksSet[0].hook, s_hooksRemoved[0]);
    EXPECT_FALSE(m_window->isMouseHookSet());
}

TEST_F(CWindowHookTest, destructionRemovesTheHookAndClearsItsTargetEvenWhenTheListenerRefuses)
{
    focus();
    // With the listener refusing, the close request is turned down, yet DestroyWindow still
    // destroys the window and the hook must still go.
    m_changes.allowClose = false;
    HWND old = handle();
    DestroyWindow(old);
    EXPECT_FALSE(IsWindow(old));
    EXPECT_EQ(1, m_changes.count("closed"));
    ASSERT_EQ(1u, s_hooksRemoved.size());
    EXPECT_EQ(s_hooksSet[0].hook, s_hooksRemoved[0]);
    EXPECT_FALSE(m_window->isMouseHookSet());
    EXPECT_EQ(nullptr, CWindow::getHookWindow());
    // Once the static target is cleared, a wheel is passed on (0) and reaches no listener.
    EXPECT_EQ(0, dispatchWheel(WHEEL_DELTA));
    EXPECT_TRUE(m_mouse.calls.empty());
}

TEST_F(CWindowHookTest, closingOrDeletingTheWindowRemovesTheHook)
{
    focus();
    // closeWindow is the first removal path. Re-initialising and focusing then sets a second hook,
    // which the unique_ptr reset must remove.
    m_window->closeWindow();
    EXPECT_EQ(1u, s_hooksRemoved.size());
    EXPECT_EQ(nullptr, CWindow::getHookWindow());

    CWindowAttributes attributes = hiddenAttributes("HookProbe");
    m_window->intialiseWindow(&attributes, false);
    focus();
    m_window.reset();
    EXPECT_EQ(2u, s_hooksRemoved.size());
    EXPECT_EQ(s_hooksSet.back().hook, s_hooksRemoved.back());
    EXPECT_EQ(nullptr, CWindow::getHookWindow());
}

TEST_F(CWindowHookTest, theWheelGoesToTheFocusedWindowInNotchesAndIsSwallowed)
{
    focus();
    EXPECT_EQ(1, dispatchWheel(WHEEL_DELTA));
    EXPECT_EQ(1, dispatchWheel(-2 * WHEEL_DELTA));
    // Values arrive in notches of delta / WHEEL_DELTA: 120 gives 1.0, -240 gives -2.0 and 60 gives
    // 0.5.
    EXPECT_EQ(1, dispatchWheel(60));
    const std::vector<double> expected = {1.0, -2.0, 0.5};
    EXPECT_EQ(expected, m_mouse.wheelValues);
    EXPECT_EQ(WM_MOUSEWHEEL, m_mouse.eventTypes[0]);
}

TEST_F(CWindowHookTest, everythingElseIsPassedOnUntouched)
{
    focus();
    MOUSEHOOKSTRUCTEX data = wheelData(WHEEL_DELTA);
    // A non-wheel message, a negative hook code, a missing keyboard listener and a missing mouse
    // listener each make the hook pass the event on untouched.
    EXPECT_EQ(0, CWindow::dispatchMouseHook(HC_ACTION, WM_MOUSEMOVE, reinterpret_cast<LPARAM>(&data)));
    EXPECT_EQ(0, dispatchWheel(WHEEL_DELTA, -1));
    m_window->setKeyboardListener(nullptr);
    EXPECT_EQ(0, dispatchWheel(WHEEL_DELTA));
    m_window->setKeyboardListener(&m_keys);
    m_window->setMouseListener(nullptr);
    EXPECT_EQ(0, dispatchWheel(WHEEL_DELTA));
    EXPECT_TRUE(m_mouse.calls.empty());
}

TEST_F(CWindowHookTest, aWindowOfAnotherThreadIsNeverCalledFromThisOne)
{
    HANDLE ready = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    HANDLE done = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    CRecordingMouseListener otherMouse;
    // The owner thread writes this before signalling ready, and the main thread reads it only
    // after waiting on ready, so the event orders the access.
    HWND otherHandle = nullptr;
    // The other thread creates and focuses its own window, so the static hook target names a
    // window that does not belong to this thread.
    std::thread owner([&] {
        CWindow other(CRect(0, 0, 50, 50));
        other.setMouseListener(&otherMouse);
        CWindowAttributes attributes = hiddenAttributes("HookOtherThread");
        other.intialiseWindow(&attributes, false);
        otherHandle = *other.getWindowHandle();
        SendMessageA(otherHandle, WM_SETFOCUS, 0, 0);
        SetEvent(ready);
        // Waiting on done keeps the other window alive while the main thread dispatches. The
        // window is destroyed when the lambda returns, before the join.
        WaitForSingleObject(done, INFINITE);
    });
    WaitForSingleObject(ready, INFINITE);
    EXPECT_EQ(otherHandle, CWindow::getHookWindow());
    EXPECT_EQ(0, dispatchWheel(WHEEL_DELTA));
    SetEvent(done);
    owner.join();
    CloseHandle(ready);
    CloseHandle(done);
    EXPECT_TRUE(otherMouse.calls.empty());
}

TEST_F(CWindowHookTest, aListenerThatThrowsPassesTheWheelOnAndLeavesATraceLine)
{
    CTraceCapture trace;
    focus();
    m_mouse.throwing = true;
    // The exception is caught inside the hook. The wheel is then passed on (0) after exactly one
    // listener call, and a trace line records the failure.
    EXPECT_EQ(0, dispatchWheel(WHEEL_DELTA));
    EXPECT_EQ(1u, m_mouse.calls.size());
    EXPECT_NE(std::string::npos, trace.text().find("CWindow: the mouse hook failed: mouse listener failed"));
}

// The window holds the capture, so the system hands the wheel to its thread wherever the pointer is.
TEST_F(CWindowHookTest, aRealWheelReachesTheFocusedWindowThroughItsHook)
{
    ShowWindow(handle(), SW_SHOW);
    SetForegroundWindow(handle());
    SetFocus(handle());
    // Real focus depends on the desktop, so the test is skipped instead of failed when the desktop
    // will not grant it.
    if (!pumpUntil([this] { return GetForegroundWindow() == handle() && GetFocus() == handle(); }))
        GTEST_SKIP() << "the desktop gives this window neither the foreground nor the focus";
    ASSERT_TRUE(m_window->isMouseHookSet());
    SetCapture(handle());
    INPUT input = {};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = MOUSEEVENTF_WHEEL;
    // For a wheel, mouseData holds a signed delta in a DWORD, so -WHEEL_DELTA is one notch away
    // from the user, which the listener should see as -1.0.
    input.mi.mouseData = static_cast<DWORD>(-WHEEL_DELTA);
    ASSERT_EQ(1u, SendInput(1, &input, sizeof(input)));
    const std::vector<long>& types = m_mouse.eventTypes;
    auto wheels = [&types] { return std::count(types.begin(), types.end(), static_cast<long>(WM_MOUSEWHEEL)); };
    // The hook swallows the wheel: no wheel message is left for the queue to hand out.
    bool wheelMessageSeen = false;
    const DWORD start = GetTickCount();
    // The unsigned tick subtraction stays correct across a GetTickCount wrap. The loop gives up
    // after 60 seconds instead of hanging.
    while (wheels() == 0 && GetTickCount() - start < 60000)
    {
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
        {
            wheelMessageSeen = wheelMessageSeen || message.message == WM_MOUSEWHEEL;
            DispatchMessageA(&message);
        }
        // Waits up to 10 ms for new input, so the loop does not spin while the injected wheel is
        // in flight.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
    // Capture is released before any assertion, so a failing ASSERT cannot leave this thread
    // holding the mouse.
    ReleaseCapture();
    EXPECT_FALSE(wheelMessageSeen);
    ASSERT_EQ(1, wheels());
    EXPECT_EQ(-1.0, m_mouse.wheelValues[std::find(types.begin(), types.end(), WM_MOUSEWHEEL) - types.begin()]);
}
} // namespace
