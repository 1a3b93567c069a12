// CWindow's painting: drawing goes to the off-screen surface, clipped to the update area, and only that area is
// copied to the window; a paint whose drawing fails still ends. These need a real window on the display.
#include "gui/core/CWindow.hpp"

#include "gui/core/CGraphics.hpp"
#include "tests/gui/CGuiTestKit.hpp"
#include "tests/gui/core/CGraphicsFixture.hpp"
#include "tests/gui/core/CImportPatch.hpp"

#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{
using Brivant::GUI::Basics::CColour;
using Brivant::GUI::Graphics::CGraphics;
using namespace VolturaTests;

// Client size of the probe window; the fixture's CRect(20, 20, kWidth, kHeight) reads as position
// then size, so whole-area pixel counts expect 120 * 90 = 10800.
constexpr long kWidth = 120;
constexpr long kHeight = 90;

// Paints the whole surface in one colour through the paint's device context, so only the clip that
// context carries limits what changes; the pixel counts check that clip.
void fillSurface(CGraphics& graphics, COLORREF colour)
{
    HBRUSH brush = CreateSolidBrush(colour);
    const RECT whole = {0, 0, kWidth, kHeight};
    FillRect(graphics.getDeviceContext(), &whole, brush);
    DeleteObject(brush);
}

// The copies made onto the window's own context: the paint context BeginPaint handed out.
HDC s_paintContext = nullptr;
// Each copy onto the window as left, top, right, bottom; a copy at 10,20 of 30 by 40 is kept as
// {10, 20, 40, 60}.
std::vector<RECT> s_copiesToWindow;
// Takes BeginPaint's place while patched: calls the user32 export found by GetProcAddress and
// remembers the context it hands out, so recordingBitBlt can tell copies onto the window from
// copies elsewhere.
HDC WINAPI recordingBeginPaint(HWND window, PAINTSTRUCT* paint)
{
    using FBeginPaint = HDC(WINAPI*)(HWND, PAINTSTRUCT*);
    s_paintContext = reinterpret_cast<FBeginPaint>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("user32.dll"), "BeginPaint")))(window, paint);
    return s_paintContext;
}
// Records only copies whose target is the remembered paint context, and never while that is null,
// so copies between off-screen contexts or outside a paint are left out; every call still reaches
// the gdi32 BitBlt.
BOOL WINAPI recordingBitBlt(HDC target, int x, int y, int width, int height, HDC source, int sourceX, int sourceY,
                            DWORD operation)
{
    if (target == s_paintContext && target != nullptr)
        s_copiesToWindow.push_back({x, y, x + width, y + height});
    using FBitBlt = BOOL(WINAPI*)(HDC, int, int, int, int, HDC, int, int, DWORD);
    return reinterpret_cast<FBitBlt>(reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("gdi32.dll"), "BitBlt")))(
        target, x, y, width, height, source, sourceX, sourceY, operation);
}

// Each test puts a child window into a visible host, because pixels are only read back from a
// window on the display.
class CWindowPaintTest : public ::testing::Test
{
protected:
    // The child sits at 20,20 in the host with the client size above; red is the colour drawn
    // until a test changes m_colour.
    CWindowPaintTest()
        : m_host(sharedVisibleHost()), m_window(CRect(20, 20, kWidth, kHeight)), m_colour(RGB(255, 0, 0))
    {
        m_window.setParentWindow(&m_host);
        // Keeps what the latest paint saw (update area, clip region, drawing offset) so a test can
        // check it after the paint, then covers the surface in m_colour.
        m_window.onDraw = [this](CGraphics& graphics) {
            m_updateArea = graphics.getUpdateArea();
            graphics.getClippingRegion().getClipRegion(m_clip);
            m_offset = positionText(graphics.getDrawingOffset());
            fillSurface(graphics, m_colour);
        };
    }

