/*
 * Lays out a menu window's rows. layOut measures every item in the font, makes one
 * CMenuItemDisplay per row at a shared column width, and swaps the new rows and the menu in
 * together. Each setter of font, colours, icons or width triggers a fresh layout. Mouse handling
 * moves one highlighted index over the rows, opens or releases the sub-menu window, and turns a
 * press and release on the same row into a CMenuEvent for the window. m_currentSelection and
 * m_pressedSelection are item indices, -1 for none.
 */
#include "gui/controls/CMenuRoot.hpp"

#include "foundation/collections/TCountedSwap.hpp"
#include "gui/controls/CCheckableMenuItem.hpp"
#include "gui/controls/CHtmlMenuItem.hpp"
#include "gui/controls/CMenu.hpp"
#include "gui/controls/CMenuItemDisplay.hpp"
#include "gui/controls/CSubMenuMenuItem.hpp"
#include "gui/core/CBrush.hpp"
#include "gui/core/CCursor.hpp"
#include "gui/core/CFont.hpp"
#include "gui/core/CGraphics.hpp"
#include "gui/core/CMenuEvent.hpp"
#include "gui/core/CPen.hpp"
#include "gui/core/IImage.hpp"

#include <algorithm>
#include <memory>

namespace Brivant
{
namespace GUI
{
namespace Windowing
{
using ::Brivant::Collections::swapCounted;
using ::Brivant::Collections::TCountedPointerArray;
using ::Brivant::MathTools::CDimension;
using ::Brivant::MathTools::CPoint;
using ::Brivant::MathTools::CRect;
using Controls::CMenu;
using Controls::CMenuColours;
using Controls::CMenuItem;
using Controls::CMenuItemDisplay;
using Controls::IControl;
using Events::CMouseEvent;
using Graphics::CGraphics;

namespace
{
// Rows keep 4 pixels above and below the tallest text or icon, columns 4 pixels either side of it.
constexpr long kRowPadding = 8;
// The space left between columns at each column break.
constexpr long kColumnGap = 4;
// A separator row's height, whatever the font.
constexpr long kSeparatorHeight = 4;
} // namespace

CMenuWindow::CMenuRoot::CMenuRoot(CMenuWindow* window)
    : CControlRoot(window), m_window(window), m_menu(nullptr), m_font(nullptr), m_menuWidth(0),
      m_currentSelection(-1), m_pressedSelection(-1), m_colours(Controls::menuWindowStartingColours()),
      m_menuArea(0, 0, 0, 0), m_useIcons(false), m_menuSize(0, 0)
{
    // m_font starts null, so the swap only takes a reference to the default font.
    swapCounted(m_font, Fonts::CFont::getDefaultFont());
}

CMenuWindow::CMenuRoot::~CMenuRoot()
{
    // The rows hold the items; they go before the menu.
    clearControls();
    swapCounted<CMenu>(m_menu, nullptr);
    swapCounted<Fonts::CFont>(m_font, nullptr);
}

CDimension* CMenuWindow::CMenuRoot::setMenu(CMenu* menu)
{
    // The size handed back is made first: once the rows are in place nothing may fail.
    std::unique_ptr<CDimension> size(menu != nullptr ? new CDimension(0, 0) : nullptr);
    // If layOut throws, the unique_ptr frees the size and nothing is handed back.
    layOut(menu);
    if (size != nullptr)
        *size = m_menuSize;
    return size.release();
}

void CMenuWindow::CMenuRoot::setMenuArea(const CRect& area) { m_menuArea = area; }

void CMenuWindow::CMenuRoot::setFont(Fonts::CFont* font)
{
    swapCounted(m_font, font);
    // Each setter lays out the menu the root already has; with no menu the rows stay empty.
    layOut(m_menu);
}

void CMenuWindow::CMenuRoot::setMenuColours(const CMenuColours& colours)
{
    m_colours = colours;
    layOut(m_menu);
}

void CMenuWindow::CMenuRoot::setUseIcons(bool useIcons)
{
    m_useIcons = useIcons;
    layOut(m_menu);
}

void CMenuWindow::CMenuRoot::setMenuWidth(long width)
{
    m_menuWidth = width;
    layOut(m_menu);
}

void CMenuWindow::CMenuRoot::setCurrentSelection(long index)
{
    // An index with no row, or a row that cannot be chosen, leaves the selection as it was.
    if (index == -1 || canBeChosen(index))
        select(index);
}

CMenuItemDisplay* CMenuWindow::CMenuRoot::getRow(long index) const
{
    // Negative indices give null, so m_currentSelection can be passed even when it is -1.
    return index < 0 ? nullptr : dynamic_cast<CMenuItemDisplay*>(getControl(index, false));
}

bool CMenuWindow::CMenuRoot::canBeChosen(long index) const
{
    const CMenuItemDisplay* row = getRow(index);
    // A sub-menu heading passes this check; handleLeftButtonUp is what keeps it from being
    // reported as a choice.
    return row != nullptr && row->getMenuItem()->isEnabled() &&
           row->getMenuItem()->getType() != CMenuItem::kSeparator;
}

void CMenuWindow::CMenuRoot::select(long index)
{
    // The old row is un-highlighted before the index moves, so -1 leaves no row lit.
    if (CMenuItemDisplay* old = getRow(m_currentSelection))
        old->setHighlighted(false);
    m_currentSelection = index;
    if (CMenuItemDisplay* row = getRow(index))
        row->setHighlighted(true);
}

CMenuItemDisplay* CMenuWindow::CMenuRoot::rowAt(const CPoint& point) const
{
    return dynamic_cast<CMenuItemDisplay*>(getControlAtPoint(point));
}

void CMenuWindow::CMenuRoot::layOut(CMenu* menu)
{
    // The rows are made apart and put in place with the menu in one step, so that a window that runs out of
    // memory keeps the menu and the rows it had.
    TCountedPointerArray<IControl> rows;
    if (menu == nullptr)
    {
        replaceControls(rows);
        swapCounted(m_menu, menu);
        m_currentSelection = -1;
        m_menuSize = CDimension(0, 0);
        return;
    }
    // A null font is measured as the default one, while the rows are still handed m_font as it is.
    const Fonts::CFont* font = m_font != nullptr ? m_font : Fonts::CFont::getDefaultFont();
    long textWidth = 0;
    long textHeight = 0;
    long iconWidth = 0;
    long iconHeight = 0;
    bool hasIcons = false;
    bool hasCheckable = false;
    bool hasSubMenus = false;
    const long count = menu->getNumberOfMenuItems();
    for (long index = 0; index < count; ++index)
    {
        // Column breaks show no row, but their text and icon are measured with the rest.
        const CMenuItem* item = menu->getMenuItem(index);
        // Separators add nothing to the width or height, and null entries are passed over in both
        // walks.
        if (item == nullptr || item->getType() == CMenuItem::kSeparator)
            continue;
        CDimension extent(0, 0);
        CGraphics::getTextExtent(item->getText(), extent, font);
        textWidth = std::max(textWidth, extent.getWidth());
        textHeight = std::max(textHeight, extent.getHeight());
        if (const Graphics::IImage* icon = item->getIcon())
        {
            hasIcons = true;
            iconWidth = std::max(iconWidth, icon->getImageSize().getWidth());
            iconHeight = std::max(iconHeight, icon->getImageSize().getHeight());
        }
        hasCheckable = hasCheckable || item->getType() == CMenuItem::kCheckableItem;
        hasSubMenus = hasSubMenus || item->getType() == CMenuItem::kSubMenuItem;
    }

    // A menu without a single icon keeps its text at the left edge even when icons are asked for. The rows are as
    // tall as the tallest icon either way.
    const bool iconsInUse = m_useIcons && hasIcons;
    const long tallest = std::max(textHeight, iconHeight);
    const long rowHeight = tallest + kRowPadding;
    // With text 100 by 14, icons 16 by 16, a sub-menu and icons in use: the tallest is 16, rows
    // are 24 high, and the width is 16 + 100 + 16 = 132, plus 16 for icons, giving 148, or
    // m_menuWidth if that is wider. Without icons but with a checkable item, the tick column adds
    // tallest + 8 instead.
    long width = hasSubMenus ? tallest + textWidth + 2 * kRowPadding : textWidth + kRowPadding;
    if (iconsInUse)
        width += iconWidth;
    else if (hasCheckable)
        width += tallest + kRowPadding;
    width = std::max(width, m_menuWidth);

    long x = 0;
    long y = 0;
    long height = 0;
    for (long index = 0; index < count; ++index)
    {
        CMenuItem* item = menu->getMenuItem(index);
        if (item == nullptr)
            continue;
        if (item->getType() == CMenuItem::kColumnBreak)
        {
            // A break starts a new column at the top; with a width of 148 the next column begins
            // at x = 152.
            x += width + kColumnGap;
            y = 0;
            continue;
        }
        const long tall = item->getType() == CMenuItem::kSeparator ? kSeparatorHeight : rowHeight;
        auto* row = new CMenuItemDisplay(this, index, CRect(x, y, width, tall), item, iconsInUse, hasCheckable,
                                         hasSubMenus, iconsInUse ? iconWidth : 0);
        rows.addElement(row);
        row->setMenuColours(m_colours);
        row->setFont(m_font);
        y += tall;
        // The menu is as tall as its tallest column, not the sum of its columns.
        height = std::max(height, y);
    }
    replaceControls(rows);
    swapCounted(m_menu, menu);
    // The size reaches to the last column's right edge: two columns of width 148 give 152 + 148 =
    // 300.
    m_menuSize = CDimension(x + width, height);
    // The highlight survives a relayout only if its index still names a row that can be chosen.
    if (canBeChosen(m_currentSelection))
        select(m_currentSelection);
    else
        m_currentSelection = -1;
}

void CMenuWindow::CMenuRoot::handleMouseMovement(CMouseEvent& event)
{
    CMenuItemDisplay* row = rowAt(event.getMousePosition());
    if (row == nullptr)
        return;
    // The row highlighted so far is redrawn so that its highlight can go if the selection moves.
    if (CMenuItemDisplay* previous = getRow(m_currentSelection))
        updateControl(previous);
    CMenuItem* item = row->getMenuItem();
    // Link rows show the hand cursor and every other row the arrow, even when the selection does
    // not change.
    m_window->getMousePointer().setCursor(item->getType() == CMenuItem::kLinkItem ? &CCursor::handCursor()
                                                                                 : &CCursor::arrowCursor());
    const long index = row->getControlId();
    if (index != m_currentSelection)
    {
        // A disabled row only clears the highlight; a sub-menu window that is already open stays
        // open.
        if (!item->isEnabled())
        {
            select(-1);
        }
        else
        {
            switch (item->getType())
            {
            case CMenuItem::kSeparator:
                select(-1);
                m_window->releaseSubMenuWindow(true);
                break;
            case CMenuItem::kSubMenuItem:
                select(index);
                updateControl(row);
                // The sub-menu opens level with the top of its row.
                if (auto* subMenuItem = dynamic_cast<Controls::CSubMenuMenuItem*>(item))
                    m_window->openSubMenuWindow(subMenuItem, row->getArea().getTop());
                break;
            default:
                select(index);
                updateControl(row);
                m_window->releaseSubMenuWindow(true);
                break;
            }
        }
    }
    updateArea(m_menuArea);
}

void CMenuWindow::CMenuRoot::handleLeftButtonDown(CMouseEvent& /*event*/) { m_pressedSelection = m_currentSelection; }

void CMenuWindow::CMenuRoot::handleLeftButtonUp(CMouseEvent& event)
{
    // The press index is used up here, so a release without a matching press chooses nothing.
    const long pressed = m_pressedSelection;
    m_pressedSelection = -1;
    CMenuItemDisplay* row = getRow(m_currentSelection);
    // A choice needs the press and the release on the same highlighted row, with the pointer still
    // inside it; a release on another row chooses nothing.
    if (row == nullptr || m_currentSelection != pressed || !contains(row->getArea(), event.getMousePosition()))
        return;
    CMenuItem* item = row->getMenuItem();
    if (!item->isEnabled())
        return;
    switch (item->getType())
    {
    case CMenuItem::kPlainItem:
        break;
    case CMenuItem::kLinkItem:
        if (auto* link = dynamic_cast<Controls::CHtmlMenuItem*>(item))
            link->openLink();
        break;
    case CMenuItem::kCheckableItem:
        if (auto* checkable = dynamic_cast<Controls::CCheckableMenuItem*>(item))
        {
            checkable->setChecked(!checkable->isChecked());
            updateControl(row);
        }
        break;
    // Sub-menu headings and any other kind stop here, so no selection is reported for them.
    default:
        return;
    }
    // The event holds the item and the menu for as long as the choice travels.
    const Events::CMenuEvent selection(item, m_menu);
    m_window->handleMenuSelection(selection);
}

void CMenuWindow::CMenuRoot::handleMouseLeavingArea(CMouseEvent& /*event*/)
{
    const CMenuItemDisplay* row = getRow(m_currentSelection);
    if (row != nullptr && row->getMenuItem()->getType() == CMenuItem::kSubMenuItem)
        return;
    select(-1);
    updateArea(m_menuArea);
}

void CMenuWindow::CMenuRoot::drawRootControl(CGraphics& graphics)
{
    graphics.getMutablePen().setColour(m_colours.frameColour);
    // The frame and the highlighted row's outline use the frame-colour pen, and the highlight fill
    // goes down before the base class draws the rows over it.
    graphics.drawRectangle(m_menuArea);
    if (const CMenuItemDisplay* row = getRow(m_currentSelection))
    {
        graphics.getMutableBrush().setColour(m_colours.highlightColour);
        graphics.fillRectangle(row->getArea());
        graphics.drawRectangle(row->getArea());
    }
    CControlRoot::drawRootControl(graphics);
}
} // namespace Windowing
} // namespace GUI
} // namespace Brivant
