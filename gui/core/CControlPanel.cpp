/*
 * Gives a control panel two roles at once: as a CControl it sits in its parent's root, and as a
 * CControlRoot it keeps, routes and draws children whose areas are relative to its top left.
 * Requests that must reach the window, such as redraws and positions, climb through
 * getControlRoot(), with the panel's origin added at each level. Events are handed to the
 * inherited root routing. Reading a layout fills a separate array and swaps it in at the end, and
 * two chain walks keep a panel out of its own ancestry and limit how deep layouts nest.
 */
#include "gui/core/CControlPanel.hpp"

#include "foundation/collections/TAutomaticPointer.hpp"
#include "foundation/io/CXMLAttribute.hpp"
#include "foundation/io/CXMLNode.hpp"
#include "gui/controls/ControlFactory.hpp"
#include "gui/core/CBrush.hpp"
#include "gui/core/CGraphics.hpp"
#include "gui/core/CPen.hpp"
#include "gui/core/IImage.hpp"

#include <new>

namespace Brivant
{
namespace GUI
{
namespace Controls
{
using ::Brivant::Basics::CString;
using ::Brivant::Collections::TAutomaticPointer;
using ::Brivant::Collections::TCountedPointerArray;
using ::Brivant::IO::CXMLAttribute;
using ::Brivant::IO::CXMLNode;
using ::Brivant::MathTools::CPoint;
using ::Brivant::MathTools::CRect;
using Events::CMouseEvent;
using Graphics::CGraphics;

namespace
{
// Element and attribute names of the panel's part of a layout; its children sit under
// "child_controls", not under the "controls" element that the window's root uses.
const char kChildControlsElement[] = "child_controls";
const char kControlElement[] = "control";
const char kTypeAttribute[] = "type";
const char kNumberOfChildren[] = "number_of_children";

// The face of a disabled panel without a disabled image.
const Basics::CAlphaColour kDisabledGrey(147, 147, 147, 255);
} // namespace

CControlPanel::CControlPanel(Windowing::IWindow* window, IControlRoot* parentRoot, long id, const CRect& area,
                             Listeners::IActionListener* listener)
    : CControlRoot(window), CControl(parentRoot, id, area, listener), m_panelOption(true), m_panelColour()
{
    setDropFileEnabled(true);
}

CControlPanel::~CControlPanel() = default;

void CControlPanel::addControl(IControl* child)
{
    // Adding this panel, or any panel that encloses it, would make the panel hold itself through
    // the chain; isThisOrEnclosing walks outward from here to detect that.
    if (child == nullptr || isThisOrEnclosing(child))
        return;
    // A child the list cannot take keeps the root it had.
    CControlRoot::addControl(child);
    // Root and parent are set after the list call, so from then on the child's redraws and
    // positions go through this panel.
    child->setControlRoot(this);
    child->setParentControl(this);
}

void CControlPanel::replaceControls(TCountedPointerArray<IControl>& children)
{
    CControlRoot::replaceControls(children);
    // After the swap the array holds the new children; null entries are passed over.
    for (long index = 0; index < getControlArraySize(); ++index)
    {
        if (IControl* child = getControl(index, true))
        {
            child->setControlRoot(this);
            child->setParentControl(this);
        }
    }
}

void CControlPanel::lockControl(IControl* child)
{
    CControlRoot::lockControl(child);
    // Locking the panel in its parent makes that root send every mouse event to the panel, whose
    // own lock passes it on to the child, even outside the panel's area. Nested panels repeat this
    // at each level.
    getControlRoot()->lockControl(this);
}

void CControlPanel::unlockControl()
{
    CControlRoot::unlockControl();
    // If the parent has locked a different control meanwhile, that control stays locked.
    if (getControlRoot()->getLockedControl() == this)
        getControlRoot()->unlockControl();
}

CPoint CControlPanel::getWindowOffset() const
{
    return CPoint(getAbsoluteArea().getLeft(), getAbsoluteArea().getTop());
}

// Only a plain CControlPanel is searched further; a subclass with its own class record is returned
// as found. The point moves into the child panel's coordinates: (120, 50) over a panel at (100,
// 40) becomes (20, 10).
IControl* CControlPanel::getInnermostControlAtPoint(const CPoint& point) const
{
    IControl* child = getControlAtPoint(point);
    if (child == nullptr)
        return const_cast<CControlPanel*>(this);
    if (child->getClass() != CControlPanel::classRecord())
        return child;
    const CRect& area = child->getArea();
    return dynamic_cast<const CControlPanel*>(child)->getInnermostControlAtPoint(
        CPoint(point.getX() - area.getLeft(), point.getY() - area.getTop()));
}

// The child goes to the parent root unchanged; that root redraws the child's absolute area, which
// already sums every enclosing panel's origin.
void CControlPanel::updateControl(IControl* child) { getControlRoot()->updateControl(child); }

void CControlPanel::updateArea(const CRect& area)
{
    CRect moved(area);
    // A panel-local area becomes one in the parent's coordinates: (5, 5) in a panel whose top left
    // is (100, 40) moves to (105, 45).
    moved.offset(CPoint(getArea().getLeft(), getArea().getTop()));
    getControlRoot()->updateArea(moved);
}

void CControlPanel::getPopupPosition(IControl* control, CPoint& position) const
{
    getControlRoot()->getPopupPosition(control, position);
}

void CControlPanel::getControlWindowPosition(IControl* child, CPoint& position) const
{
    // Each level adds the origin of the control below it and asks its own root for the rest, so
    // the origins of all enclosing panels add up until the window's root adds the outermost one.
    if (child == nullptr)
        return;
    position.offset(child->getArea().getLeft(), child->getArea().getTop());
    getControlRoot()->getControlWindowPosition(const_cast<CControlPanel*>(this), position);
}

void CControlPanel::drawRootControl(CGraphics& graphics) { drawControl(graphics); }

// Each handler is the inherited root routing: it finds the child under the panel-local point and
// makes the point local to that child.
void CControlPanel::handleLeftButtonDown(CMouseEvent& event) { CControlRoot::handleLeftButtonDown(event); }
void CControlPanel::handleLeftButtonUp(CMouseEvent& event) { CControlRoot::handleLeftButtonUp(event); }
void CControlPanel::handleRightButtonDown(CMouseEvent& event) { CControlRoot::handleRightButtonDown(event); }
void CControlPanel::handleRightButtonUp(CMouseEvent& event) { CControlRoot::handleRightButtonUp(event); }
void CControlPanel::handleDoubleClick(CMouseEvent& event) { CControlRoot::handleDoubleClick(event); }
void CControlPanel::handleMouseScroll(CMouseEvent& event) { CControlRoot::handleMouseScroll(event); }
void CControlPanel::handleMouseMovement(CMouseEvent& event) { CControlRoot::handleMouseMovement(event); }
void CControlPanel::handleMouseLeavingArea(CMouseEvent& event) { CControlRoot::handleMouseLeavingArea(event); }
bool CControlPanel::handleKeyDown(const Events::CKeyboardEvent& event) { return CControlRoot::handleKeyDown(event); }
bool CControlPanel::handleKeyUp(const Events::CKeyboardEvent& event) { return CControlRoot::handleKeyUp(event); }
void CControlPanel::handleFileDrop(const Events::CDropEvent& event) { CControlRoot::handleFileDrop(event); }

void CControlPanel::setArea(const CRect& area)
{
    // After the panel moves, each child is handed its own unchanged area again, so that anything
    // it derives from its position, such as its absolute area, is worked out anew.
    CControl::setArea(area);
    for (long index = 0; index < getControlArraySize(); ++index)
    {
        if (IControl* child = getControl(index, true))
            child->setArea(child->getArea());
    }
}

void CControlPanel::enable()
{
    // Children that are panels pass enable on to their own children in turn, and disable below
    // works the same way.
    CControl::enable();
    for (long index = 0; index < getControlArraySize(); ++index)
    {
        if (IControl* child = getControl(index, true))
            child->enable();
    }
}

void CControlPanel::disable()
{
    CControl::disable();
    for (long index = 0; index < getControlArraySize(); ++index)
    {
        if (IControl* child = getControl(index, true))
            child->disable();
    }
}

void CControlPanel::drawChild(CGraphics& graphics, IControl* child, const CRect& update, const CRect& savedClip,
                              const CPoint& offset)
{
    // The update area is made local to the child. The clip becomes the part of the panel's clip
    // inside the child. The drawing offset moves by the child's top left on top of the panel's
    // offset.
    const CRect& area = child->getArea();
    graphics.setUpdateArea(localUpdateArea(update, area));
    graphics.getClippingRegion().setClipRegion(clippedTo(savedClip, child->getAbsoluteArea()));
    graphics.setDrawingOffset(CPoint(offset.getX() + area.getLeft(), offset.getY() + area.getTop()));
    {
        // The child is held through the counted policy while it draws, so a child released during
        // its own drawing is not destroyed under the call.
        const TAutomaticPointer<IControl> held(child, &Collections::TCountedObjectDeleter<IControl>::sharedPolicy());
        child->drawControl(graphics);
    }
    // Offset and clip are put back so that the next child starts from the panel's own state.
    graphics.setDrawingOffset(offset);
    graphics.getClippingRegion().setClipRegion(savedClip);
}

void CControlPanel::drawControl(CGraphics& graphics)
{
    // A disabled panel has already drawn its face and its children by the time false comes back.
    if (!drawEnabledControl(graphics))
        return;
    if (Graphics::IImage* background = getBackgroundImage())
        graphics.drawImage(background, getNormalisedArea(), background->getImageArea());
    else
        drawPrimaryImage(graphics, isDefaultDrawing());

    // The clip, update area and offset are read once before the loop, because drawChild changes
    // all three for each child.
    CRect savedClip(0, 0, 0, 0);
    graphics.getClippingRegion().getClipRegion(savedClip);
    const CRect update(graphics.getUpdateArea());
    const CPoint offset(graphics.getDrawingOffset());
    for (long index = 0; index < getControlArraySize(); ++index)
    {
        IControl* child = getControl(index, true);
        if (child != nullptr && meets(child->getArea(), update))
            drawChild(graphics, child, update, savedClip, offset);
    }
    // The modal control is drawn after the list so that it lies on top.
    IControl* modal = getModalControl();
    if (modal != nullptr && meets(modal->getArea(), update))
        drawChild(graphics, modal, update, savedClip, offset);
    // drawChild left the update area local to the last child drawn; the panel's own area is
    // restored here.
    graphics.setUpdateArea(update);

    // The frame is drawn last, over the children.
    if (isDefaultDrawing())
    {
        graphics.getMutablePen().setColour(getFrameColour());
        graphics.drawRectangle(getNormalisedArea());
    }
}

bool CControlPanel::drawEnabledControl(CGraphics& graphics)
{
    if (isEnabled())
        return true;
    if (Graphics::IImage* disabled = getDisabledImage())
    {
        graphics.drawImage(disabled, getNormalisedArea(), disabled->getImageArea());
    }
    else
    {
        // Without a disabled image, the whole panel is filled with the fixed grey before the
        // children are drawn over it.
        graphics.getMutableBrush().setColour(kDisabledGrey);
        graphics.fillRectangle(getNormalisedArea());
    }
    CRect savedClip(0, 0, 0, 0);
    graphics.getClippingRegion().getClipRegion(savedClip);
    const CRect update(graphics.getUpdateArea());
    const CPoint offset(graphics.getDrawingOffset());
    for (long index = 0; index < getControlArraySize(); ++index)
    {
        IControl* child = getControl(index, true);
        if (child != nullptr && meets(child->getArea(), update))
            drawChild(graphics, child, update, savedClip, offset);
    }
    graphics.setUpdateArea(update);
    // False tells drawControl that the disabled face and the children are already drawn.
    return false;
}

bool CControlPanel::writeToXmlNode(CXMLNode* node)
{
    if (node == nullptr)
        return false;
    // Once a write fails, later children still get a "control" element with their type, but no
    // properties, and are not counted. With three children where the second fails, three elements
    // are written, number_of_children is 1, and reading back takes only the first.
    bool result = CControl::writeToXmlNode(node);
    // The element is added even when no child is saved; number_of_children is then 0.
    CXMLNode* children = node->addChildNode(CString(kChildControlsElement));
    long written = 0;
    for (long index = 0; index < getControlArraySize(); ++index)
    {
        IControl* child = getControl(index, true);
        if (child == nullptr || child->isNotSaved())
            continue;
        CXMLNode* element = children->addChildNode(CString(kControlElement));
        element->addAttribute(CString(kTypeAttribute), CString(child->getClass().getClassName()));
        if (!result)
            continue;
        if (child->writeToXmlNode(element))
            ++written;
        else
            result = false;
    }
    children->addAttribute(new CXMLAttribute(CString(kNumberOfChildren), written));
    return result;
}

bool CControlPanel::readFromXmlNode(CXMLNode* node)
{
    // A panel at depth 32 or more reads nothing, not even its own properties, and answers false.
    if (getNestingDepth() >= kMaximumNesting || !CControl::readFromXmlNode(node))
        return false;
    CXMLNode* children = node->getChildNode(CString(kChildControlsElement));
    // Without the element, the current children are kept and the answer is true.
    if (children == nullptr)
        return true;
    const CXMLAttribute* declared = children->getAttribute(CString(kNumberOfChildren));
    // Without the count, the answer is false: the panel's own properties are already applied, but
    // its children are left as they were.
    if (declared == nullptr)
        return false;
    // Read apart and taken in one step, so that running out of memory half-way leaves the children as they were.
    TCountedPointerArray<IControl> read;
    bool result = true;
    // readCount clamps the declared count to the child nodes present, and only that many leading
    // nodes are looked at, whatever their element names.
    const long count = readCount(*declared, children->getNumberOfChildNodes());
    for (long index = 0; index < count; ++index)
    {
        CXMLNode* element = children->getChildNode(index);
        const CXMLAttribute* type = element->getAttribute(CString(kTypeAttribute));
        // A fresh holder on each pass matters: createControl reports whether the holder holds a
        // control, so a filled holder would make a failed creation look like a success.
        TAutomaticPointer<IControl> child;
        if (type == nullptr)
            continue;
        // The panel is passed as the root, so a child reads its node already inside this panel,
        // and nested panels count their depth from here.
        if (!createControl(type->getValue(), child, this))
        {
            // Only an unknown class is skipped; one the factory could not make ran out of memory.
            if (isControlClassName(type->getValue()))
                throw std::bad_alloc();
            continue;
        }
        // A child that fails to read goes with its holder; reading continues with the next
        // element.
        if (child.getPointer()->readFromXmlNode(element))
            read.addElement(child.getPointer());
        else
            result = false;
    }
    // Controls added by the hook come after the ones read, so they are later in the list.
    addLastingControls(read);
    // This runs the panel's override, which gives each new child this panel as root and parent;
    // the old children end up in read and go with it.
    replaceControls(read);
    return result;
}

bool CControlPanel::isThisOrEnclosing(const IControl* control) const
{
    // The whole chain out to the window's root, however deep. A second walker at twice the pace ends the walk
    // should the chain already be a ring (a root set by hand); by the time they meet it has passed every link.
    const auto enclosingOf = [](const IControl* inner) {
        // A root that is not itself a control, such as the window's root, gives null and ends the
        // chain.
        return dynamic_cast<const IControl*>(inner->getControlRoot());
    };
    // For this -> A -> B, where B sits in the window's root: the fast walker tests this and A
    // while the slow one moves to A, then the fast one tests B and reaches null, and the walk ends
    // with false.
    const IControl* slow = this;
    const IControl* fast = this;
    while (fast != nullptr)
    {
        for (int step = 0; step < 2 && fast != nullptr; ++step)
        {
            if (fast == control)
                return true;
            fast = enclosingOf(fast);
        }
        slow = enclosingOf(slow);
        if (fast == slow)
            return false;
    }
    return false;
}

long CControlPanel::getNestingDepth() const
{
    // A panel directly in the window's root has depth 0, one inside it 1. The loop stops once
    // depth passes kMaximumNesting, at 33, so a ring of roots cannot keep it going.
    long depth = 0;
    const auto* enclosing = dynamic_cast<const IControl*>(getControlRoot());
    while (enclosing != nullptr && depth <= kMaximumNesting)
    {
        ++depth;
        enclosing = dynamic_cast<const IControl*>(enclosing->getControlRoot());
    }
    return depth;
}
} // namespace Controls
} // namespace GUI
} // namespace Brivant
