/*
 * Keeps a window's list of controls and three controls singled out from it: the modal one, the
 * locked one and the last one to take a mouse event. A mouse event finds its target, is rewritten
 * into the reused m_rootEvent in the target's coordinates and handed on; the target is then kept
 * as the receiver of keys. Those three references are held through the shared counted policy and
 * dropped before a control leaves the list. Layout reading builds a separate array and swaps it in
 * only once it is complete.
 */
#include "gui/core/CControlRoot.hpp"

#include "foundation/basics/CString.hpp"
#include "foundation/basics/CSystemString.hpp"
#include "foundation/collections/TCountedSwap.hpp"
#include "foundation/collections/TTreeNode.hpp"
#include "foundation/exceptions/CException.hpp"
#include "foundation/host/CTrace.hpp"
#include "foundation/io/CXMLAttribute.hpp"
#include "foundation/io/CXMLDocument.hpp"
#include "foundation/io/CXMLNode.hpp"
#include "gui/controls/ControlFactory.hpp"
#include "gui/core/CControlPanel.hpp"
#include "gui/core/CDropEvent.hpp"
#include "gui/core/CGraphics.hpp"
#include "gui/core/CMouse.hpp"
#include "gui/core/CWindowTools.hpp"
#include "gui/core/IImage.hpp"
#include "gui/core/IWindow.hpp"

#include <algorithm>
#include <cstdlib>

