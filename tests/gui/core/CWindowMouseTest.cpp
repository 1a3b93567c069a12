// CWindow's mouse messages: what reaches the mouse listener and with which position, the capture a press takes
// and a release gives back, the wheel in notches, the modifier keys, and the answers without a listener.
#include "gui/core/CWindow.hpp"

#include "tests/gui/CGuiTestKit.hpp"

#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace
{
using namespace VolturaTests;

class CWindowMouseTest : public ::testing::Test
{
protected:
    CWindowMouseTest() : m_window(CRect(100, 80, 200, 150))
    {
        CWindowAttributes attributes = hiddenAttributes("MouseProbe");
        m_window.intialiseWindow(&attributes, false);
        m_window.setMouseListener(&m_listener);
    }
    void SetUp() override
    {
        ASSERT_TRUE(m_pointer.isActive());
        ASSERT_TRUE(m_keys.isActive());
    }
    ~CWindowMouseTest() override
    {
        if (GetCapture() != nullptr)
            ReleaseCapture();
    }

    HWND handle() const { return *m_window.getWindowHandle(); }
    LRESULT send(UINT message, WPARAM wParam, LPARAM lParam) { return SendMessageA(handle(), message, wParam, lParam); }

    // Screen position of a client point of the window.
    POINT onScreen(int x, int y) const
    {
        POINT point = {x, y};
        ClientToScreen(handle(), &point);
        return point;
    }

    CWindow m_window;
    CRecordingMouseListener m_listener;
    // The leave and the wheel read where the pointer is, and every message the modifier keys; the test says which.
    CPointerStandIn m_pointer;
    CKeyStateStandIn m_keys;
};

TEST_F(CWindowMouseTest, eachMouseMessageReachesItsOperationWithTheClientPosition)
{
    // Releases whose press went to another window (one that hid on it) are no clicks here; a double click's is.
    EXPECT_EQ(0, send(WM_LBUTTONUP, 0, packedPosition(1, 2)));
    EXPECT_EQ(0, send(WM_RBUTTONUP, 0, packedPosition(3, 4)));
    EXPECT_EQ(0, send(WM_MOUSEMOVE, 0, packedPosition(5, 6)));
    EXPECT_EQ(0, send(WM_LBUTTONDOWN, MK_LBUTTON, packedPosition(7, 8)));
    EXPECT_EQ(0, send(WM_LBUTTONUP, 0, packedPosition(9, 10)));
    EXPECT_EQ(0, send(WM_LBUTTONDBLCLK, MK_LBUTTON, packedPosition(11, 12)));
    EXPECT_EQ(0, send(WM_LBUTTONUP, 0, packedPosition(12, 13)));
    EXPECT_EQ(0, send(WM_RBUTTONDOWN, MK_RBUTTON, packedPosition(13, 14)));
    EXPECT_EQ(0, send(WM_RBUTTONUP, 0, packedPosition(15, 16)));
    // A double click released elsewhere: the pointer comes back with the button up, and a stray release is none.
    EXPECT_EQ(0, send(WM_LBUTTONDBLCLK, MK_LBUTTON, packedPosition(17, 18)));
    EXPECT_EQ(0, send(WM_MOUSEMOVE, 0, packedPosition(19, 20)));
    EXPECT_EQ(0, send(WM_LBUTTONUP, 0, packedPosition(21, 22)));
    const std::vector<std::string> expected = {
        "move 5,6",        "leftDown 7,8",  "leftUp 9,10",       "doubleClick 11,12", "leftUp 12,13",
        "rightDown 13,14", "rightUp 15,16", "doubleClick 17,18", "move 19,20"};
    EXPECT_EQ(expected, m_listener.calls);
    const std::vector<long> types = {WM_MOUSEMOVE,   WM_LBUTTONDOWN, WM_LBUTTONUP,     WM_LBUTTONDBLCLK, WM_LBUTTONUP,
                                     WM_RBUTTONDOWN, WM_RBUTTONUP,   WM_LBUTTONDBLCLK, WM_MOUSEMOVE};
    EXPECT_EQ(types, m_listener.eventTypes);
    EXPECT_EQ("19,20", positionText(m_window.getMousePointer().getPosition()));
    EXPECT_EQ("19,20", positionText(m_window.getLastMousePosition()));
}

TEST_F(CWindowMouseTest, positionsLeftOfOrAboveTheWindowArriveNegative)
{
    send(WM_LBUTTONDOWN, MK_LBUTTON, packedPosition(10, 10));
    send(WM_MOUSEMOVE, MK_LBUTTON, packedPosition(-5, -7));
    send(WM_MOUSEMOVE, MK_LBUTTON, packedPosition(-300, 400));
    send(WM_LBUTTONUP, 0, packedPosition(-1, -2));
    const std::vector<std::string> expected = {"leftDown 10,10", "move -5,-7", "move -300,400", "leftUp -1,-2"};
    EXPECT_EQ(expected, m_listener.calls);
}

TEST_F(CWindowMouseTest, aPressCapturesTheMouseAndTheReleaseGivesItBack)
{
    ASSERT_EQ(nullptr, GetCapture());
    send(WM_LBUTTONDOWN, MK_LBUTTON, packedPosition(10, 10));
    EXPECT_EQ(handle(), GetCapture());
    send(WM_LBUTTONUP, 0, packedPosition(10, 10));
    EXPECT_EQ(nullptr, GetCapture());

    send(WM_RBUTTONDOWN, MK_RBUTTON, packedPosition(10, 10));
    EXPECT_EQ(handle(), GetCapture());
    send(WM_RBUTTONUP, 0, packedPosition(10, 10));
    EXPECT_EQ(nullptr, GetCapture());
}

TEST_F(CWindowMouseTest, aPressLeavesACaptureAnotherWindowHolds)
{
    CWindow other(CRect(0, 0, 50, 50));
    CWindowAttributes attributes = hiddenAttributes("MouseOther");
    other.intialiseWindow(&attributes, false);
    SetCapture(*other.getWindowHandle());
    send(WM_LBUTTONDOWN, MK_LBUTTON, packedPosition(10, 10));
    EXPECT_EQ(*other.getWindowHandle(), GetCapture());
    EXPECT_EQ(1u, m_listener.calls.size());
}

// A press the window will not see end: another window takes the capture, it goes to none, the system cancels the
// mode, the right button is pressed and released, the window hides or closes (with the capture or while another
// window holds it), or closes inside the listener's move.
// The press ends there, once, as a release off the window; the pointer passing over afterwards is only a move, and
// the press's own release, should it come, is no second one.
TEST_F(CWindowMouseTest, aPressTheWindowWillNotSeeEndEndsThereAsAReleaseOffTheWindow)
{
    CWindow other(CRect(0, 0, 50, 50));
    CWindowAttributes attributes = hiddenAttributes("MouseOther");
    other.intialiseWindow(&attributes, false);
    // Each cut, and whether another window held the capture through the press, so that only the cut ends it.
    const struct
    {
        std::function<void()> cut;
        std::vector<std::string> during;
        bool othersCapture = false;
    } rows[] = {
        {[&] { SetCapture(*other.getWindowHandle()); }, {}},
        {[] { ReleaseCapture(); }, {}},
        {[&] { send(WM_CANCELMODE, 0, 0); }, {}},
        {[&] {
             send(WM_RBUTTONDOWN, MK_LBUTTON | MK_RBUTTON, packedPosition(12, 12));
             send(WM_RBUTTONUP, MK_LBUTTON, packedPosition(12, 12));
         },
         {"rightDown 12,12", "leftUp -1,-1", "rightUp 12,12"}},
        {[&] { m_window.hideWindow(); }, {}},
        {[&] { m_window.hideWindow(); }, {}, true},
        {[&] { m_window.closeWindow(); }, {}},
        {[&] { m_window.closeWindow(); }, {}, true},
        {[&] {
             m_listener.then = [&](long type) { type == CMouseEvent::kMouseMove ? m_window.closeWindow() : void(); };
             send(WM_MOUSEMOVE, MK_LBUTTON, packedPosition(15, 15));
             m_listener.then = nullptr;
         },
         {"move 15,15", "leftUp -1,-1"}},
    };
    for (size_t row = 0; row < std::size(rows); ++row)
    {
        SCOPED_TRACE(row);
        const auto& [cut, during, othersCapture] = rows[row];
        m_listener.calls.clear();
        if (!m_window.isCreated())
            m_window.intialiseWindow(&attributes, false);
        if (othersCapture)
            SetCapture(*other.getWindowHandle());
        send(WM_LBUTTONDOWN, MK_LBUTTON, packedPosition(10, 10));
        cut();
        std::vector<std::string> expected{"leftDown 10,10"};
        expected.insert(expected.end(), during.begin(), during.end());
        if (during.empty())
            expected.push_back("leftUp -1,-1");
        send(WM_MOUSEMOVE, 0, packedPosition(20, 20));
        send(WM_LBUTTONUP, 0, packedPosition(20, 20));
        if (m_window.isCreated())
        {
            expected.push_back("move 20,20");
            EXPECT_NE(handle(), GetCapture());
        }
        EXPECT_EQ(expected, m_listener.calls);
        ReleaseCapture();
    }
}

TEST_F(CWindowMouseTest, doubleClicksAndMovesTakeNoCapture)
{
    send(WM_LBUTTONDBLCLK, MK_LBUTTON, packedPosition(3, 3));
    send(WM_MOUSEMOVE, 0, packedPosition(4, 4));
    EXPECT_EQ(nullptr, GetCapture());
    EXPECT_EQ(2u, m_listener.calls.size());
}

TEST_F(CWindowMouseTest, withoutAListenerButtonsWheelAndDropsAnswerMinusOneAndMovesGoToTheDefault)
{
    m_window.setMouseListener(nullptr);
    EXPECT_FALSE(m_window.hasMouseListener());
    EXPECT_EQ(-1, send(WM_LBUTTONDOWN, MK_LBUTTON, packedPosition(1, 1)));
    EXPECT_EQ(nullptr, GetCapture());
    EXPECT_EQ(-1, send(WM_LBUTTONUP, 0, packedPosition(1, 1)));
    EXPECT_EQ(-1, send(WM_RBUTTONDOWN, MK_RBUTTON, packedPosition(1, 1)));
    EXPECT_EQ(-1, send(WM_RBUTTONUP, 0, packedPosition(1, 1)));
    EXPECT_EQ(-1, send(WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), 0));
    EXPECT_EQ(0, send(WM_MOUSEMOVE, 0, packedPosition(1, 1)));
    EXPECT_EQ(0, send(WM_LBUTTONDBLCLK, 0, packedPosition(1, 1)));
    EXPECT_EQ(0, send(WM_MOUSELEAVE, 0, 0));
    m_window.setDropFileListener(nullptr);
    EXPECT_EQ(-1, send(WM_DROPFILES, 0, 0));
    EXPECT_TRUE(m_listener.calls.empty());
}

