/*
 * Draws menu titles side by side. A press drops down the CMenuWindow of the title under the
 * pointer. While the bar is active, moving onto another title closes the open window and opens
 * that title's window. addMenu keeps three lists in step, indexed alike: title texts, title areas
 * and windows. Each window reports back to the bar, which passes opening, closing and selection on
 * to its listener and goes inactive once a window closes or an item is chosen. Font and colours
 * set on the bar go to every window.
 */
#include "gui/controls/CMenuBar.hpp"

#include "foundation/basics/CHeldReference.hpp"
#include "foundation/collections/TCountedSwap.hpp"
#include "foundation/mathtools/CDimension.hpp"
#include "foundation/mathtools/CPoint.hpp"
#include "gui/controls/CMenu.hpp"
#include "gui/controls/CMenuWindow.hpp"
#include "gui/core/CBrush.hpp"
#include "gui/core/CFont.hpp"
#include "gui/core/CGraphics.hpp"
#include "gui/core/CMenuEvent.hpp"
#include "gui/core/CMouseEvent.hpp"
#include "gui/core/IControlRoot.hpp"
#include "gui/core/IWindow.hpp"

namespace Brivant
{
namespace GUI
{
namespace Controls
{
using ::Brivant::Basics::CHeldReference;
using ::Brivant::Basics::CString;
using ::Brivant::Collections::swapCounted;
using ::Brivant::MathTools::CDimension;
using ::Brivant::MathTools::CPoint;
using ::Brivant::MathTools::CRect;
using Basics::CAlphaColour;
using Basics::CColour;
using Events::CMenuEvent;
using Windowing::CMenuWindow;

namespace
{
// Stored as single precision, as the window's alpha is.
const double kStartingAlpha = static_cast<double>(0.95f);
const double kColouredAlpha = static_cast<double>(0.8f);
} // namespace

CMenuBar::CMenuBar(IControlRoot* root, long id, const CRect& area, Listeners::IMenuListener* listener)
    : CControl(root, id, area, nullptr), m_active(false), m_currentTitle(-1), m_font(nullptr),
      m_colours{CAlphaColour::black(), CAlphaColour::darkGrey(), CAlphaColour::black(),
                CAlphaColour::black(), CAlphaColour::purple(),   CAlphaColour::purple()},
      m_windowColour(CColour::lightGrey()), m_windowAttributes(), m_menuWindows(), m_titles(), m_titleAreas(),
      m_openWindow(), m_listener(listener), m_totalWidth(0)
{
    m_windowAttributes.setBackgroundColour(m_windowColour);
    m_windowAttributes.setAlpha(kStartingAlpha);
    // m_font starts null, so this call always takes the default font, and with no windows yet
    // nothing else is touched.
    setFont(Fonts::CFont::getDefaultFont());
}

CMenuBar::~CMenuBar()
{
    // Each window loses its listener before it closes, so no closing notice reaches the bar while
    // it is being destroyed.
    m_openWindow.setPointer(nullptr);
    for (long index = 0; index < m_menuWindows.getArraySize(); ++index)
    {
        if (CMenuWindow* window = m_menuWindows.getElementAt(index))
        {
            window->setMenuListener(nullptr);
            window->closePopupWindow();
        }
    }
    // The windows go with the bar: handing them no font would lay their rows out again, which allocates.
    swapCounted(m_font, nullptr);
}

void CMenuBar::addMenu(const CString& title, CMenu* menu)
{
    // The title's parts are made and held first; then the three lists take them all, or none.
    const CHeldReference heldMenu(menu);
    CDimension extent(0, 0);
    Graphics::CGraphics::getTextExtent(title, extent, m_font);
    // Each title gets 20 pixels beyond its text, so a title whose text is 40 pixels wide is 60
    // wide.
    const long width = extent.getWidth() + 20;
    const CRect area(0, 2, width, getArea().getHeight() - 4);
    // The bar is passed as the window's listener, which is how the closing and selection notices
    // reach it.
    auto* window = new CMenuWindow(area, &m_windowAttributes, menu, true, this);
    const CHeldReference heldWindow(window);
    window->setFont(m_font);
    window->setMenuColours(m_colours);
    auto* text = new CString(title);
    const CHeldReference heldText(text);
    auto* titleArea = new CRect(area);
    const CHeldReference heldArea(titleArea);
    // The insert indices let a failed append cut each list back to where it was; the held
    // references then release whatever no list kept.
    const long titles = m_titles.getInsertIndex();
    const long areas = m_titleAreas.getInsertIndex();
    const long windows = m_menuWindows.getInsertIndex();
    try
    {
        m_titleAreas.addElement(titleArea);
        m_titles.addElement(text);
        m_menuWindows.addElement(window);
    }
    catch (...)
    {
        m_titleAreas.takeBack(areas);
        m_titles.takeBack(titles);
        m_menuWindows.takeBack(windows);
        throw;
    }
    // The width and the layout change only after all three lists hold the new title, so a failure
    // leaves the bar as it was.
    m_totalWidth += width;
    layOutTitles();
}

void CMenuBar::setFont(Fonts::CFont* font)
{
    // Setting the same font again does nothing, so the windows are not laid out anew without a
    // change.
    if (font == m_font)
        return;
    swapCounted(m_font, font);
    for (long index = 0; index < m_menuWindows.getArraySize(); ++index)
    {
        if (CMenuWindow* window = m_menuWindows.getElementAt(index))
            window->setFont(m_font);
    }
}

void CMenuBar::setMenuColours(const CMenuColours& colours, const CColour& windowColour, double alpha)
{
    m_colours = colours;
    m_windowColour = windowColour;
    m_windowAttributes.setBackgroundColour(windowColour);
    // The shared attributes take kColouredAlpha whatever alpha is passed; the alpha argument goes
    // only to the windows already made.
    m_windowAttributes.setAlpha(kColouredAlpha);
    for (long index = 0; index < m_menuWindows.getArraySize(); ++index)
    {
        if (CMenuWindow* window = m_menuWindows.getElementAt(index))
        {
            window->setMenuColours(colours);
            window->setWindowAlpha(alpha);
        }
    }
}

void CMenuBar::layOutTitles()
{
    // Titles sit edge to edge from x = 2 in the order they were added: widths of 60 and 50 give
    // left edges of 2 and 62.
    long x = 2;
    for (long index = 0; index < m_titleAreas.getArraySize(); ++index)
    {
        if (CRect* area = m_titleAreas.getElementAt(index))
        {
            area->setLeft(x);
            x += area->getWidth();
        }
    }
}

long CMenuBar::titleAt(const CPoint& point) const
{
    // Edges count as inside and the first title holding the point wins; -1 means no title is under
    // it.
    for (long index = 0; index < m_titleAreas.getArraySize(); ++index)
    {
        const CRect* area = m_titleAreas.getElementAt(index);
        if (area != nullptr && point.getX() >= area->getLeft() && point.getX() <= area->getRight() &&
            point.getY() >= area->getTop() && point.getY() <= area->getBottom())
            return index;
    }
    return -1;
}

void CMenuBar::handleLeftButtonDown(Events::CMouseEvent& event)
{
    m_active = true;
    // Clearing the current title makes a press on any title try to open it, though openTitle still
    // ignores the window that is already open. A press between titles leaves the bar active, so
    // moving onto a title afterwards opens it.
    m_currentTitle = -1;
    const long title = titleAt(event.getMousePosition());
    if (title >= 0 && title != m_currentTitle)
        openTitle(title);
    update();
}

void CMenuBar::handleMouseMovement(Events::CMouseEvent& event)
{
    if (!m_active)
        return;
    const long title = titleAt(event.getMousePosition());
    if (title >= 0 && title != m_currentTitle)
        openTitle(title);
    update();
}

void CMenuBar::openTitle(long index)
{
    CMenuWindow* window = m_menuWindows.getElementAt(index);
    if (window == nullptr || window == m_openWindow.getPointer())
        return;
    // Its closing notice leaves the bar inactive, so the new title is made current only afterwards.
    if (CMenuWindow* open = m_openWindow.getPointer())
        open->closePopupWindow();
    m_openWindow.setPointer(window);
    m_active = true;
    m_currentTitle = index;
    CPoint position(0, 0);
    getControlRoot()->getPopupPosition(this, position);
    // The window drops from the bar's popup position, moved right to the title's left edge plus 1
    // and up by 2.
    position.offset(CPoint(m_titleAreas.getElementAt(index)->getLeft() + 1, -2));
    window->openPopupWindow(position);
    // A menu that cannot show leaves the bar inactive.
    if (!window->isOpen() && m_openWindow.getPointer() == window)
    {
        m_openWindow.setPointer(nullptr);
        becomeInactive();
    }
}

void CMenuBar::becomeInactive()
{
    m_active = false;
    m_currentTitle = -1;
    update();
}

void CMenuBar::handleMenuOpening(const CMenuEvent& event)
{
    if (m_listener != nullptr)
        m_listener->handleMenuOpening(event);
}

void CMenuBar::handleMenuClosing(const CMenuEvent& event)
{
    if (m_listener != nullptr)
        m_listener->handleMenuClosing(event);
    m_openWindow.setPointer(nullptr);
    becomeInactive();
}

void CMenuBar::handleMenuSelection(const CMenuEvent& event)
{
    // A root without a window has nothing to redraw; the choice is still passed on.
    if (Windowing::IWindow* window = getControlRoot()->getParentWindow())
        window->redrawWindow();
    if (m_listener != nullptr)
        m_listener->handleMenuSelection(event);
    // The open window is closed only after the listener has seen the choice, and the bar forgets
    // it whatever the close did.
    if (CMenuWindow* open = m_openWindow.getPointer())
        open->closePopupWindow();
    m_openWindow.setPointer(nullptr);
    becomeInactive();
}

void CMenuBar::drawControl(Graphics::CGraphics& graphics)
{
    if (!drawEnabledControl(graphics))
        return;
    drawPrimaryImage(graphics, isDefaultDrawing());
    for (long index = 0; index < m_titleAreas.getArraySize(); ++index)
    {
        const CRect* area = m_titleAreas.getElementAt(index);
        const CString* title = m_titles.getElementAt(index);
        if (area == nullptr || title == nullptr)
            continue;
        // Only the current title of an active bar is filled with the highlight colour; every
        // title's text is centred in its area.
        if (index == m_currentTitle && m_active)
        {
            graphics.getMutableBrush().setColour(m_colours.highlightColour);
            graphics.fillRectangle(*area);
        }
        graphics.setTextColour(m_colours.textColour);
        graphics.drawText(*title, *area, m_font, Graphics::CGraphics::kCentreMiddle);
    }
}
} // namespace Controls
} // namespace GUI
} // namespace Brivant