namespace Brivant
{
namespace GUI
{
namespace Controls
{
using ::Brivant::Basics::CClass;
using ::Brivant::Basics::CString;
using ::Brivant::Basics::CSystemString;
using ::Brivant::Collections::TAutomaticPointer;
using ::Brivant::Collections::TCountedObjectDeleter;
using ::Brivant::Collections::TCountedPointerArray;
using ::Brivant::Collections::TTreeNode;
using ::Brivant::Collections::swapCounted;
using ::Brivant::Exceptions::CException;
using ::Brivant::IO::CXMLAttribute;
using ::Brivant::IO::CXMLDocument;
using ::Brivant::IO::CXMLNode;
using ::Brivant::MathTools::CPoint;
using ::Brivant::MathTools::CRect;
using Events::CMouseEvent;
using Graphics::CGraphics;
using Listeners::IKeyboardListener;
using Listeners::IMouseListener;

namespace
{
// Names of the window-level layout: a "controls" root element with a "number_of_controls" count.
const char kControlsElement[] = "controls";
const char kControlElement[] = "control";
const char kTypeAttribute[] = "type";
const char kNumberOfControls[] = "number_of_controls";

// Every counted holder in this file uses this one policy.
TCountedObjectDeleter<IControl>& countedPolicy() { return TCountedObjectDeleter<IControl>::sharedPolicy(); }

// A plain control panel, as opposed to the panel classes with records of their own.
CControlPanel* asPlainPanel(IControl* control)
{
    // The class record must be exactly CControlPanel's, so findControlByName and buildControlTree
    // do not descend into panel subclasses.
    return control != nullptr && control->getClass() == CControlPanel::classRecord()
               ? dynamic_cast<CControlPanel*>(control)
               : nullptr;
}
} // namespace

bool CControlRoot::contains(const CRect& area, const CPoint& point)
{
    // Both edges count: in an area that spans 10 to 20 across, x 10 and x 20 are both inside.
    return point.getX() >= area.getLeft() && point.getX() <= area.getRight() && point.getY() >= area.getTop() &&
           point.getY() <= area.getBottom();
}

bool CControlRoot::meets(const CRect& first, const CRect& second)
{
    // Rectangles that only touch along an edge still meet.
    return !(first.getRight() < second.getLeft() || first.getBottom() < second.getTop() ||
             first.getLeft() > second.getRight() || first.getTop() > second.getBottom());
}

CRect CControlRoot::clippedTo(const CRect& first, const CRect& second)
{
    // The overlap takes the larger left and top and the smaller right and bottom. For one
    // rectangle spanning 0 to 100 across and one spanning 50 to 150, left is 50 and width 50;
    // where they do not overlap, the width or height is 0, never negative.
    const long left = std::max(first.getLeft(), second.getLeft());
    const long top = std::max(first.getTop(), second.getTop());
    const long right = std::min(first.getRight(), second.getRight());
    const long bottom = std::min(first.getBottom(), second.getBottom());
    return CRect(left, top, std::max(0L, right - left), std::max(0L, bottom - top));
}

CRect CControlRoot::localUpdateArea(const CRect& update, const CRect& area)
{
    // A control wholly inside the update area is updated whole, in its own coordinates. Otherwise
    // only the overlap is updated, moved so that the control's top left is the origin: an update
    // from 0 to 100 across and a control from 80 to 130 give 0 to 20.
    if (area.getLeft() >= update.getLeft() && area.getTop() >= update.getTop() &&
        area.getRight() <= update.getRight() && area.getBottom() <= update.getBottom())
        return CRect(0, 0, area.getWidth(), area.getHeight());
    CRect local = clippedTo(update, area);
    local.offset(CPoint(-area.getLeft(), -area.getTop()));
    return local;
}

long CControlRoot::readCount(const CXMLAttribute& attribute, long present)
{
    // std::strtol gives 0 for text that is not a number. The result is clamped between 0 and the
    // nodes present, so "7" with 4 nodes reads 4, and "-3" reads 0.
    const long declared = std::strtol(attribute.getValue().getString(), nullptr, 10);
    return std::max(0L, std::min(declared, present));
}

CControlRoot::CControlRoot(Windowing::IWindow* parent)
    : m_modalControl(&countedPolicy()), m_controls(), m_lockedControl(&countedPolicy()),
      m_mouseTarget(&countedPolicy()), m_backgroundImage(nullptr), m_parentWindow(nullptr),
      m_rootEvent(nullptr, CMouseEvent::kMouseMove, 0.0), m_storedPoint(0, 0), m_rootOption(false)
{
    // m_rootEvent starts without a mouse pointer; setParentWindow rebuilds it, and throws for a
    // null window, so no root is built without one.
    setParentWindow(parent);
}

CControlRoot::~CControlRoot()
{
    // The three special references go before the list is cleared, and the background image goes
    // last.
    m_lockedControl.setPointer(nullptr);
    m_modalControl.setPointer(nullptr);
    m_mouseTarget.setPointer(nullptr);
    m_controls.clearArray();
    setBackgroundImage(nullptr);
}

// The mouse handlers differ only in which IMouseListener member the target receives.
void CControlRoot::handleLeftButtonDown(CMouseEvent& event)
{
    routeMouseEvent(event, &IMouseListener::handleLeftButtonDown);
}

void CControlRoot::handleLeftButtonUp(CMouseEvent& event)
{
    routeMouseEvent(event, &IMouseListener::handleLeftButtonUp);
}

void CControlRoot::handleRightButtonDown(CMouseEvent& event)
{
    routeMouseEvent(event, &IMouseListener::handleRightButtonDown);
}

void CControlRoot::handleRightButtonUp(CMouseEvent& event)
{
    routeMouseEvent(event, &IMouseListener::handleRightButtonUp);
}

void CControlRoot::handleDoubleClick(CMouseEvent& event) { routeMouseEvent(event, &IMouseListener::handleDoubleClick); }

void CControlRoot::handleMouseScroll(CMouseEvent& event) { routeMouseEvent(event, &IMouseListener::handleMouseScroll); }

void CControlRoot::handleMouseMovement(CMouseEvent& event)
{
    routeMouseEvent(event, &IMouseListener::handleMouseMovement);
}

void CControlRoot::handleMouseLeavingArea(CMouseEvent& event)
{
    routeMouseEvent(event, &IMouseListener::handleMouseLeavingArea);
}

bool CControlRoot::handleKeyDown(const Events::CKeyboardEvent& event)
{
    return routeKeyEvent(event, &IKeyboardListener::handleKeyDown);
}

bool CControlRoot::handleKeyUp(const Events::CKeyboardEvent& event)
{
    return routeKeyEvent(event, &IKeyboardListener::handleKeyUp);
}

void CControlRoot::handleFileDrop(const Events::CDropEvent& event)
{
    const CPoint& point = event.getDropPoint();
    IControl* modal = getModalControl();
    // A modal control under the drop point takes the event as it came, and no other control sees
    // it. Unlike a mouse event, a drop outside the modal control still reaches the others, as a
    // copy whose point is made local.
    if (modal != nullptr && contains(modal->getArea(), point) && modal->isDropFileEnabled())
    {
        // Held while handling, so a control that removes itself from the root lives until its
        // handler returns.
        const TAutomaticPointer<IControl> held(modal, &countedPolicy());
        modal->handleFileDrop(event);
        return;
    }
    IControl* target = getDropFileEnabledControlAtPoint(point);
    if (target == nullptr)
        return;
    Events::CDropEvent local(event);
    local.setDropPoint(CPoint(point.getX() - target->getArea().getLeft(), point.getY() - target->getArea().getTop()));
    const TAutomaticPointer<IControl> held(target, &countedPolicy());
    target->handleFileDrop(local);
}

IControl* CControlRoot::findMouseEventTarget(CMouseEvent& event)
{
    // The point is stored for routeMouseEvent and rememberMouseTarget. A modal control takes the
    // event or blocks it: outside it, or when it is not mouse-enabled, the event goes nowhere. A
    // locked control gets events wherever the pointer is, which keeps drags going; otherwise the
    // first mouse-enabled control in the list under the point gets them.
    m_storedPoint = event.getMousePosition();
    IControl* modal = getModalControl();
    if (modal != nullptr)
        return contains(modal->getArea(), m_storedPoint) && modal->isMouseEnabled() ? modal : nullptr;
    if (IControl* locked = getLockedControl())
        return locked;
    return getMouseEnabledControlAtPoint(m_storedPoint);
}

void CControlRoot::rememberMouseTarget(IControl* target)
{
    // Puts m_rootEvent's position back into root coordinates after the handler saw the local one.
    m_rootEvent.setMousePosition(m_storedPoint);
    // A control that removed itself in its handler must not come back as the receiver of keys.
    m_mouseTarget.setPointer(hasControl(target) ? target : nullptr);
}

void CControlRoot::routeMouseEvent(CMouseEvent& event, TMouseHandler handler)
{
    IControl* target = findMouseEventTarget(event);
    if (target == nullptr)
        return;
    // m_rootEvent is reused for every event, so the modifiers are copied each time. The wheel
    // value is copied only for scroll events; other events carry the last value set.
    m_rootEvent.setModifiers(event.isCtrlDown(), event.isShiftDown(), event.isAltDown());
    if (handler == &IMouseListener::handleMouseScroll)
        m_rootEvent.setWheelValue(event.getWheelValue());
    const CRect& area = target->getArea();
    // A point at (120, 50) over a target at (100, 40) reaches the target as (20, 10).
    m_rootEvent.setMousePosition(
        CPoint(m_storedPoint.getX() - area.getLeft(), m_storedPoint.getY() - area.getTop()));
    const TAutomaticPointer<IControl> held(target, &countedPolicy());
    (target->*handler)(m_rootEvent);
    rememberMouseTarget(target);
}

bool CControlRoot::routeKeyEvent(const Events::CKeyboardEvent& event, TKeyHandler handler)
{
    IControl* modal = getModalControl();
    // Keys go to the modal control, else the locked one, else the control that last took a mouse
    // event; with none of these the answer is false. With a modal control the answer is also
    // false, even when it handled the key.
    IControl* target = modal != nullptr ? modal : getLockedControl();
    if (target == nullptr)
        target = getMouseTargetControl();
    if (target == nullptr)
        return false;
    const TAutomaticPointer<IControl> held(target, &countedPolicy());
    const bool handled = (target->*handler)(event);
    return modal == nullptr && handled;
}

void CControlRoot::lockControl(IControl* control) { m_lockedControl.setPointer(control); }

void CControlRoot::unlockControl() { m_lockedControl.setPointer(nullptr); }

bool CControlRoot::isControlLocked() const { return m_lockedControl.getPointer() != nullptr; }

IControl* CControlRoot::getLockedControl() const { return m_lockedControl.getPointer(); }

void CControlRoot::setModalControl(IControl* control)
{
    // Null is ignored rather than clearing the modal control; clearModalControl does that.
    if (control == nullptr)
        return;
    // Clearing the one already set could otherwise release the very control being set again.
    const TAutomaticPointer<IControl> held(control, &countedPolicy());
    clearModalControl();
    m_modalControl.setPointer(control);
    // The new modal control's area is redrawn; clearModalControl has already redrawn the old
    // one's.
    updateArea(control->getArea());
}

void CControlRoot::clearModalControl()
{
    IControl* modal = getModalControl();
    if (modal == nullptr)
        return;
    // The area is copied before the holder lets go, because releasing may destroy the control.
    const CRect area(modal->getArea());
    m_modalControl.setPointer(nullptr);
    updateArea(area);
}

IControl* CControlRoot::getModalControl() const { return m_modalControl.getPointer(); }

void CControlRoot::setParentWindow(Windowing::IWindow* window)
{
    if (window == nullptr)
        throw CException(CString("Parent window is NULL"), CString("CControlRoot::CControlRoot(IWindow *)"), true);
    m_parentWindow = window;
    // The event is rebuilt with the window's mouse pointer, replacing the null one set at
    // construction.
    m_rootEvent = CMouseEvent(&window->getMousePointer(), CMouseEvent::kMouseMove, 0.0);
}

// The window's root sits at the window's origin; panels answer with their own absolute origin.
CPoint CControlRoot::getWindowOffset() const { return CPoint(0, 0); }

IControl* CControlRoot::findControlAtPoint(const CPoint& point, bool (IControl::*accepts)() const) const
{
    // List order decides: the first control that contains the point wins, and a null accepts lets
    // any control match.
    for (long index = 0; index < m_controls.getArraySize(); ++index)
    {
        IControl* control = m_controls.getElementAt(index);
        if (control != nullptr && contains(control->getArea(), point) &&
            (accepts == nullptr || (control->*accepts)()))
            return control;
    }
    return nullptr;
}

IControl* CControlRoot::getControlAtPoint(const CPoint& point) const { return findControlAtPoint(point, nullptr); }

IControl* CControlRoot::getInnermostControlAtPoint(const CPoint& point) const { return getControlAtPoint(point); }

IControl* CControlRoot::getMouseEnabledControlAtPoint(const CPoint& point) const
{
    return findControlAtPoint(point, &IControl::isMouseEnabled);
}

IControl* CControlRoot::getDropFileEnabledControlAtPoint(const CPoint& point) const
{
    return findControlAtPoint(point, &IControl::isDropFileEnabled);
}

IControl* CControlRoot::getKeyboardEnabledControlAtPoint(const CPoint& point) const
{
    return findControlAtPoint(point, &IControl::isKeyboardEnabled);
}

// Depth first: each control's name is tested, then a plain panel's children are searched, before
// the next control in the list.
IControl* CControlRoot::findControlByName(const CString& name) const
{
    for (long index = 0; index < m_controls.getArraySize(); ++index)
    {
        IControl* control = m_controls.getElementAt(index);
        if (control == nullptr)
            continue;
        if (control->getControlName() == name)
            return control;
        if (const CControlPanel* panel = asPlainPanel(control))
        {
            if (IControl* found = panel->findControlByName(name))
                return found;
        }
    }
    return nullptr;
}

void CControlRoot::addControl(IControl* control)
{
    // A control already in the list is not added a second time.
    if (control != nullptr && !hasControl(control))
        m_controls.addElement(control);
}

void CControlRoot::removeControl(IControl* control)
{
    // The locked, modal and mouse-target references are dropped first, so none keeps pointing at a
    // control that is out of the list. A control not in the list leaves everything as it was.
    const long index = getControlIndex(control);
    if (index < 0)
        return;
    if (getLockedControl() == control)
        unlockControl();
    if (getModalControl() == control)
        clearModalControl();
    if (getMouseTargetControl() == control)
        m_mouseTarget.setPointer(nullptr);
    m_controls.removeElementAt(index);
}

void CControlRoot::clearControls()
{
    // Clearing drops the special references the same way before emptying the list.
    if (isControlLocked())
        unlockControl();
    clearModalControl();
    m_mouseTarget.setPointer(nullptr);
    m_controls.clearArray();
}

void CControlRoot::replaceControls(TCountedPointerArray<IControl>& controls)
{
    if (isControlLocked())
        unlockControl();
    clearModalControl();
    m_mouseTarget.setPointer(nullptr);
    // A swap: the caller's array receives the old controls and releases them when it goes, and the
    // new ones come from it.
    m_controls.swapElements(controls);
}

IControl* CControlRoot::getControl(long indexOrId, bool byIndex) const
{
    // By index the element is returned as stored. By id the first control with that id is
    // returned, and since the factory creates every control with id -1, a lookup of -1 finds only
    // the first.
    if (byIndex)
        return m_controls.getElementAt(indexOrId);
    for (long index = 0; index < m_controls.getArraySize(); ++index)
    {
        IControl* control = m_controls.getElementAt(index);
        if (control != nullptr && control->getControlId() == indexOrId)
            return control;
    }
    return nullptr;
}

long CControlRoot::getControlIndex(IControl* control) const
{
    // An emptied entry holds null too.
    return control != nullptr ? m_controls.getIndexOfElement(control) : -1;
}

long CControlRoot::getControlArraySize() const { return m_controls.getArraySize(); }

long CControlRoot::getInsertIndex() const { return m_controls.getInsertIndex(); }

bool CControlRoot::hasControl(IControl* control) const { return getControlIndex(control) >= 0; }

IControl* CControlRoot::getMouseTargetControl() const { return m_mouseTarget.getPointer(); }

void CControlRoot::drawOneControl(CGraphics& graphics, IControl* control, const CRect& update, const CRect& savedClip,
                                  const CPoint& offset)
{
    // The clip is the control's absolute area, not intersected with the saved clip, and the
    // drawing offset is its absolute top left.
    const CRect& absolute = control->getAbsoluteArea();
    graphics.getClippingRegion().setClipRegion(absolute);
    graphics.setDrawingOffset(CPoint(absolute.getLeft(), absolute.getTop()));
    graphics.setUpdateArea(localUpdateArea(update, absolute));
    {
        const TAutomaticPointer<IControl> held(control, &countedPolicy());
        control->drawControl(graphics);
    }
    graphics.setDrawingOffset(offset);
    graphics.getClippingRegion().setClipRegion(savedClip);
}

void CControlRoot::drawRootControl(CGraphics& graphics)
{
    const CRect update(graphics.getUpdateArea());
    const CPoint offset(graphics.getDrawingOffset());
    CRect savedClip(0, 0, 0, 0);
    graphics.getClippingRegion().getClipRegion(savedClip);
    // The background is drawn only over the update area, clipped to it, from the same rectangle of
    // the image, so the image is laid with its origin at the window's origin.
    if (m_backgroundImage != nullptr)
    {
        graphics.getClippingRegion().setClipRegion(update);
        graphics.drawImage(m_backgroundImage, update, update);
        graphics.getClippingRegion().resetClipRegion();
    }
    for (long index = 0; index < m_controls.getArraySize(); ++index)
    {
        IControl* control = m_controls.getElementAt(index);
        // Controls are tested by absolute area against the update area; the modal control is drawn
        // after the list, on top.
        if (control != nullptr && meets(control->getAbsoluteArea(), update))
            drawOneControl(graphics, control, update, savedClip, offset);
    }
    IControl* modal = getModalControl();
    if (modal != nullptr && meets(modal->getAbsoluteArea(), update))
        drawOneControl(graphics, modal, update, savedClip, offset);
    // Offset, update area and clip are restored for whatever draws after the root.
    graphics.setDrawingOffset(offset);
    graphics.setUpdateArea(update);
    graphics.getClippingRegion().setClipRegion(savedClip);
}

void CControlRoot::updateControlAt(long indexOrId, bool byIndex) { updateControl(getControl(indexOrId, byIndex)); }

void CControlRoot::updateControl(IControl* control)
{
    // The absolute area is used, so a control inside panels redraws the right region of the
    // window.
    if (control != nullptr)
        m_parentWindow->redrawWindowArea(control->getAbsoluteArea());
}

// The area is taken as it comes, in window coordinates; panels move theirs there before calling
// up.
void CControlRoot::updateArea(const CRect& area) { m_parentWindow->redrawWindowArea(area); }

void CControlRoot::getPopupPosition(IControl* control, CPoint& position) const
{
    if (control == nullptr)
        return;
    // A window not made yet has no place on the screen: its client area counts as being at the origin.
    CRect client(0, 0, 0, 0);
    Windowing::CWindowTools::getContentArea(m_parentWindow->getWindowHandle(), client);
    const CRect& area = control->getAbsoluteArea();
    // Just below the control and one pixel to its left, moved by the client area: a control at
    // (10, 20), 18 high, in a client area at (300, 200) gives (309, 238).
    position.setX(area.getLeft() - 1 + client.getLeft());
    position.setY(area.getTop() + area.getHeight() + client.getTop());
}

void CControlRoot::getControlWindowPosition(IControl* control, CPoint& position) const
{
    // A top-level control adds only its own origin; panels add theirs before passing the request
    // here.
    if (control != nullptr)
        position.offset(control->getArea().getLeft(), control->getArea().getTop());
}

void CControlRoot::setBackgroundImage(Graphics::IImage* image)
{
    // The destructor passes null through here to let the current image go.
    swapCounted(m_backgroundImage, image);
}

bool CControlRoot::writeToXmlNode(CXMLNode* node)
{
    if (node == nullptr)
        return false;
    // Only a node named "controls" is written; any other name gets a trace message and false.
    if (!node->getNodeName().equals(kControlsElement))
    {
        Host::CTrace::trace("%s", "The node name of a control root xml file must be \"controls\"");
        return false;
    }
    long written = 0;
    for (long index = 0; index < m_controls.getArraySize(); ++index)
    {
        IControl* control = m_controls.getElementAt(index);
        if (control == nullptr || control->isNotSaved())
            continue;
        CXMLNode* element = node->addChildNode(CString(kControlElement));
        element->addAttribute(CString(kTypeAttribute), CString(control->getClass().getClassName()));
        // The first control that fails stops writing with false: the elements already added stay
        // in the node, and number_of_controls is not added.
        if (!control->writeToXmlNode(element))
            return false;
        ++written;
    }
    node->addAttribute(new CXMLAttribute(CString(kNumberOfControls), written));
    return true;
}

bool CControlRoot::readFromXmlNode(CXMLNode* node)
{
    // Unlike a panel, a failure anywhere leaves the controls untouched: an unknown class name, a
    // failed allocation or a control that does not read all return false before replaceControls.
    if (node == nullptr || !node->getNodeName().equals(kControlsElement))
        return false;
    const CXMLAttribute* declared = node->getAttribute(CString(kNumberOfControls));
    if (declared == nullptr)
        return false;
    // Read apart first, so that a layout that fails leaves the controls as they were.
    TCountedPointerArray<IControl> read;
    // Nodes that are not "control" elements, or have no type, are skipped but still use up the
    // count: a count of 3 over four nodes whose first is something else reads two controls.
    const long count = readCount(*declared, node->getNumberOfChildNodes());
    for (long index = 0; index < count; ++index)
    {
        CXMLNode* element = node->getChildNode(index);
        const CXMLAttribute* type = element->getAttribute(CString(kTypeAttribute));
        if (!element->getNodeName().equals(kControlElement) || type == nullptr)
            continue;
        TAutomaticPointer<IControl> control;
        // The holder is fresh each time, so a true from createControl means a new control.
        if (!createControl(type->getValue(), control, this) || !control.getPointer()->readFromXmlNode(element))
            return false;
        read.addElement(control.getPointer());
    }
    replaceControls(read);
    return true;
}

bool CControlRoot::loadFromXmlFile(const CSystemString& path)
{
    CXMLDocument document;
    if (!document.readDocument(path))
        return false;
    // The qualified call reads the document as a root even when this object is a CControlPanel,
    // whose override expects the panel's own node.
    return CControlRoot::readFromXmlNode(document.getRootNode());
}

bool CControlRoot::saveToXmlFile(const CSystemString& path)
{
    CXMLDocument document;
    // The root node gets the element name that writeToXmlNode checks for; the qualified call again
    // keeps a panel's override out.
    document.setRootNode(new CXMLNode(CString(kControlsElement), nullptr));
    if (!CControlRoot::writeToXmlNode(document.getRootNode()))
        return false;
    return document.writeDocument(path);
}

long CControlRoot::buildControlTree(TTreeNode<IControl>& node)
{
    for (long index = 0; index < m_controls.getArraySize(); ++index)
    {
        IControl* control = m_controls.getElementAt(index);
        if (control == nullptr)
            continue;
        // One tree node per non-null control, holding it under the counted policy; a plain panel
        // adds its children below its own node.
        auto* child = new TTreeNode<IControl>(&countedPolicy());
        node.addChild(child);
        child->getPayload().setPointer(control);
        if (CControlPanel* panel = asPlainPanel(control))
            panel->buildControlTree(*child);
    }
    // The count includes null entries, so it can be larger than the number of tree nodes added.
    return getControlArraySize();
}

IControl* CControlRoot::bindControl(const CString& name, long newId, Listeners::IActionListener* listener,
                                    const CClass& type)
{
    IControl* control = findControlByName(name);
    // The control is found by name through nested plain panels, and its class must match exactly,
    // so a subclass of the requested class is not bound. A match takes the new id and the
    // listener.
    if (control == nullptr || control->getClass() != type)
        return nullptr;
    control->setControlId(newId);
    control->registerActionListener(listener);
    return control;
}
} // namespace Controls
} // namespace GUI
} // namespace Brivant