TEST_F(CWindowMouseTest, leavingReportsWhereThePointerIsNowOutsideTheWindow)
{
    m_pointer.moveTo(onScreen(-20, 170));
    EXPECT_EQ(0, send(WM_MOUSELEAVE, 0, 0));
    // Each leave reads the pointer anew.
    m_pointer.moveTo(onScreen(250, -5));
    send(WM_MOUSELEAVE, 0, 0);
    EXPECT_EQ((std::vector<std::string>{"leave -20,170", "leave 250,-5"}), m_listener.calls);
    EXPECT_EQ(WM_MOUSELEAVE, m_listener.eventTypes[0]);
}

TEST_F(CWindowMouseTest, oneWheelNotchIsOneAndAHighResolutionWheelGivesFractions)
{
    const POINT pointer = onScreen(30, 40);
    m_pointer.moveTo(pointer);
    // The message's own screen position does not count, the pointer's does.
    EXPECT_EQ(0, send(WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), MAKELPARAM(pointer.x + 9, pointer.y + 9)));
    m_pointer.moveTo(onScreen(-4, 3));
    send(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)), 0);
    send(WM_MOUSEWHEEL, MAKEWPARAM(0, 3 * WHEEL_DELTA), 0);
    send(WM_MOUSEWHEEL, MAKEWPARAM(0, 30), 0);
    send(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-60)), 0);
    const std::vector<double> expected = {1.0, -1.0, 3.0, 0.25, -0.5};
    EXPECT_EQ(expected, m_listener.wheelValues);
    ASSERT_EQ(5u, m_listener.calls.size());
    EXPECT_EQ("scroll 30,40", m_listener.calls[0]);
    EXPECT_EQ("scroll -4,3", m_listener.calls[1]);
    EXPECT_EQ(WM_MOUSEWHEEL, m_listener.eventTypes[0]);
    // The wheel is not a press: it leaves the capture alone.
    EXPECT_EQ(nullptr, GetCapture());
}

