/*
 * The button keeps a counted reference on its menu and at most one menu window, which openMenu
 * makes through CMenuWindow::replaceHeld and which releaseMenuWindow lets go through releaseHeld.
 * The button is that window's menu listener, so the window's opening, closing and choices come
 * back through the three handlers below. Each handler sets the button's latched value back where
 * needed and then passes the event on to the optional menu listener. A release on the button opens
 * or closes the window according to the new latched state.
 */
#include "gui/controls/CPopupButton.hpp"

#include "foundation/collections/TCountedSwap.hpp"
#include "foundation/exceptions/CException.hpp"
#include "foundation/mathtools/CPoint.hpp"
#include "gui/controls/CMenu.hpp"
#include "gui/controls/CMenuWindow.hpp"
#include "gui/core/CActionEvent.hpp"
#include "gui/core/CMenuEvent.hpp"
#include "gui/core/CWindowAttributes.hpp"
#include "gui/core/IActionListener.hpp"
#include "gui/core/IControlRoot.hpp"
#include "gui/core/IWindow.hpp"

namespace Brivant
{
namespace GUI
{
namespace Controls
{
using ::Brivant::Basics::CString;
using ::Brivant::Collections::swapCounted;
using ::Brivant::MathTools::CPoint;
using ::Brivant::MathTools::CRect;
using Events::CMenuEvent;
using Windowing::CMenuWindow;
using Windowing::CWindowAttributes;

CPopupButton::CPopupButton(IControlRoot* root, long id, const CRect& area, CMenu* menu,
                           Listeners::IActionListener* listener, Listeners::IMenuListener* menuListener)
    : CLatchingButton(root, id, area, listener), m_menu(nullptr), m_menuWindow(nullptr), m_windowAttributes(),
      m_lastMenuEvent(nullptr), m_useIcons(true), m_menuListener(menuListener)
{
    // The check comes before the menu is counted, so a throw leaves no reference taken on it.
    if (menu == nullptr)
    {
        const char* const function =
            "CPopupButton::CPopupButton(IControlRoot *, const long, const CRect &, CMenu *, IActionListener *)";
        throw ::Brivant::Exceptions::CException(CString("Menu is NULL"), CString(function), true);
    }
    swapCounted(m_menu, menu);
}

CPopupButton::~CPopupButton()
{
    // The window goes before the menu it shows, without a closing report, so no handler runs on a
    // button being destroyed.
    releaseMenuWindow(false);
    swapCounted<CMenuEvent>(m_lastMenuEvent, nullptr);
    swapCounted<CMenu>(m_menu, nullptr);
}

void CPopupButton::releaseMenuWindow(bool reportClosing) { CMenuWindow::releaseHeld(m_menuWindow, reportClosing); }

void CPopupButton::setMenu(CMenu* menu)
{
    // Returning on the same menu spares the window a second layout of it.
    if (menu == nullptr || menu == m_menu)
        return;
    // The window first: one that cannot lay the menu out keeps the old one, and so does the control.
    if (m_menuWindow != nullptr)
        m_menuWindow->setMenu(menu);
    swapCounted(m_menu, menu);
}

void CPopupButton::openMenu(CWindowAttributes* attributes, bool useIcons)
{
    // The closing of the old window is reported, so this button unlatches if it was open; the
    // button's width is the narrowest the rows may be.
    CMenuWindow::replaceHeld(m_menuWindow, m_windowAttributes, attributes, getArea().getWidth(), m_menu, useIcons,
                             this, true);
    // Set only after replaceHeld returns, so a failed replacement leaves the old setting.
    m_useIcons = useIcons;
}

void CPopupButton::handleLeftButtonUp(Events::CMouseEvent& event)
{
    if (!getFace().pointerReleased(*this, event))
        return;
    // The latch flips first; the window, if any, then follows the new state.
    setValue(CButtonFace::mirrored(getValue()));
    update();
    // Before openMenu the button still latches, but nothing opens.
    if (m_menuWindow == nullptr)
        return;
    if (isLatched())
    {
        CPoint position(0, 0);
        getControlRoot()->getPopupPosition(this, position);
        position.offset(1, -1);
        m_menuWindow->openPopupWindow(position);
        // A menu that could not show leaves the button as it was.
        if (m_menuWindow == nullptr || !m_menuWindow->isOpen())
        {
            setValue(0.0);
            update();
        }
    }
    else if (m_menuWindow->isOpen())
    {
        m_menuWindow->closePopupWindow();
    }
}

void CPopupButton::handleMenuOpening(const CMenuEvent& event)
{
    if (m_menuListener != nullptr)
        m_menuListener->handleMenuOpening(event);
}

void CPopupButton::handleMenuClosing(const CMenuEvent& event)
{
    // The highlight is cleared so the next opening starts without one.
    if (m_menuWindow != nullptr)
        m_menuWindow->setCurrentSelection(-1);
    setValue(0.0);
    update();
    if (m_menuListener != nullptr)
        m_menuListener->handleMenuClosing(event);
}

void CPopupButton::handleMenuSelection(const CMenuEvent& event)
{
    setValue(0.0);
    update();
    getControlRoot()->getParentWindow()->redrawWindow();
    // A copy is kept because the event passed in lives only for this call; the action listener
    // below can already read it through getMenuEvent.
    auto* kept = new CMenuEvent(event.getMenuItem(), event.getMenu());
    swapCounted(m_lastMenuEvent, kept);
    if (Listeners::IActionListener* listener = getActionListener())
        listener->handleActionEvent(Events::CActionEvent(this));
    if (m_menuListener != nullptr)
        m_menuListener->handleMenuSelection(event);
}
} // namespace Controls
} // namespace GUI
} // namespace Brivant
