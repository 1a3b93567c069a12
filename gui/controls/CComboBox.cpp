/*
 * Implements a combo box drawn as a text label with a down arrow, taking its choices from a CMenu
 * shown in a popup CMenuWindow. The window exists only after setMenuWindowAttributes. Before that,
 * a click does nothing and colour, font and icon changes stay in the control. A click opens the
 * popup and marks the box down, and the handleMenu methods take the menu events, updating the
 * shown text, held item and index, closing the popup and passing events on to both listeners. The
 * menu, selected item and down image are stored with swapCounted and handed back to it with
 * nullptr in the destructor.
 */
#include "gui/controls/CComboBox.hpp"

#include "foundation/basics/CBool.hpp"
#include "foundation/collections/TCountedPointerArray.hpp"
#include "foundation/collections/TCountedSwap.hpp"
#include "foundation/exceptions/CException.hpp"
#include "foundation/mathtools/CPoint.hpp"
#include "foundation/mathtools/CPolygon.hpp"
#include "gui/controls/CMenu.hpp"
#include "gui/controls/CMenuItem.hpp"
#include "gui/controls/CMenuWindow.hpp"
#include "gui/core/CActionEvent.hpp"
#include "gui/core/CBrush.hpp"
#include "gui/core/CControlDescriptor.hpp"
#include "gui/core/CGraphics.hpp"
#include "gui/core/CImageManager.hpp"
#include "gui/core/CMenuEvent.hpp"
#include "gui/core/CPen.hpp"
#include "gui/core/CWindowAttributes.hpp"
#include "gui/core/IActionListener.hpp"
#include "gui/core/IControlRoot.hpp"
#include "gui/core/IImage.hpp"