    // The blue background tells the surface's own background apart from the red or green drawing
    // in the pixel counts.
    void open(long extendedStyle = 0)
    {
        CWindowAttributes attributes = childAttributes("PaintProbe");
        attributes.setWindowStyles(static_cast<long>(WS_CHILD), extendedStyle);
        attributes.setBackgroundColour(CColour(0, 0, 255));
        m_window.intialiseWindow(&attributes, true);
        // The first paint and any the display's exposure asks for happen now, not during a test's reading.
        EXPECT_TRUE(pumpUntil([this] { return m_window.paints >= 1 && !GetUpdateRect(handle(), nullptr, FALSE); }));
    }

    // The dereferenced window handle, read through the CWindow each time.
    HWND handle() const { return *m_window.getWindowHandle(); }

    // What the window shows now.
    std::unique_ptr<CPixels> screen() const
    {
        HDC dc = GetDC(handle());
        auto pixels = std::make_unique<CPixels>(dc, kWidth, kHeight);
        ReleaseDC(handle(), dc);
        return pixels;
    }

    CForeignWindow m_host;
    CDrawingWindow m_window;
    COLORREF m_colour;
    // Zero until a paint fills them in.
    CRect m_updateArea{0, 0, 0, 0};
    CRect m_clip{0, 0, 0, 0};
    std::string m_offset;
};

// The first paint is asked for the whole client area, so every one of the 10800 pixels shows red.
TEST_F(CWindowPaintTest, theFirstPaintCoversTheWholeClientArea)
{
    open();
    ASSERT_GE(m_window.paints, 1);
    EXPECT_EQ(CRect(0, 0, kWidth, kHeight), m_updateArea);
    EXPECT_EQ(kWidth * kHeight, screen()->countAll("255,0,0"));
}

TEST_F(CWindowPaintTest, aPartialRedrawDrawsClippedToItsAreaAndCopiesOnlyThatArea)
{
    open();
    m_colour = RGB(0, 255, 0);
    const int paintsBefore = m_window.paints;
    {
        // The patches are scoped so they are undone before the screen is read; s_paintContext is
        // cleared while they are still in place so a stale context cannot match a later copy.
        CImportPatch begin("user32.dll", "BeginPaint", reinterpret_cast<void*>(&recordingBeginPaint));
        CImportPatch copy("gdi32.dll", "BitBlt", reinterpret_cast<void*>(&recordingBitBlt));
        ASSERT_TRUE(begin.isActive());
        ASSERT_TRUE(copy.isActive());
        s_copiesToWindow.clear();
        m_window.redrawWindowArea(CRect(10, 20, 30, 40));
        m_window.updateWindow();
        s_paintContext = nullptr;
    }
    // One copy of exactly the area, not the whole surface left to the context's clip.
    ASSERT_EQ(1u, s_copiesToWindow.size());
    // The area's 30 by 40 size starting at 10,20 ends at 40,60, so the copy covers the area and
    // nothing more.
    EXPECT_EQ(10, s_copiesToWindow[0].left);
    EXPECT_EQ(20, s_copiesToWindow[0].top);
    EXPECT_EQ(40, s_copiesToWindow[0].right);
    EXPECT_EQ(60, s_copiesToWindow[0].bottom);
    EXPECT_EQ(paintsBefore + 1, m_window.paints);
    EXPECT_EQ(CRect(10, 20, 30, 40), m_updateArea);
    EXPECT_EQ(CRect(10, 20, 30, 40), m_clip);
    // The surface lines up with the client area, so drawing needs no offset.
    EXPECT_EQ("0,0", m_offset);

    const std::unique_ptr<CPixels> shown = screen();
    // 30 * 40 = 1200 pixels of the area turn green.
    EXPECT_EQ(30 * 40, shown->count(10, 20, 30, 40, "0,255,0"));
    // Outside the area the window keeps what it showed: neither the new drawing nor the fresh surface's
    // background reaches it.
    EXPECT_EQ(kWidth * kHeight - 30 * 40, shown->countAll("255,0,0"));
    EXPECT_EQ(0, shown->countAll("0,0,255"));
}