TEST_F(CWindowMouseTest, aMoveAfterTheWheelCarriesNoWheelValue)
{
    send(WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), 0);
    send(WM_MOUSEMOVE, 0, packedPosition(1, 1));
    ASSERT_EQ(2u, m_listener.wheelValues.size());
    EXPECT_EQ(0.0, m_listener.wheelValues[1]);
}

TEST_F(CWindowMouseTest, modifierKeysAreThoseHeldDownNow)
{
    m_keys.hold({VK_SHIFT});
    send(WM_MOUSEMOVE, 0, packedPosition(1, 2));
    m_keys.hold({VK_CONTROL, VK_MENU});
    send(WM_LBUTTONDOWN, MK_LBUTTON, packedPosition(3, 4));
    m_keys.hold({});
    send(WM_LBUTTONUP, 0, packedPosition(3, 4));
    m_keys.hold({VK_SHIFT});
    send(WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), 0);
    ASSERT_EQ(4u, m_listener.calls.size());
    EXPECT_EQ("move 1,2 shift", m_listener.calls[0]);
    EXPECT_EQ("leftDown 3,4 ctrl alt", m_listener.calls[1]);
    EXPECT_EQ("leftUp 3,4", m_listener.calls[2]);
    EXPECT_NE(std::string::npos, m_listener.calls[3].find(" shift"));
}

TEST_F(CWindowMouseTest, aListenerThatThrowsNeverTakesTheWindowDown)
{
    CTraceCapture trace;
    m_listener.throwing = true;
    send(WM_LBUTTONDOWN, MK_LBUTTON, packedPosition(1, 1));
    send(WM_MOUSEMOVE, 0, packedPosition(2, 2));
    EXPECT_EQ(2u, m_listener.calls.size());
    EXPECT_TRUE(IsWindow(handle()));
    EXPECT_NE(std::string::npos, trace.text().find("CWindow: the window procedure failed: mouse listener failed"));
}
} // namespace