namespace Brivant
{
namespace GUI
{
namespace Controls
{
using ::Brivant::Basics::CBool;
using ::Brivant::Basics::CString;
using ::Brivant::Collections::TCountedPointerArray;
using ::Brivant::Collections::swapCounted;
using ::Brivant::MathTools::CPoint;
using ::Brivant::MathTools::CPolygon;
using ::Brivant::MathTools::CRect;
using Basics::CAlphaColour;
using Events::CMenuEvent;
using Graphics::CImageManager;
using Graphics::IImage;
using Windowing::CMenuWindow;
using Windowing::CWindowAttributes;

namespace
{
// getDescriptors lists these names, and applyDescriptor and fillDescriptor match on the same
// constants.
const char kUseIcons[] = "Use Icons";
const char kDownImage[] = "Down Image";

// The item's place in the menu; -1 when it is not there.
long positionIn(const CMenu* menu, const CMenuItem* item)
{
    // A missing menu or item counts as not found.
    if (menu == nullptr || item == nullptr)
        return -1;
    for (long index = 0; index < menu->getNumberOfMenuItems(); ++index)
    {
        // Matches by pointer identity, not by text.
        if (menu->getMenuItem(index) == item)
            return index;
    }
    return -1;
}
} // namespace

CComboBox::CComboBox(IControlRoot* root, long id, const CRect& area, const CString& text, CMenu* menu,
                     Listeners::IActionListener* listener, Listeners::IMenuListener* menuListener)
    : CTextLabel(root, id, area, text), m_menu(nullptr), m_menuWindow(nullptr), m_windowAttributes(),
      m_useIcons(true), m_selectedIndex(0), m_down(false), m_downImage(nullptr), m_selectedItem(nullptr),
      m_menuListener(menuListener)
{
    // Thrown before anything is stored, so nothing is held yet.
    if (menu == nullptr)
    {
        const char* const function =
            "CComboBox::CComboBox(IControlRoot *, const long, const CRect &, const CString &, CMenu *)";
        throw ::Brivant::Exceptions::CException(CString("Menu is NULL"), CString(function), true);
    }
    swapCounted(m_menu, menu);
    // Mouse input is on because a left click opens the menu. Keys are not handled.
    setMouseEnabled(true);
    setKeyboardEnabled(false);
    registerActionListener(listener);
}

CComboBox::~CComboBox()
{
    // The window goes before the menu it was handed in setMenuWindowAttributes.
    releaseMenuWindow();
    swapCounted<CMenuItem>(m_selectedItem, nullptr);
    swapCounted<IImage>(m_downImage, nullptr);
    swapCounted<CMenu>(m_menu, nullptr);
}

void CComboBox::releaseMenuWindow() { CMenuWindow::releaseHeld(m_menuWindow, false); }

void CComboBox::setMenu(CMenu* menu)
{
    // A null menu, or the one already held, changes nothing.
    if (menu == nullptr || menu == m_menu)
        return;
    // The window first: one that cannot lay the menu out keeps the old one, and so does the control.
    if (m_menuWindow != nullptr)
        m_menuWindow->setMenu(menu);
    swapCounted(m_menu, menu);
}

void CComboBox::setSelectedIndex(long index)
{
    CMenuItem* item = getMenuItem(index);
    // An index outside the menu returns null and leaves text, item and index unchanged.
    if (item == nullptr)
        return;
    setText(item->getText());
    swapCounted(m_selectedItem, item);
    m_selectedIndex = index;
}

CMenuItem* CComboBox::getMenuItem(long index) const
{
    if (m_menu == nullptr || index < 0 || index >= m_menu->getNumberOfMenuItems())
        return nullptr;
    return m_menu->getMenuItem(index);
}

void CComboBox::setMenuColours(const CMenuColours& colours)
{
    if (m_menuWindow != nullptr)
        m_menuWindow->setMenuColours(colours);
}

void CComboBox::setDownImage(IImage* image) { swapCounted(m_downImage, image); }

void CComboBox::setMenuWindowAttributes(CWindowAttributes* attributes, bool useIcons)
{
    // Passes the control's width along with the current menu and icon choice, with this control as
    // the last object argument.
    CMenuWindow::replaceHeld(m_menuWindow, m_windowAttributes, attributes, getArea().getWidth(), m_menu, useIcons,
                             this, false);
    // Set only after replaceHeld returns, so a throw there keeps the old flag.
    m_useIcons = useIcons;
}

void CComboBox::setFont(Fonts::CFont* font)
{
    CTextLabel::setFont(font);
    if (m_menuWindow != nullptr)
        m_menuWindow->setFont(font);
}

void CComboBox::getDescriptors(TCountedPointerArray<CControlDescriptor>& list)
{
    CTextLabel::getDescriptors(list);
    list.addElement(new CControlDescriptor(CString(kUseIcons), CControlDescriptor::kBoolean, nullptr));
    list.addElement(new CControlDescriptor(CString(kDownImage), CControlDescriptor::kImage, nullptr));
}

bool CComboBox::applyDescriptor(const CControlDescriptor& descriptor)
{
    const CString& name = descriptor.getDescriptorName();
    if (name == kUseIcons)
    {
        if (!descriptor.isValueOfClass(CBool::classRecord()))
            return false;
        // Kept on the control even without a window. It reaches the window only when one exists.
        m_useIcons = dynamic_cast<const CBool*>(descriptor.getValue())->getValue();
        if (m_menuWindow != nullptr)
            m_menuWindow->setUseIcons(m_useIcons);
        return true;
    }
    if (name == kDownImage)
    {
        // A value of the wrong class is refused with false instead of being cast.
        if (!descriptor.isValueOfClass(CString::classRecord()))
            return false;
        // The text value is an image name looked up through CImageManager.
        setDownImage(CImageManager::getImage(*dynamic_cast<const CString*>(descriptor.getValue())));
        return true;
    }
    return CTextLabel::applyDescriptor(descriptor);
}

bool CComboBox::fillDescriptor(CControlDescriptor& descriptor)
{
    const CString& name = descriptor.getDescriptorName();
    if (name == kUseIcons)
        descriptor.setValue(new CBool(m_useIcons));
    else if (name == kDownImage)
        descriptor.setValue(new CString(CImageManager::getReferenceName(m_downImage)));
    else
        return CTextLabel::fillDescriptor(descriptor);
    return true;
}

void CComboBox::drawArrow(Graphics::CGraphics& graphics, const CAlphaColour& colour)
{
    // The arrow sits in a square as tall as the control at its right edge. For width 100 and
    // height 20, the square starts at x 80 with side 20.
    const long side = getArea().getHeight();
    CRect box(getArea().getWidth() - side, 0, side, side);
    graphics.drawRectangle(box);
    box.inset(4);
    // Four points, with the last repeating the first, close a downward triangle: bottom centre,
    // top left, top right.
    CPolygon arrow(4);
    arrow.setPoint(box.getCentralXPosition(), box.getBottom(), 0);
    arrow.setPoint(box.getLeft(), box.getTop(), 1);
    arrow.setPoint(box.getRight(), box.getTop(), 2);
    arrow.setPoint(box.getCentralXPosition(), box.getBottom(), 3);
    graphics.getMutableBrush().setColour(colour);
    graphics.fillPolygon(arrow);
}

void CComboBox::drawControl(Graphics::CGraphics& graphics)
{
    // Nothing is drawn when drawEnabledControl returns false.
    if (!drawEnabledControl(graphics))
        return;
    if (m_down)
    {
        if (m_downImage != nullptr)
            graphics.drawImage(m_downImage, getNormalisedArea(), m_downImage->getImageArea());
        else if (isDefaultDrawing())
        {
            // The pen holds what the last drawing left, which differs when areas are painted one by one.
            graphics.getMutablePen().setColour(getFrameColour());
            graphics.drawRectangle(getNormalisedArea());
            drawArrow(graphics, CAlphaColour::orange());
        }
    }
    else
    {
        // The arrow is drawn in the text colour only when there is no primary image.
        drawPrimaryImage(graphics, isDefaultDrawing());
        if (isDefaultDrawing() && getPrimaryImage() == nullptr)
            drawArrow(graphics, getTextColour());
    }
    graphics.setTextColour(getTextColour());
    const long height = getArea().getHeight();
    // The text area stops where the arrow square starts. Width 100 and height 20 give a text box
    // 80 wide starting at (1, 1).
    graphics.drawText(getText(), CRect(1, 1, getArea().getWidth() - height, height), getFont(),
                      getTextAlignment());
}

void CComboBox::handleLeftButtonDown(Events::CMouseEvent& /*event*/)
{
    if (m_menuWindow == nullptr)
        return;
    CPoint position(0, 0);
    getControlRoot()->getPopupPosition(this, position);
    // Shifted one pixel right of the position the root reports.
    position.offset(1, 0);
    m_menuWindow->openPopupWindow(position);
    // Down only while its menu shows: one that cannot show leaves the box as it was.
    m_down = m_menuWindow != nullptr && m_menuWindow->isOpen();
    update();
}

void CComboBox::handleMenuOpening(const CMenuEvent& event)
{
    if (m_menuListener != nullptr)
        m_menuListener->handleMenuSelection(event);
}

void CComboBox::handleMenuClosing(const CMenuEvent& event)
{
    // Clears the window's current selection on every close.
    if (m_menuWindow != nullptr)
        m_menuWindow->setCurrentSelection(-1);
    m_down = false;
    if (m_menuListener != nullptr)
        m_menuListener->handleMenuSelection(event);
    update();
}

void CComboBox::handleMenuSelection(const CMenuEvent& event)
{
    CMenuItem* item = event.getMenuItem();
    // A missing item shows " ", the same text a null gives in CString's constructor.
    setText(item != nullptr ? item->getText() : CString(" "));
    swapCounted(m_selectedItem, item);
    // The item's own index is not kept up to date by its menu; its place there is what getMenuItem reads back.
    long index = positionIn(event.getMenu(), item);
    if (index < 0)
        index = positionIn(m_menu, item);
    // Stays -1 when neither menu holds the item.
    m_selectedIndex = index;
    m_down = false;
    update();
    // Text, item, index and down state are updated and redrawn before the popup closes and the
    // listeners run. The listeners therefore see the new selection.
    if (m_menuWindow != nullptr)
        m_menuWindow->closePopupWindow();
    if (Listeners::IActionListener* listener = getActionListener())
        listener->handleActionEvent(Events::CActionEvent(this));
    if (m_menuListener != nullptr)
        m_menuListener->handleMenuSelection(event);
}
} // namespace Controls
} // namespace GUI
} // namespace Brivant