// Two areas far apart are expected as two paints and two copies rather than one rectangle spanning
// both.
TEST_F(CWindowPaintTest, redrawsFarApartArePaintedAndCopiedEachOnItsOwn)
{
    open();
    m_colour = RGB(0, 255, 0);
    std::vector<std::string> drawnAreas;
    m_window.onDraw = [this, &drawnAreas](CGraphics& graphics) {
        drawnAreas.push_back(CRect::toString(graphics.getUpdateArea()).getString());
        fillSurface(graphics, m_colour);
    };
    CImportPatch begin("user32.dll", "BeginPaint", reinterpret_cast<void*>(&recordingBeginPaint));
    CImportPatch copy("gdi32.dll", "BitBlt", reinterpret_cast<void*>(&recordingBitBlt));
    ASSERT_TRUE(begin.isActive());
    ASSERT_TRUE(copy.isActive());
    s_copiesToWindow.clear();
    m_window.redrawWindowArea(CRect(5, 5, 10, 10));
    // Covers 90..110 across and 70..80 down, inside the 120 by 90 client area.
    m_window.redrawWindowArea(CRect(90, 70, 20, 10));
    m_window.updateWindow();
    s_paintContext = nullptr;
    ASSERT_EQ(2u, s_copiesToWindow.size());
    EXPECT_EQ(std::vector<std::string>({"5,5,10,10", "90,70,20,10"}), drawnAreas);
    // 10 * 10 + 20 * 10 pixels turn green; everything else stays red.
    EXPECT_EQ(100 + 200, screen()->countAll("0,255,0"));
    EXPECT_EQ(kWidth * kHeight - 300, screen()->countAll("255,0,0"));
}

// Its update region reaches the paint's context mirrored, right to left on the screen.
TEST_F(CWindowPaintTest, aRightToLeftWindowPaintsTheAreasAskedForInItsOwnCoordinates)
{
    open(WS_EX_LAYOUTRTL);
    // Makes sure the layout style really took, so the check below runs on a mirrored window.
    ASSERT_NE(0, GetWindowLongA(handle(), GWL_EXSTYLE) & WS_EX_LAYOUTRTL);
    m_colour = RGB(0, 255, 0);
    std::vector<std::string> drawnAreas;
    m_window.onDraw = [this, &drawnAreas](CGraphics& graphics) {
        drawnAreas.push_back(CRect::toString(graphics.getUpdateArea()).getString());
        fillSurface(graphics, m_colour);
    };
    m_window.redrawWindowArea(CRect(5, 5, 10, 10));
    m_window.redrawWindowArea(CRect(90, 70, 20, 10));
    m_window.updateWindow();
    // The areas arrive as they were asked for, not mirrored.
    EXPECT_EQ(std::vector<std::string>({"5,5,10,10", "90,70,20,10"}), drawnAreas);
    EXPECT_EQ(100 + 200, screen()->countAll("0,255,0"));
}

TEST_F(CWindowPaintTest, whatTheDrawingLeavesUntouchedShowsTheBackgroundColour)
{
    // Set before open so the very first paint uses it and leaves all but a 10 by 10 corner
    // untouched.
    m_window.onDraw = [](CGraphics& graphics) {
        HBRUSH brush = CreateSolidBrush(RGB(255, 255, 0));
        const RECT corner = {0, 0, 10, 10};
        FillRect(graphics.getDeviceContext(), &corner, brush);
        DeleteObject(brush);
    };
    open();
    const std::unique_ptr<CPixels> shown = screen();
    EXPECT_EQ(100, shown->countAll("255,255,0"));
    // 100 yellow pixels; the remaining 10700 show the blue background.
    EXPECT_EQ(kWidth * kHeight - 100, shown->countAll("0,0,255"));
}

TEST_F(CWindowPaintTest, aLaterPaintStartsItsAreaFromTheBackgroundColourNotFromAnEarlierPaint)
{
    open();
    // The surface kept from the first paint is red all over; a drawing that leaves the area alone shows none of it.
    m_window.onDraw = [](CGraphics&) {};
    m_window.redrawWindowArea(CRect(5, 5, 20, 20));
    m_window.updateWindow();
    // The 20 by 20 area shows 400 blue pixels, not the red the earlier paint left on the surface.
    EXPECT_EQ(20 * 20, screen()->count(5, 5, 20, 20, "0,0,255"));
    EXPECT_EQ(kWidth * kHeight - 20 * 20, screen()->countAll("255,0,0"));
}

