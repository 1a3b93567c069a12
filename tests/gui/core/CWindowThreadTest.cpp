// CWindow and the thread that made its native window: only that thread shows, hides, moves or sizes it.
#include "gui/core/CWindow.hpp"
#include "gui/core/CWindowAttributes.hpp"

#include "tests/gui/CGuiTestKit.hpp"

#include <windows.h>

#include <gtest/gtest.h>

#include <thread>

namespace
{
using namespace VolturaTests;

// A window whose thread is alive but reads no messages: this thread shows, moves, sizes and hides it without
// waiting for that thread, the window stays hidden, and the object goes on this thread once that thread has ended.
TEST(CWindowThreadTest, aWindowOfAnotherThreadIsNeverShownMovedOrHiddenFromThisOne)
{
    const HANDLE made = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    const HANDLE release = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    CWindow window(CRect(0, 0, 50, 50));
    bool gaveUp = false;
    std::thread owner([&] {
        CWindowAttributes attributes = hiddenAttributes("OtherThreadWindow");
        window.intialiseWindow(&attributes, false);
        SetEvent(made);
        // The deadline only ends a test that this thread would otherwise block for ever.
        gaveUp = WaitForSingleObject(release, 60000) == WAIT_TIMEOUT;
    });
    WaitForSingleObject(made, INFINITE);
    EXPECT_FALSE(window.isOwnedByThisThread());
    window.openWindow();
    window.setWindowArea(CRect(5, 5, 60, 60));
    window.updateWindow();
    window.hideWindow();
    EXPECT_FALSE(IsWindowVisible(*window.getWindowHandle()));
    SetEvent(release);
    owner.join();
    EXPECT_FALSE(gaveUp) << "this thread waited for the window's thread";
    CloseHandle(made);
    CloseHandle(release);
}
} // namespace