// A drawing that makes the window paint again before it goes on, as one that pumps messages would.
TEST_F(CWindowPaintTest, aPaintArrivingDuringAPaintWaitsAndTheOuterPaintStillDrawsEverything)
{
    open();
    // The number the coming full redraw's paint will have; only inside that paint does the drawing
    // ask for another.
    const int outer = m_window.paints + 1;
    m_colour = RGB(0, 255, 0);
    m_window.onDraw = [this, outer](CGraphics& graphics) {
        if (m_window.paints == outer)
        {
            // A 10 by 10 area at the bottom-right corner, inside the area the outer paint is
            // already drawing.
            m_window.redrawWindowArea(CRect(100, 70, 10, 10));
            m_window.updateWindow();
        }
        fillSurface(graphics, m_colour);
    };
    m_window.redrawWindow();
    m_window.updateWindow();
    // The outer paint still covers the whole window in green despite the request made inside it.
    EXPECT_EQ(kWidth * kHeight, screen()->countAll("0,255,0"));
    // Lets the request made during the outer paint be handled now, as exactly one more paint.
    m_window.updateWindow();
    EXPECT_EQ(outer + 1, m_window.paints) << "the inner paint comes after";
}

// BeginPaint and EndPaint calls counted while patched, to show each paint that begins also ends.
int s_beginPaints = 0;
int s_endPaints = 0;
HDC WINAPI countingBeginPaint(HWND window, PAINTSTRUCT* paint)
{
    ++s_beginPaints;
    using FBeginPaint = HDC(WINAPI*)(HWND, PAINTSTRUCT*);
    return reinterpret_cast<FBeginPaint>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("user32.dll"), "BeginPaint")))(window, paint);
}
BOOL WINAPI countingEndPaint(HWND window, const PAINTSTRUCT* paint)
{
    ++s_endPaints;
    using FEndPaint = BOOL(WINAPI*)(HWND, const PAINTSTRUCT*);
    return reinterpret_cast<FEndPaint>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("user32.dll"), "EndPaint")))(window, paint);
}

TEST_F(CWindowPaintTest, aDrawingThatThrowsStillEndsItsPaintAndLeavesATraceLine)
{
    open();
    CTraceCapture trace;
    CImportPatch begin("user32.dll", "BeginPaint", reinterpret_cast<void*>(&countingBeginPaint));
    CImportPatch end("user32.dll", "EndPaint", reinterpret_cast<void*>(&countingEndPaint));
    ASSERT_TRUE(begin.isActive());
    ASSERT_TRUE(end.isActive());
    s_beginPaints = 0;
    s_endPaints = 0;
    m_window.onDraw = [](CGraphics&) { throw std::runtime_error("drawing failed"); };
    m_window.redrawWindowArea(CRect(0, 0, 20, 20));
    m_window.updateWindow();
    EXPECT_GE(s_beginPaints, 1);
    // Every BeginPaint was matched by an EndPaint although the drawing threw.
    EXPECT_EQ(s_beginPaints, s_endPaints);
    RECT update = {};
    // No update region remains, so the failed paint is not asked for again.
    EXPECT_FALSE(GetUpdateRect(handle(), &update, FALSE));
    EXPECT_NE(std::string::npos, trace.text().find("CWindow: the window procedure failed: drawing failed"));

    // The graphics context was given back: the next paint draws normally.
    m_colour = RGB(0, 255, 0);
    m_window.onDraw = [this](CGraphics& graphics) { fillSurface(graphics, m_colour); };
    // A whole-window redraw that must come out green all over, showing the failure left nothing
    // behind that stops later paints.
    m_window.redrawWindow();
    m_window.updateWindow();
    EXPECT_EQ(kWidth * kHeight, screen()->countAll("0,255,0"));
}
} // namespace
